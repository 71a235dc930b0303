/*
 * Builds the buttons from a table, left to right in table order, and appends them to the caller's
 * sizer.
 */
#include "liveview/LensDriveButtons.h"

#include "liveview/EvfDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

void AddLensDriveButtons(wxWindow* parent, wxSizer* row)
{
    const struct
    {
        int id;
        const char* label;
    } lensButtons[] = {
        {ID_EVF_NEAR3_BUTTON, "<<<"}, {ID_EVF_NEAR2_BUTTON, "<<"}, {ID_EVF_NEAR1_BUTTON, "<"},
        {ID_EVF_FAR1_BUTTON, ">"},    {ID_EVF_FAR2_BUTTON, ">>"},  {ID_EVF_FAR3_BUTTON, ">>>"},
    };
    for (const auto& b : lensButtons)
    {
        // The right border is left to the last button, so neighbours stand 5 pixels apart, not 10.
        const bool last = b.id == ID_EVF_FAR3_BUTTON;
        row->Add(new wxButton(parent, b.id, wxGetTranslation(b.label), wxDefaultPosition, wxSize(50, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | (last ? wxALL : (wxLEFT | wxTOP | wxBOTTOM)), 5);
    }
}
