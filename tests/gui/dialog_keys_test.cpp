// Return, Escape and the close box of every dialog of the main window,
// typed through the X server to the dialog as a user leaves it: as it
// opens, with a text field clicked, with a choice focused. GTK hands a key
// only to the focused widget, so each opening must leave the focus inside
// the dialog on a control that lets Return reach the default button.
#include "gui/dialog_driver.h"
#include "gui/shot_workflow_fixture.h"

#include "dialogs/AutoBracketDlg.h"
#include "dialogs/CameraSettingsDlg.h"
#include "dialogs/ImageSettingsDlg.h"
#include "support/RealInput.h"
#include "timelapse/TimeLapseDlg.h"
#include "image/DialogKeys.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

struct DialogCase;

class DialogKeysTest : public ShotWorkflowTest
{
protected:
    void SetUp() override
    {
        ShotWorkflowTest::SetUp();
        OpenOn(kFiveDMarkII);
        // One picture on show, so that Rename Image is offered.
        ListImage(m_pictures, "IMG_0001.JPG", FileBuilder::BuildJpeg(FileBuilder::ExifFields()));
        m_window->DisplayImage(0);
        // The auto-bracket "Settings..." button is enabled only while bracketing is on.
        m_window->m_autoBracket = true;
        m_window->EnableDisable();
        m_boxes.Clear();
    }

    void TearDown() override
    {
        if (m_window)
            WaitForShotEnd();
        ShotWorkflowTest::TearDown();
    }

    // Runs the case's command as its menu item (or button) sends it.
    void Open(const DialogCase& c);


    TempDir m_pictures;
};

// One dialog of the main window: the menu command (or the button) that
// opens it, and what a real Return does there as it opens.
struct DialogCase
{
    const char* name;
    int command;
    // Return presses OK and ends the run with it.
    bool returnEndsWithOk;
};

// The dialog's first control of kind T that a user can reach.
template <typename T>
T* FirstUsable(wxWindow& parent, const std::function<bool(T&)>& wanted = nullptr)
{
    for (wxWindow* child : parent.GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (T* control = dynamic_cast<T*>(child))
            if (control->IsShown() && control->IsEnabled() && (!wanted || wanted(*control)))
                return control;
        if (T* inner = FirstUsable<T>(*child, wanted))
            return inner;
    }
    return nullptr;
}

wxTextCtrl* FirstTextField(wxDialog& dialog)
{
    return FirstUsable<wxTextCtrl>(dialog, [](wxTextCtrl& text) { return text.IsSingleLine() && text.IsEditable(); });
}

wxString FocusName()
{
    const wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return "nothing";
    const wxClassInfo* info = focus->GetClassInfo();
    return wxString(info ? info->GetClassName() : L"?") + " " + focus->GetName();
}

// Makes the dialog active as a window manager would and checks that the
// focus is inside it, on a control where Return reaches the default button.
void ExpectFocusInsideAsOpened(wxDialog& dialog)
{
    ASSERT_TRUE(ActivateWindow(dialog));
    ASSERT_TRUE(WaitUntil([&] { return FocusIsInside(dialog); })) << "focus on " << FocusName();
    EXPECT_TRUE(KeepsOpeningFocus(KindOfControl(*wxWindow::FindFocus()))) << "focus on " << FocusName();
}

const DialogCase kDialogs[] = {
    {"Preferences", wxID_PREFERENCES, true},
    {"Camera Settings", ID_OWNER_STRING_MENU, true},
    {"Image Settings", ID_IMAGE_SETTINGS_MENU, false},
    {"Grid Settings", ID_MENU_GRID_SETTINGS, true},
    {"Flashing Highlight Settings", ID_MENU_HIGHLIGHT_SETTINGS, true},
    {"Sharpening", ID_MENU_SHARPENING_SETTINGS, true},
    {"Auto Bracket Settings", ID_AUTO_BRACKET_SETTINGS_BUTTON, true},
    {"Rename Image", ID_RENAME_MENU, false},
    {"About", wxID_ABOUT, false},
    {"Photobooth Settings", ID_PHOTOBOOTH_SETUP_MENU, true},
    {"Time Lapse", ID_TIME_LAPSE_MENU, false},
};

}  // namespace

