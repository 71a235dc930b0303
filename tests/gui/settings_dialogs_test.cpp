// The settings dialogs that edit the main window's own settings, run from
// their commands: what they show, what OK copies back, what the other ends
// leave alone, and when the picture is rendered again.
#include "gui/settings_dialogs_fixture.h"

#include "dialogs/AutoBracketDlg.h"
#include "dialogs/GridDlg.h"
#include "dialogs/HighlightSettings.h"
#include "dialogs/SharpeningDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

// ---- Auto-bracket ----------------------------------------------------------

class AutoBracketDialogTest : public SettingsDialogTest
{
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        OpenWithPicture();
        // The button is enabled only while auto-bracketing is on.
        m_window->m_autoBracket = true;
        // The flag is written straight into the window, past its controls, so the enabled states
        // have to be worked out again here; RunSettings() checks the button before each run.
        m_window->EnableDisable();
    }

    // The "Settings..." button, as a click sends it.
    DialogRun RunSettings(const DialogSteps& steps, DialogEnd end)
    {
        // The click below goes to the window's handler and not through the button, so a greyed
        // button would not stop it. This check is what ties the run to a button the user could
        // really press.
        EXPECT_TRUE(m_window->m_autoBracketSettingsButton->IsEnabled());
        // This dialog hangs on a button rather than a menu command, so RunMenu() does not fit and
        // the opening step is passed in as a function.
        return RunDialog(
            m_boxes,
            [this] {
                wxCommandEvent click(wxEVT_BUTTON, ID_AUTO_BRACKET_SETTINGS_BUTTON);
                m_window->GetEventHandler()->ProcessEvent(click);
            },
            steps, end);
    }

    // Sets all five settings the dialog edits, without touching any control; the dialog picks them
    // up when it opens. The interval counts thirds of the number shown in the list: 1 is "1/3", 3
    // is "1" and 12 is "4".
    void Store(int shots, int interval, bool usingTv, bool cmdEnable, const wxString& cmd)
    {
        m_window->m_autoBracketNumShots = shots;
        m_window->m_autoBracketInterval = interval;
        m_window->m_autoBracketUsingTv = usingTv;
        m_window->m_autoBracketCmdEnable = cmdEnable;
        m_window->m_autoBracketCmd = cmd;
    }
};

