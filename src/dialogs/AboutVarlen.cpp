#include "dialogs/AboutVarlen.h"

#include "app/OpenInBrowser.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(AboutVarlen, wxDialog);

wxBEGIN_EVENT_TABLE(AboutVarlen, wxDialog)
    EVT_HTML_LINK_CLICKED(ID_ABOUT_HTML_WINDOW, AboutVarlen::OnLinkClicked)
wxEND_EVENT_TABLE()

AboutVarlen::AboutVarlen()
{
    Init();
}

AboutVarlen::AboutVarlen(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool AboutVarlen::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void AboutVarlen::Init()
{
    m_htmlWindow = nullptr;
}

void AboutVarlen::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    m_htmlWindow = new wxHtmlWindow(this, ID_ABOUT_HTML_WINDOW, wxDefaultPosition, wxSize(400, 170),
                                    wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_htmlWindow->SetPage(wxEmptyString);
    topSizer->Add(m_htmlWindow, 1, wxEXPAND | wxALL, 5);

    // With wxID_CANCEL, wxDialog closes the box on a click or Escape without a handler here.
    topSizer->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALIGN_RIGHT | wxALL, 5);

    // The box names itself, whatever caption its creator passed.
    SetTitle("About Varlen for Mac");
}

void AboutVarlen::OnLinkClicked(wxHtmlLinkEvent& event)
{
    // Opened outside, never followed in the box; the opener takes web
    // addresses only, and its failure leaves the box as it is.
    OpenInBrowser(event.GetLinkInfo().GetHref());
}

bool AboutVarlen::ShowToolTips()
{
    return true;
}

wxBitmap AboutVarlen::GetBitmapResource(const wxString&)
{
    // The name is ignored and the bitmap is invalid, so callers must check IsOk() before drawing
    // it.
    return wxNullBitmap;
}

wxIcon AboutVarlen::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