void DialogKeysTest::Open(const DialogCase& c)
{
    wxCommandEvent command(c.command == ID_AUTO_BRACKET_SETTINGS_BUTTON ? wxEVT_BUTTON : wxEVT_MENU, c.command);
    command.SetEventObject(m_window);
    m_window->GetEventHandler()->ProcessEvent(command);
}

TEST_F(DialogKeysTest, AsOpenedTheFocusIsInsideAndRealEscapeEndsWithCancel)
{
    for (const DialogCase& c : kDialogs)
    {
        SCOPED_TRACE(c.name);
        const DialogRun run = RunDialog(
            m_boxes, [&] { Open(c); }, ExpectFocusInsideAsOpened, DialogEnd::EscapeKey);
        EXPECT_TRUE(run.Ok()) << run.failure;
        EXPECT_EQ(run.returnCode, wxID_CANCEL);
    }
}

TEST_F(DialogKeysTest, AsOpenedRealReturnPressesTheDefaultOk)
{
    for (const DialogCase& c : kDialogs)
    {
        if (!c.returnEndsWithOk)
            continue;
        SCOPED_TRACE(c.name);
        const DialogRun run = RunDialog(
            m_boxes, [&] { Open(c); }, ExpectFocusInsideAsOpened, DialogEnd::ReturnKey);
        EXPECT_TRUE(run.Ok()) << run.failure;
        EXPECT_EQ(run.returnCode, wxID_OK);
    }
}

// A text field clicked with the mouse keeps both keys: Return presses the
// default button, Escape cancels.
TEST_F(DialogKeysTest, AClickedTextFieldLeavesReturnAndEscapeToTheDialog)
{
    for (const DialogCase& c : kDialogs)
    {
        for (const DialogEnd end : {DialogEnd::EscapeKey, DialogEnd::ReturnKey})
        {
            if (end == DialogEnd::ReturnKey && !c.returnEndsWithOk)
                continue;
            SCOPED_TRACE(c.name);
            bool hasField = false;
            const DialogRun run = RunDialog(
                m_boxes, [&] { Open(c); },
                [&](wxDialog& dialog) {
                    wxTextCtrl* field = FirstTextField(dialog);
                    if (!field)
                        return;
                    hasField = true;
                    ASSERT_TRUE(ActivateWindow(dialog));
                    ASSERT_TRUE(ClickWithMouse(*field));
                    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == field; })) << FocusName();
                },
                end);
            if (!hasField)
                continue;
            EXPECT_TRUE(run.Ok()) << run.failure;
            EXPECT_EQ(run.returnCode, end == DialogEnd::ReturnKey ? wxID_OK : wxID_CANCEL);
        }
    }
}

// A focused choice opens its list on Return, as GTK's choices do; Escape
// still reaches the dialog.
TEST_F(DialogKeysTest, AFocusedChoiceLeavesEscapeToTheDialog)
{
    for (const DialogCase& c : kDialogs)
    {
        SCOPED_TRACE(c.name);
        bool hasChoice = false;
        const DialogRun run = RunDialog(
            m_boxes, [&] { Open(c); },
            [&](wxDialog& dialog) {
                wxChoice* choice = FirstUsable<wxChoice>(dialog);
                if (!choice)
                    return;
                hasChoice = true;
                ASSERT_TRUE(ActivateWindow(dialog));
                choice->SetFocus();
                ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == choice; })) << FocusName();
            },
            DialogEnd::EscapeKey);
        if (!hasChoice)
            continue;
        EXPECT_TRUE(run.Ok()) << run.failure;
        EXPECT_EQ(run.returnCode, wxID_CANCEL);
    }
}