TEST_F(AutoBracketDialogTest, StoredSettingsShowInTheControls)
{
    // Stored values need not be on the lists. A count of 4 or 17 opens as "3", while 9 and 15 are
    // found as they are. Interval 13 opens as "4", the same as 12, and 0 opens as "1/3", the same
    // as 1.
    const struct
    {
        int shots, interval;
        bool usingTv, cmdEnable;
        const char* shotsItem;
        const char* intervalItem;
    } cases[] = {
        {3, 3, true, false, "3", "1"},
        {4, 12, false, false, "3", "4"},   // an even count opens as "3"
        {15, 1, false, true, "15", "1/3"},
        {17, 13, true, true, "3", "4"},    // beyond the lists: clamped onto them
        {9, 0, true, false, "9", "1/3"},
    };
    for (const auto& c : cases)
    {
        // One window serves all the cases. The OK that ends each run copies the controls back into
        // it, so every case has to overwrite all five settings before its own run.
        Store(c.shots, c.interval, c.usingTv, c.cmdEnable, "notify.sh");
        const DialogRun run = RunSettings(
            [&](wxDialog& dialog) {
                auto* shots = DialogControl<wxChoice>(dialog, CAutoBracketDlg::ID_NUM_SHOTS_CHOICE);
                auto* interval = DialogControl<wxChoice>(dialog, CAutoBracketDlg::ID_INTERVAL_CHOICE);
                auto* tv = DialogControl<wxRadioButton>(dialog, CAutoBracketDlg::ID_TV_RADIOBUTTON);
                auto* av = DialogControl<wxRadioButton>(dialog, CAutoBracketDlg::ID_AV_RADIOBUTTON);
                auto* execute = DialogControl<wxCheckBox>(dialog, CAutoBracketDlg::ID_EXECUTE_CMD_CHECKBOX);
                auto* cmd = DialogControl<wxTextCtrl>(dialog, CAutoBracketDlg::ID_CMD_TEXTCTRL);
                // A failed ASSERT leaves only this function, which keeps the lines below from
                // using a null control; the test itself goes on after RunSettings().
                ASSERT_TRUE(shots && interval && tv && av && execute && cmd);
                EXPECT_EQ(shots->GetStringSelection(), c.shotsItem) << c.shots;
                EXPECT_EQ(interval->GetStringSelection(), c.intervalItem) << c.interval;
                EXPECT_EQ(tv->GetValue(), c.usingTv) << c.shots;
                // Both radio buttons are checked, so a dialog that opened with neither or both of
                // them set would be noticed.
                EXPECT_EQ(av->GetValue(), !c.usingTv) << c.shots;
                EXPECT_EQ(execute->GetValue(), c.cmdEnable);
                EXPECT_EQ(cmd->GetValue(), "notify.sh");
                // The command is shown even while it is switched off; only whether it can be
                // edited follows the check box.
                EXPECT_EQ(cmd->IsEnabled(), c.cmdEnable);
            },
            DialogEnd::Ok);
        // run.Ok() reports that the run went as planned, not that the dialog was ended by OK: the
        // tests that end with Cancel expect it to be true as well.
        EXPECT_TRUE(run.Ok()) << run.failure;
        EXPECT_EQ(run.title, "Auto Bracket Settings");
    }
}

TEST_F(AutoBracketDialogTest, OkCopiesEveryControlBackAndOtherEndsNothing)
{
    for (const DialogEnd end : kEveryDialogEnd)
    {
        const bool copied = end == DialogEnd::Ok;
        // Each start value differs from what the steps enter (4 against 13, interval 3 against 12,
        // both flags true against false, "old" against "new"), so a copied setting can be told
        // from one left alone. It also undoes what an earlier OK stored.
        Store(4, 3, true, true, "old");
        // Marked again for each end, so that Rerendered() speaks of this run alone.
        MarkRendering();
        const DialogRun run = RunSettings(
            [](wxDialog& dialog) {
                auto* execute = DialogControl<wxCheckBox>(dialog, CAutoBracketDlg::ID_EXECUTE_CMD_CHECKBOX);
                auto* cmd = DialogControl<wxTextCtrl>(dialog, CAutoBracketDlg::ID_CMD_TEXTCTRL);
                ASSERT_TRUE(execute && cmd);
                DialogControl<wxChoice>(dialog, CAutoBracketDlg::ID_NUM_SHOTS_CHOICE)->SetStringSelection("13");
                DialogControl<wxChoice>(dialog, CAutoBracketDlg::ID_INTERVAL_CHOICE)->SetStringSelection("4");
                // Choosing Av releases Tv, the other button of the pair, which is why
                // m_autoBracketUsingTv is expected to be false after OK.
                DialogControl<wxRadioButton>(dialog, CAutoBracketDlg::ID_AV_RADIOBUTTON)->SetValue(true);
                cmd->SetValue("new");
                // Cleared by a click: the field greys but keeps its text.
                execute->SetValue(false);
                // SetValue() changes the box without sending an event, so the event a real click
                // would cause is made by hand for the dialog to react to.
                wxCommandEvent click(wxEVT_CHECKBOX, CAutoBracketDlg::ID_EXECUTE_CMD_CHECKBOX);
                click.SetEventObject(execute);
                execute->GetEventHandler()->ProcessEvent(click);
                EXPECT_FALSE(cmd->IsEnabled());
                EXPECT_EQ(cmd->GetValue(), "new");
            },
            end);
        EXPECT_TRUE(run.Ok()) << int(end) << ": " << run.failure;
        EXPECT_EQ(m_window->m_autoBracketNumShots, copied ? 13 : 4);
        // The list item "4" is stored in thirds: 4 * 3 = 12.
        EXPECT_EQ(m_window->m_autoBracketInterval, copied ? 12 : 3);
        // The flags started true and the steps set them to false, so after OK they are false and
        // after any other end still true; hence !copied.
        EXPECT_EQ(m_window->m_autoBracketUsingTv, !copied);
        EXPECT_EQ(m_window->m_autoBracketCmdEnable, !copied);
        // The disabled field's text is copied all the same.
        EXPECT_EQ(m_window->m_autoBracketCmd, copied ? "new" : "old");
        // Bracketing does not change how the picture looks, so not even OK makes a new rendering.
        EXPECT_FALSE(Rerendered()) << int(end);
    }
}

