/*
 * Builds the button row from standard ids; Realize comes after both AddButton calls because it
 * arranges the buttons in the platform's order.
 */
#include "dialogs/OkCancelButtons.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxStdDialogButtonSizer* OkCancelButtons(wxWindow* parent)
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(parent, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(parent, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    return buttons;
}
