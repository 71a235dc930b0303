#include "gui/dialog_driver.h"

#include "mainwindow/VarlenWin.h"
#include "support/RealInput.h"

#include <gtest/gtest-spi.h>

#include <wx/button.h>
#include <wx/menu.h>

namespace {

// Runs the steps with their test results caught, then hands every failure
// on to whoever reports them (the test, or a test of this driver that
// expects it); true when none failed.
bool RunSteps(const DialogSteps& steps, wxDialog& dialog)
{
    testing::TestPartResultArray results;
    {
        // The catcher must be gone before the failures are handed on below, or it would catch them
        // again.
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        steps(dialog);
    }
    bool passed = true;
    for (int i = 0; i < results.size(); ++i)
    {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed())
            continue;
        passed = false;
        ADD_FAILURE_AT(result.file_name() ? result.file_name() : "(unknown)", result.line_number())
            << result.message();
    }
    return passed;
}

void PressEscape(wxDialog& dialog)
{
    // From the focused control when it is the dialog's own, so the key
    // travels up as a typed one does.
    wxWindow* target = &dialog;
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == &dialog)
        {
            target = wxWindow::FindFocus();
            break;
        }
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(key);
}

// Activates the dialog as a window manager would, types the key and waits
// for the run to end; "" when the dialog became active and took the key.
wxString TypeKey(wxDialog& dialog, int key)
{
    if (!ActivateWindow(dialog))
        return "the dialog never became active";
    PressKey(key);
    WaitUntil([&] { return !dialog.IsModal(); }, std::chrono::milliseconds(3000));
    return "";
}

// Ends the run as asked; returns what went wrong ("" when the end was there).
wxString End(wxDialog& dialog, DialogEnd end)
{
    switch (end)
    {
    case DialogEnd::Ok:
        return ClickButton(dialog, wxID_OK) ? "" : "no OK button";
    case DialogEnd::Cancel:
        return ClickButton(dialog, wxID_CANCEL) ? "" : "no Cancel button";
    case DialogEnd::CloseBox:
        dialog.Close();
        return "";
    case DialogEnd::Escape:
        PressEscape(dialog);
        return "";
    case DialogEnd::EscapeKey:
        return TypeKey(dialog, WXK_ESCAPE);
    case DialogEnd::ReturnKey:
        return TypeKey(dialog, WXK_RETURN);
    }
    return "unknown end";
}

}  // namespace

bool ClickButton(wxDialog& dialog, int id)
{
    wxButton* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
    if (!button)
        return false;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

DialogRun RunDialog(ModalRecorder& boxes, const std::function<void()>& open, const DialogSteps& steps,
                    DialogEnd end)
{
    DialogRun run;
    bool taken = false;
    boxes.SetHandler([&](wxDialog* dialog) -> int {
        // Takes the first dialog only. One the steps open in turn gets -1, which leaves it to the
        // recorder's own answers.
        if (taken)
            return -1;
        taken = true;
        run.shown = true;
        if (const wxClassInfo* info = dialog->GetClassInfo())
            run.className = info->GetClassName();
        run.title = dialog->GetTitle();
        // The modal loop does not run yet when the handler is called, so the work is queued for
        // it. Capturing run and steps by reference holds because RunDialog() is still inside
        // open() at that time.
        dialog->CallAfter([&run, dialog, &steps, end] {
            run.stepsPassed = !steps || RunSteps(steps, *dialog);
            // Tested before the chosen end is tried: steps that closed the dialog leave ended
            // false and returnCode 0.
            if (!dialog->IsModal())
            {
                run.failure = "the steps ended the run themselves";
                return;
            }
            if (!run.stepsPassed)
            {
                run.failure = "a step failed";
                if (!ClickButton(*dialog, wxID_CANCEL))
                    dialog->Close();
            }
            else
            {
                run.failure = End(*dialog, end);
            }
            // Worked out before the forced EndModal() below, which would make a dialog that
            // ignored its end look closed.
            run.ended = run.stepsPassed && run.failure.empty() && !dialog->IsModal();
            if (dialog->IsModal())
            {
                if (run.failure.empty())
                    run.failure = "the dialog stayed open";
                // Without this the modal loop would go on and the test would hang.
                dialog->EndModal(wxID_CANCEL);
            }
            run.returnCode = dialog->GetReturnCode();
        });
        return wxID_NONE;
    });
    open();
    // The handler refers to locals of this function, so it must not outlive them.
    boxes.SetHandler(nullptr);
    if (!run.shown && run.failure.empty())
        run.failure = "no dialog showed";
    return run;
}

DialogRun RunMenuDialog(ModalRecorder& boxes, VarlenWin& window, int menuId, const DialogSteps& steps,
                        DialogEnd end)
{
    DialogRun run;
    wxMenuBar* bar = window.GetMenuBar();
    wxMenuItem* item = bar ? bar->FindItem(menuId) : nullptr;
    if (!item)
    {
        run.failure = "no such menu item";
        return run;
    }
    // Brings the enabled state up to date first; IsEnabled() just reports what the last update
    // left.
    window.UpdateWindowUI();
    bar->UpdateMenus();
    if (!item->IsEnabled())
    {
        run.failure = "the menu item is disabled";
        return run;
    }
    return RunDialog(
        boxes,
        [&] {
            wxCommandEvent command(wxEVT_MENU, menuId);
            command.SetEventObject(&window);
            window.GetEventHandler()->ProcessEvent(command);
        },
        steps, end);
}