TEST_F(AutoBracketDialogTest, OkWithoutChangesStoresAnOddCountForAnEvenOne)
{
    // The count 4 opens as "3", and OK stores what the control shows, so 4 turns into 3 although
    // nothing was touched. The interval survives the round trip: 3 is shown as "1" and stored as 1
    // * 3 = 3.
    Store(4, 3, false, false, "");
    const DialogRun run = RunSettings(nullptr, DialogEnd::Ok);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(m_window->m_autoBracketNumShots, 3);
    EXPECT_EQ(m_window->m_autoBracketInterval, 3);
    EXPECT_FALSE(m_window->m_autoBracketUsingTv);
}

// ---- Grid ----------------------------------------------------------------------

class GridDialogTest : public SettingsDialogTest
{
protected:
    // StartCaseAfresh() runs this again, so each case of a table begins with these values. They
    // are written after the picture was rendered and marked, and writing them renders nothing, so
    // Rerendered() stays false until a dialog causes a rendering.
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        OpenWithPicture();
        m_window->m_displayGrid = true;
        m_window->m_gridHorizontalDivisions = 3;
        m_window->m_gridVerticalDivisions = 4;
        m_window->m_gridDisplayCrop = true;
        m_window->m_gridCropWidth = 7;
        m_window->m_gridCropHeight = 5;
        m_window->m_gridColour = *wxBLUE;
    }
    void TearDown() override
    {
        // The picker is static and outlives the test, and the one set by PickerAnswers() holds a
        // pointer to this fixture. Left in place, it would be called in a later test after the
        // fixture is gone. Null brings back the library's own colour dialog.
        CGridDlg::SetColourPicker(nullptr);
        SettingsDialogTest::TearDown();
    }

    // The picker answers as a photographer choosing `colour` would, or
    // cancels; it counts its runs.
    void PickerAnswers(bool chooses, const wxColour& colour)
    {
        CGridDlg::SetColourPicker([this, chooses, colour](wxWindow*, wxColourData& data) {
            // Counted before the answer is chosen, so a cancelled picker counts as a run too.
            ++m_pickerRuns;
            // Keeps the colour the dialog offered as the starting point, before the answer below
            // overwrites it.
            m_pickerStart = data.GetColour();
            if (!chooses)
                return false;
            data.SetColour(colour);
            return true;
        });
    }

    // Moves every control except the colour away from the values of SetUp(). All the numbers lie
    // within the ranges of their controls, as the OK cases expect them back unaltered. A failed
    // ASSERT ends only this helper, and the caller's steps carry on.
    static void ChangeEveryControl(wxDialog& dialog)
    {
        auto* horizontal = DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_HORIZONTAL_DIVISIONS_SPINCTRL);
        auto* vertical = DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_VERTICAL_DIVISIONS_SPINCTRL);
        auto* crop = DialogControl<wxCheckBox>(dialog, CGridDlg::ID_DISPLAY_CROP_CHECKBOX);
        auto* width = DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_CROP_WIDTH_SPINCTRL);
        auto* height = DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_CROP_HEIGHT_SPINCTRL);
        auto* enable = DialogControl<wxCheckBox>(dialog, CGridDlg::ID_ENABLE_GRID_CHECKBOX);
        ASSERT_TRUE(horizontal && vertical && crop && width && height && enable);
        horizontal->SetValue(50);
        vertical->SetValue(1);
        crop->SetValue(false);
        width->SetValue(1000);
        height->SetValue(1);
        enable->SetValue(false);
    }

    // The picker has already answered when this returns, so callers can check the swatch straight
    // away.
    static void PressPicker(wxDialog& dialog)
    {
        ClickButton(dialog, CGridDlg::ID_SELECT_COLOR_BUTTON);
    }

    // The fixture lives through all the cases of a table, so a test that counts per case has to
    // set this back to 0 itself.
    int m_pickerRuns = 0;
    wxColour m_pickerStart;
};

