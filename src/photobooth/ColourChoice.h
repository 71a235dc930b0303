#pragma once
// The colour chooser of the photobooth dialogs: the toolkit's colour dialog
// with the full chooser, starting from the current colour. Replaceable, as
// a colour set into the dialog's data from a modal hook is lost.

#include <wx/colour.h>

#include <functional>

class wxWindow;

// True and the chosen colour on OK; false and the colour untouched otherwise.
bool ChooseColour(wxWindow* parent, wxColour& colour);

// Test hook: a null function restores the colour dialog.
void SetColourChooser(std::function<bool(wxWindow* parent, wxColour& colour)> chooser);

// A static text shown as a block of the colour: text and background alike.
class wxStaticText;
void PaintSwatch(wxStaticText* swatch, const wxColour& colour);

// Chooses a colour starting from the given one; on OK stores it and
// repaints the swatch with it.
void PickSwatchColour(wxWindow* parent, wxColour& colour, wxStaticText* swatch);
