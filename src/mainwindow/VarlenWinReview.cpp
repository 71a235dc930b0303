// Rendering the current image: preview, highlight twin, overlays, histogram.
#include "mainwindow/VarlenWin.h"

wxBitmap* VarlenWin::GetPreview(wxWindow*, int, int, Histogram&, wxBitmap**, bool)
{
    return nullptr;
}

void VarlenWin::SizePreview()
{
}

void VarlenWin::DisplayBitMap(wxBitmap*, wxBitmap*, const Histogram&)
{
}

void VarlenWin::RedrawHistogram()
{
}

// The main window's own size events and the image view's. Laying out sizes
// the image view, whose size event comes back here at once on GTK: the
// guard stops that loop.
void VarlenWin::OnSize(wxSizeEvent&)
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    Layout();
    m_layingOut = false;
    SizePreview();
}

void VarlenWin::OnRedButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnGreenButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnBlueButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnIntensityButtonClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuFocusPointsClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuFocusPointsUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuFlashingHighlightsClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuFlashingHighlightsUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuDisplayGridClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuDisplayGridUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuSharpeningClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuSharpeningUpdate(wxUpdateUIEvent&)
{
}

void VarlenWin::OnMenuBwClick(wxCommandEvent&)
{
}

void VarlenWin::OnMenuBwUpdate(wxUpdateUIEvent&)
{
}