TEST_F(GridDialogTest, OpensOnTheWindowsSettingsWithTheSwatchInTheGridColour)
{
    const DialogRun run = RunMenu(
        ID_MENU_GRID_SETTINGS,
        [](wxDialog& dialog) {
            EXPECT_EQ(DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_HORIZONTAL_DIVISIONS_SPINCTRL)->GetValue(), 3);
            EXPECT_EQ(DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_VERTICAL_DIVISIONS_SPINCTRL)->GetValue(), 4);
            EXPECT_TRUE(DialogControl<wxCheckBox>(dialog, CGridDlg::ID_DISPLAY_CROP_CHECKBOX)->GetValue());
            EXPECT_EQ(DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_CROP_WIDTH_SPINCTRL)->GetValue(), 7);
            EXPECT_EQ(DialogControl<wxSpinCtrl>(dialog, CGridDlg::ID_CROP_HEIGHT_SPINCTRL)->GetValue(), 5);
            EXPECT_TRUE(DialogControl<wxCheckBox>(dialog, CGridDlg::ID_ENABLE_GRID_CHECKBOX)->GetValue());
            auto* swatch = DialogControl<wxStaticText>(dialog, CGridDlg::ID_COLOR_SWATCH_TEXT);
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(swatch->GetBackgroundColour(), *wxBLUE);
            // The text has the same colour as its background, so the swatch shows as a plain patch
            // of colour.
            EXPECT_EQ(swatch->GetForegroundColour(), *wxBLUE);
        },
        DialogEnd::Cancel);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(run.title, "Grid Settings");
    EXPECT_EQ(run.className, "CGridDlg");
}

TEST_F(GridDialogTest, OkCopiesEverythingBackAndRendersOtherEndsLeaveAll)
{
    // In the second case the picker is cancelled but the dialog is not: the other settings are
    // copied and the colour stays blue. The last three pick red and then abandon the dialog, so a
    // choice written to the window too early would show.
    const struct
    {
        DialogEnd end;
        bool pick;       // the picker chooses red (else it is cancelled)
        bool copied;
        wxColour colour; // the grid colour afterwards
    } cases[] = {
        {DialogEnd::Ok, true, true, *wxRED},
        {DialogEnd::Ok, false, true, *wxBLUE},
        {DialogEnd::Cancel, true, false, *wxBLUE},
        {DialogEnd::CloseBox, true, false, *wxBLUE},
        {DialogEnd::Escape, true, false, *wxBLUE},
    };
    for (const auto& c : cases)
    {
        // An earlier OK leaves its values in the window, and there is no Store() here to put them
        // back, so each case gets a new window.
        StartCaseAfresh();
        m_boxes.Clear();
        PickerAnswers(c.pick, *wxRED);
        m_pickerRuns = 0;
        const DialogRun run = RunMenu(
            ID_MENU_GRID_SETTINGS,
            [&](wxDialog& dialog) {
                ChangeEveryControl(dialog);
                PressPicker(dialog);
                auto* swatch = DialogControl<wxStaticText>(dialog, CGridDlg::ID_COLOR_SWATCH_TEXT);
                ASSERT_NE(swatch, nullptr);
                // The swatch follows the picker at once, while the window's own colour has to wait
                // for OK.
                EXPECT_EQ(swatch->GetBackgroundColour(), c.pick ? *wxRED : *wxBLUE);
            },
            c.end);
        EXPECT_TRUE(run.Ok()) << int(c.end) << ": " << run.failure;
        EXPECT_EQ(m_pickerRuns, 1);
        // The picker starts from the grid's present colour, not from a default one.
        EXPECT_EQ(m_pickerStart, *wxBLUE);
        EXPECT_EQ(m_window->m_gridHorizontalDivisions, c.copied ? 50 : 3);
        EXPECT_EQ(m_window->m_gridVerticalDivisions, c.copied ? 1 : 4);
        EXPECT_EQ(m_window->m_gridDisplayCrop, !c.copied);
        EXPECT_EQ(m_window->m_gridCropWidth, c.copied ? 1000 : 7);
        EXPECT_EQ(m_window->m_gridCropHeight, c.copied ? 1 : 5);
        EXPECT_EQ(m_window->m_displayGrid, !c.copied);
        EXPECT_EQ(m_window->m_gridColour, c.colour) << int(c.end);
        // In this dialog a new rendering goes with OK and with nothing else.
        EXPECT_EQ(Rerendered(), c.copied) << int(c.end);
    }
}