// Return on the opened Image Settings dialog takes the preview shot, its
// default button, and leaves the dialog open for the next one.
TEST_F(DialogKeysTest, ReturnInImageSettingsTakesThePreviewShot)
{
    const size_t before = ShotCommands();
    const DialogRun run = RunDialog(
        m_boxes, [&] { Command(ID_IMAGE_SETTINGS_MENU); },
        [&](wxDialog& dialog) {
            ExpectFocusInsideAsOpened(dialog);
            PressKey(WXK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return ShotCommands() > before; }));
            EXPECT_TRUE(WaitForShotEnd());
            EXPECT_TRUE(dialog.IsModal());
            EXPECT_TRUE(FocusIsInside(dialog)) << FocusName();
        },
        DialogEnd::EscapeKey);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(run.returnCode, wxID_CANCEL);
}

// Return on the opened Rename dialog is OK: the unchanged name is refused
// and the dialog stays for another.
TEST_F(DialogKeysTest, ReturnInRenamePressesOk)
{
    const DialogRun run = RunDialog(
        m_boxes, [&] { Command(ID_RENAME_MENU); },
        [&](wxDialog& dialog) {
            ExpectFocusInsideAsOpened(dialog);
            PressKey(WXK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return !m_boxes.BoxMessages().empty(); }));
            EXPECT_TRUE(dialog.IsModal());
        },
        DialogEnd::EscapeKey);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(m_boxes.BoxMessages(),
              (std::vector<wxString>{"Cannot rename file. A file of the same name already exists"}));
}

// The time-lapse dialog: Return starts the series from the radio button a
// click left focused; the running series disables that button, yet the
// dialog keeps a focused control, so Escape still asks before it closes.
TEST_F(DialogKeysTest, TimeLapseKeepsItsKeysWhileASeriesRuns)
{
    m_boxes.QueueAnswer(wxID_YES);
    bool ran = false;
    const DialogRun run = RunDialog(
        m_boxes, [&] { Command(ID_TIME_LAPSE_MENU); },
        [&](wxDialog& dialog) {
            auto* timeLapse = dynamic_cast<CTimeLapseDlg*>(&dialog);
            ASSERT_NE(timeLapse, nullptr);
            ExpectFocusInsideAsOpened(dialog);
            ASSERT_TRUE(ClickWithMouse(*timeLapse->m_numFramesRadio));
            ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == timeLapse->m_numFramesRadio; }))
                << FocusName();
            PressKey(WXK_RETURN);
            ASSERT_TRUE(WaitUntil([&] { return timeLapse->m_running; }));
            ran = true;
            EXPECT_FALSE(timeLapse->m_numFramesRadio->IsEnabled());
            EXPECT_TRUE(WaitUntil([&] { return FocusIsInside(dialog); })) << FocusName();
            EXPECT_TRUE(WaitForShotEnd());
        },
        DialogEnd::EscapeKey);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(run.returnCode, wxID_CANCEL);
    EXPECT_EQ(m_boxes.BoxMessages(), (std::vector<wxString>{"Do you wish to cancel the current time lapse sequence?"}));
}

// Idle, the time-lapse dialog's default Start takes Return as opened.
TEST_F(DialogKeysTest, ReturnInTheOpenedTimeLapseDialogStarts)
{
    m_boxes.QueueAnswer(wxID_YES);
    const DialogRun run = RunDialog(
        m_boxes, [&] { Command(ID_TIME_LAPSE_MENU); },
        [&](wxDialog& dialog) {
            auto* timeLapse = dynamic_cast<CTimeLapseDlg*>(&dialog);
            ASSERT_NE(timeLapse, nullptr);
            ExpectFocusInsideAsOpened(dialog);
            PressKey(WXK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return timeLapse->m_running; }));
            EXPECT_TRUE(WaitForShotEnd());
        },
        DialogEnd::EscapeKey);
    EXPECT_TRUE(run.Ok()) << run.failure;
}
