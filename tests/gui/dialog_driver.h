#pragma once
// Drives a dialog through its real modal run: the command that opens it
// runs, the dialog shows (the recorder's handler lets its loop run), and
// from inside that loop the steps set its controls before the run ends the
// way a photographer would end it. A step that fails ends the run with
// Cancel, so a broken test never copies half-set controls back.

#include "support/GuiTestHarness.h"

#include <wx/dialog.h>
#include <wx/string.h>

#include <gtest/gtest.h>

#include <functional>

class VarlenWin;

// How the modal run ends once the steps are done.
enum class DialogEnd
{
    Ok,        // the OK button's wxEVT_BUTTON
    Cancel,    // the Cancel button's wxEVT_BUTTON
    CloseBox,  // Close(), as the window manager's close box does
    Escape,    // an Escape key through the char hook (the dialog's decision only)
    EscapeKey, // a real Escape key through the X server, to the dialog made active
    ReturnKey, // a real Return key through the X server, to the dialog made active
};

// Every way out of a dialog, and every way but OK. The real Escape key is
// among them: it reaches the dialog only when its focus lets it.
inline constexpr DialogEnd kEveryDialogEnd[] = {DialogEnd::Ok, DialogEnd::Cancel, DialogEnd::CloseBox,
                                                DialogEnd::Escape, DialogEnd::EscapeKey};
inline constexpr DialogEnd kEndsWithoutOk[] = {DialogEnd::Cancel, DialogEnd::CloseBox, DialogEnd::Escape,
                                               DialogEnd::EscapeKey};

// What happened in one run.
struct DialogRun
{
    bool shown = false;        // a dialog entered its modal run
    wxString className;        // its class, "CGridDlg", ...
    wxString title;            // its title as it showed
    bool stepsPassed = false;  // the steps ran without a test failure
    bool ended = false;        // the chosen end (or Cancel after a failed step) closed it
    int returnCode = 0;        // the dialog's modal result
    wxString failure;          // why the run did not go as asked

    // Shown, every step passed and the chosen end closed the dialog.
    bool Ok() const { return shown && stepsPassed && ended; }
};

// Steps run inside the modal run, on the dialog that shows. They may use
// EXPECT/ASSERT; any failure they add ends the run with Cancel.
using DialogSteps = std::function<void(wxDialog&)>;

// Runs `open` (a launcher), lets the first dialog it shows while it runs
// go through its modal loop, runs `steps` in it and ends it with `end`.
// Dialogs the steps open in turn (message boxes) are answered by `boxes` as
// usual. The run takes the recorder's handler and leaves it cleared.
DialogRun RunDialog(ModalRecorder& boxes, const std::function<void()>& open, const DialogSteps& steps,
                    DialogEnd end);

// The same for a menu command of the main window: the item must exist and
// be enabled after the window's menu update, as for a real click.
DialogRun RunMenuDialog(ModalRecorder& boxes, VarlenWin& window, int menuId, const DialogSteps& steps,
                        DialogEnd end);

// The button's click as the toolkit sends it; false when the dialog has none.
bool ClickButton(wxDialog& dialog, int id);

// The dialog's child with this id as a T; adds a test failure when there is
// none or it is of another kind (which then ends the run with Cancel).
template <typename T>
T* DialogControl(wxDialog& dialog, int id)
{
    T* control = dynamic_cast<T*>(dialog.FindWindow(id));
    if (!control)
        ADD_FAILURE() << "no control " << id << " of the expected kind in " << dialog.GetTitle().utf8_string();
    return control;
}