TEST_F(GridDialogTest, TheButtonOpensTheLibrarysColourDialogByDefault)
{
    // Answered OK without a run: it hands back the colour it was given.
    const DialogRun run = RunMenu(
        ID_MENU_GRID_SETTINGS,
        [this](wxDialog& dialog) {
            PressPicker(dialog);
            // The list was emptied when the window was opened, so it holds just the grid dialog at
            // index 0 and the colour dialog opened by the button at index 1.
            ASSERT_EQ(m_boxes.Dialogs().size(), 2u);
            EXPECT_EQ(m_boxes.Dialogs()[1].className, "wxColourDialog");
            EXPECT_EQ(DialogControl<wxStaticText>(dialog, CGridDlg::ID_COLOR_SWATCH_TEXT)->GetBackgroundColour(),
                      *wxBLUE);
        },
        DialogEnd::Ok);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(m_window->m_gridColour, *wxBLUE);
}

// Unlike the highlight and sharpening dialogs, which compare first, this one renders after every
// OK, even when all the values are as before.
TEST_F(GridDialogTest, OkWithoutChangesStillRenders)
{
    const DialogRun run = RunMenu(ID_MENU_GRID_SETTINGS, nullptr, DialogEnd::Ok);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(m_window->m_gridHorizontalDivisions, 3);
    EXPECT_EQ(m_window->m_gridColour, *wxBLUE);
    EXPECT_TRUE(Rerendered());
}

// ---- Flashing highlights ----------------------------------------------------------

class HighlightDialogTest : public SettingsDialogTest
{
protected:
    // The start values of every case: method 1 is the item "RGB value", 200 lies inside the range
    // of the threshold control, and blinking is on. The "unchanged" case below must repeat exactly
    // these.
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        OpenWithPicture();
        m_window->m_highlightBlinkMethod = 1;
        m_window->m_highlightBlinkThreshold = 200;
        m_window->m_highlightBlink = true;
    }
};

TEST_F(HighlightDialogTest, OpensOnTheWindowsSettings)
{
    const DialogRun run = RunMenu(
        ID_MENU_HIGHLIGHT_SETTINGS,
        [](wxDialog& dialog) {
            EXPECT_EQ(DialogControl<wxChoice>(dialog, CHighlightSettings::ID_HIGHLIGHT_METHOD_CHOICE)
                          ->GetStringSelection(),
                      "RGB value");
            EXPECT_EQ(DialogControl<wxSpinCtrl>(dialog, CHighlightSettings::ID_HIGHLIGHT_THRESHOLD_SPINCTRL)
                          ->GetValue(),
                      200);
            EXPECT_TRUE(DialogControl<wxCheckBox>(dialog, CHighlightSettings::ID_DISPLAY_HIGHLIGHTS_CHECKBOX)
                            ->GetValue());
        },
        DialogEnd::Cancel);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(run.title, "Flashing Highlight Settings");
}

