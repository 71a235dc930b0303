/*
 * Runs the colour dialog, or a replacement function when one is set, and shows the result on a
 * swatch.
 */
#include "photobooth/ColourChoice.h"

#include <wx/cmndata.h>
#include <wx/colordlg.h>
#include <wx/stattext.h>

namespace {

// A function-local static is constructed on first use, so setting a chooser works at any point of
// start-up.
std::function<bool(wxWindow*, wxColour&)>& Chooser()
{
    static std::function<bool(wxWindow*, wxColour&)> chooser;
    return chooser;
}

}  // namespace

bool ChooseColour(wxWindow* parent, wxColour& colour)
{
    if (Chooser())
        return Chooser()(parent, colour);
    wxColourData data;
    data.SetChooseFull(true);
    if (colour.IsOk())
        data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    colour = dialog.GetColourData().GetColour();
    return true;
}

void SetColourChooser(std::function<bool(wxWindow*, wxColour&)> chooser)
{
    Chooser() = std::move(chooser);
}

void PaintSwatch(wxStaticText* swatch, const wxColour& colour)
{
    if (!swatch || !colour.IsOk())
        return;
    swatch->SetBackgroundColour(colour);
    swatch->SetForegroundColour(colour);
    swatch->Refresh(true);
}

void PickSwatchColour(wxWindow* parent, wxColour& colour, wxStaticText* swatch)
{
    // The chooser gets a copy, so a replacement that alters its argument and then returns false
    // still leaves the stored colour alone.
    wxColour chosen = colour;
    if (!ChooseColour(parent, chosen))
        return;
    colour = chosen;
    PaintSwatch(swatch, colour);
}