TEST_F(HighlightDialogTest, OkCopiesBackAndRendersOnlyOnAChange)
{
    // A rendering needs both OK and a real difference. "unchanged" enters the start values 1, 200
    // and true again, so OK has nothing new to show. A threshold of 10 is raised to 50 by the
    // control, which still differs from 200 and so renders.
    const struct
    {
        const char* name;
        DialogEnd end;
        int method, threshold;  // set into the controls
        bool blink;
        bool copied, rendered;
    } cases[] = {
        {"all changed", DialogEnd::Ok, 0, 255, false, true, true},
        {"method only", DialogEnd::Ok, 0, 200, true, true, true},
        {"threshold clamped by the control", DialogEnd::Ok, 1, 10, true, true, true},
        {"unchanged", DialogEnd::Ok, 1, 200, true, true, false},
        {"cancel", DialogEnd::Cancel, 0, 255, false, false, false},
        {"close box", DialogEnd::CloseBox, 0, 255, false, false, false},
        {"escape", DialogEnd::Escape, 0, 255, false, false, false},
    };
    for (const auto& c : cases)
    {
        // Without a new window the values stored by one OK would be the start of the next case,
        // and "unchanged" would then count as a change.
        StartCaseAfresh();
        const DialogRun run = RunMenu(
            ID_MENU_HIGHLIGHT_SETTINGS,
            [&](wxDialog& dialog) {
                DialogControl<wxChoice>(dialog, CHighlightSettings::ID_HIGHLIGHT_METHOD_CHOICE)
                    ->SetSelection(c.method);
                DialogControl<wxSpinCtrl>(dialog, CHighlightSettings::ID_HIGHLIGHT_THRESHOLD_SPINCTRL)
                    ->SetValue(c.threshold);
                DialogControl<wxCheckBox>(dialog, CHighlightSettings::ID_DISPLAY_HIGHLIGHTS_CHECKBOX)
                    ->SetValue(c.blink);
            },
            c.end);
        EXPECT_TRUE(run.Ok()) << c.name << ": " << run.failure;
        EXPECT_EQ(m_window->m_highlightBlinkMethod, c.copied ? c.method : 1) << c.name;
        // The control's lower limit is 50: 10 comes back as 50, while 200 and 255 pass through
        // std::max() as they are.
        EXPECT_EQ(m_window->m_highlightBlinkThreshold, c.copied ? std::max(c.threshold, 50) : 200) << c.name;
        EXPECT_EQ(m_window->m_highlightBlink, c.copied ? c.blink : true) << c.name;
        EXPECT_EQ(Rerendered(), c.rendered) << c.name;
    }
}

// ---- Sharpening ------------------------------------------------------------------

class SharpeningDialogTest : public SettingsDialogTest
{
protected:
    // Sharpening starts switched off with an amount of 40; the "unchanged" case and the amounts
    // handed back for refused typing both rest on these values.
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        OpenWithPicture();
        m_window->m_sharpen = false;
        m_window->m_sharpenAmount = 40;
    }

    // Callers check the result for null before using it.
    static wxSpinCtrl* Amount(wxDialog& dialog)
    {
        return DialogControl<wxSpinCtrl>(dialog, CSharpeningDlg::ID_SHARPENING_AMOUNT_SPINCTRL);
    }
};

TEST_F(SharpeningDialogTest, OkCopiesBackAndRendersOnlyOnAChange)
{
    // The comparison looks at the stored values and not at their effect: going from 40 to 1 with
    // sharpening off counts as a change and renders, while 40 and off again does not.
    const struct
    {
        const char* name;
        DialogEnd end;
        int amount;
        bool sharpen;
        bool copied, rendered;
    } cases[] = {
        {"both changed", DialogEnd::Ok, 95, true, true, true},
        // Sharpening off still renders: the picture looks the same.
        {"amount only", DialogEnd::Ok, 1, false, true, true},
        {"unchanged", DialogEnd::Ok, 40, false, true, false},
        {"cancel", DialogEnd::Cancel, 95, true, false, false},
        {"close box", DialogEnd::CloseBox, 95, true, false, false},
        {"escape", DialogEnd::Escape, 95, true, false, false},
    };
    for (const auto& c : cases)
    {
        StartCaseAfresh();
        const DialogRun run = RunMenu(
            ID_MENU_SHARPENING_SETTINGS,
            [&](wxDialog& dialog) {
                ASSERT_NE(Amount(dialog), nullptr);
                // Shows that the dialog opened on the stored amount, before the next line replaces
                // it.
                EXPECT_EQ(Amount(dialog)->GetValue(), 40);
                Amount(dialog)->SetValue(c.amount);
                DialogControl<wxCheckBox>(dialog, CSharpeningDlg::ID_ENABLE_SHARPENING_CHECKBOX)->SetValue(c.sharpen);
            },
            c.end);
        EXPECT_TRUE(run.Ok()) << c.name << ": " << run.failure;
        EXPECT_EQ(run.title, "HQ Sharpening Amount");
        EXPECT_EQ(m_window->m_sharpenAmount, c.copied ? c.amount : 40) << c.name;
        EXPECT_EQ(m_window->m_sharpen, c.copied ? c.sharpen : false) << c.name;
        EXPECT_EQ(Rerendered(), c.rendered) << c.name;
    }
}

// Types with real key strokes, since SetValue() would bypass the handling of text the control
// cannot accept.
TEST_F(SharpeningDialogTest, TypedAmountsOutsideTheRangeHandBackTheLastValidOne)
{
    // A refused text is dropped, not moved to the nearest limit: 200 and 0 both give back 40. The
    // "2" and "20" passed through while typing "200" do not count either, and an emptied field
    // also keeps 40. Only "12" is taken over.
    const struct
    {
        const char* typed;
        int handedBack;
    } cases[] = {
        {"200", 40},
        {"0", 40},
        {"", 40},
        {"12", 12},
    };
    for (const auto& c : cases)
    {
        StartCaseAfresh();
        const DialogRun run = RunMenu(
            ID_MENU_SHARPENING_SETTINGS,
            [&](wxDialog& dialog) {
                wxSpinCtrl* amount = Amount(dialog);
                ASSERT_NE(amount, nullptr);
                // The simulator sends its keys to whatever has the focus, so the field must have
                // it before typing starts.
                amount->SetFocus();
                // The focus may arrive only after some events have been handled, hence the wait
                // instead of a single check.
                ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() != nullptr; }));
                wxUIActionSimulator typing;
                // Select everything typed so far, then replace it.
                typing.Char('a', wxMOD_CONTROL);
                // Deletes the selected text by itself. For the empty case nothing is typed
                // afterwards, so without this key the old "40" would stay in the field.
                typing.Char(WXK_BACK);
                typing.Text(c.typed);
                // The keys pass through the event queue, so OK must wait until the field shows
                // them. The raw text is compared, as the numeric value could not show an empty or
                // refused entry.
                EXPECT_TRUE(WaitUntil([&] { return amount->GetTextValue() == c.typed; }))
                    << "typed \"" << c.typed << "\", shows \"" << amount->GetTextValue() << "\"";
            },
            DialogEnd::Ok);
        EXPECT_TRUE(run.Ok()) << c.typed << ": " << run.failure;
        EXPECT_EQ(m_window->m_sharpenAmount, c.handedBack) << "typed \"" << c.typed << "\"";
    }
}

}  // namespace
