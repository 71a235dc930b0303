// The dialog driver: a real modal run, controls set inside it, and each
// way of ending it, on a small dialog of the test's own.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "gui/dialog_driver.h"
#include "gui/mainwindow_fixture.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

// The id matters to the failed-step test, which looks up kNameField + 1, that is 5002, an id no
// control here is given.
constexpr int kNameField = 5001;

// A name field copied back through its validator on OK only.
class NameDialog : public wxDialog
{
public:
    explicit NameDialog(wxString* name) : wxDialog(nullptr, wxID_ANY, "Name")
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The validator keeps the pointer, not a copy, so the string must outlive the dialog.
        // Showing the dialog replaces the empty initial text with the string's value.
        sizer->Add(new wxTextCtrl(this, kNameField, "", wxDefaultPosition, wxDefaultSize, 0,
                                  wxTextValidator(wxFILTER_NONE, name)),
                   0, wxEXPAND | wxALL, 5);
        sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
        SetSizerAndFit(sizer);
    }
};

// Every test hands the dialog m_name, so its value after a run tells whether the validator copied
// back: "Typed" if it did, "Stored" if not.
class DialogDriverTest : public testing::Test
{
protected:
    DialogRun Run(const DialogSteps& steps, DialogEnd end)
    {
        return RunDialog(
            m_boxes,
            [&] {
                // The dialog lives only as long as this launcher, so tests judge the run
                // afterwards by m_name, m_modalResult and the returned DialogRun, never by the
                // dialog itself.
                NameDialog dialog(&m_name);
                m_modalResult = dialog.ShowModal();
            },
            steps, end);
    }

    static void TypeName(wxDialog& dialog)
    {
        wxTextCtrl* field = DialogControl<wxTextCtrl>(dialog, kNameField);
        // A fatal assertion leaves only this function, before the null pointer could be used; the
        // driver then sees the failure and cancels.
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(dialog.IsModal());
        field->SetValue("Typed");
    }

    ModalRecorder m_boxes;
    wxString m_name = "Stored";
    int m_modalResult = 0;
};

TEST_F(DialogDriverTest, EachEndClosesTheRealModalRunAndOnlyOkCopiesBack)
{
    const struct
    {
        DialogEnd end;
        int result;
        const char* name;
    } cases[] = {
        {DialogEnd::Ok, wxID_OK, "Typed"},
        {DialogEnd::Cancel, wxID_CANCEL, "Stored"},
        {DialogEnd::CloseBox, wxID_CANCEL, "Stored"},
        {DialogEnd::Escape, wxID_CANCEL, "Stored"},
        {DialogEnd::EscapeKey, wxID_CANCEL, "Stored"},
        {DialogEnd::ReturnKey, wxID_OK, "Typed"},
    };
    for (const auto& c : cases)
    {
        // The Ok case, which comes first, leaves "Typed" behind. Without this reset the Cancel
        // case would find "Typed" where it expects "Stored".
        m_name = "Stored";
        const DialogRun run = Run(TypeName, c.end);
        EXPECT_TRUE(run.Ok()) << int(c.end) << ": " << run.failure;
        EXPECT_EQ(run.title, "Name");
        EXPECT_EQ(run.returnCode, c.result) << int(c.end);
        EXPECT_EQ(m_modalResult, c.result) << int(c.end);
        EXPECT_EQ(m_name, c.name) << int(c.end);
    }
    // The recorder is not cleared between cases, so six runs must leave six entries; an extra box
    // in any of them would show here.
    EXPECT_EQ(m_boxes.Dialogs().size(), std::size(cases));
}

TEST_F(DialogDriverTest, AFailedStepEndsTheRunWithCancel)
{
    DialogRun run;
    // The macro swallows the expected failure, and itself fails unless exactly one non-fatal
    // failure containing this text was added. The run is declared outside it so that the checks
    // below can read it.
    EXPECT_NONFATAL_FAILURE(run = Run(
                                [](wxDialog& dialog) {
                                    // The edit comes before the failing lookup, so "Stored" at the
                                    // end proves that a changed field was dropped, although the
                                    // run was asked to end with Ok.
                                    DialogControl<wxTextCtrl>(dialog, kNameField)->SetValue("Typed");
                                    DialogControl<wxTextCtrl>(dialog, kNameField + 1);
                                },
                                DialogEnd::Ok),
                            "no control 5002");
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(run.stepsPassed);
    EXPECT_FALSE(run.Ok());
    EXPECT_EQ(run.returnCode, wxID_CANCEL);
    EXPECT_EQ(m_name, "Stored");
}

TEST_F(DialogDriverTest, BoxesTheStepsOpenAreAnsweredAsUsual)
{
    // Queued before the run because the box opens from inside the steps. The queue takes the
    // button id wxID_NO, whereas wxMessageBox reports the same answer as wxNO.
    m_boxes.QueueAnswer(wxID_NO);
    int answer = 0;
    const DialogRun run = Run(
        [&](wxDialog&) { answer = wxMessageBox("Sure?", "Varlen for Mac", wxYES_NO); }, DialogEnd::Ok);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(answer, wxNO);
    // Entry 0 is the name dialog and entry 1 the box opened on top of it; the fatal check guards
    // the index below.
    ASSERT_EQ(m_boxes.Dialogs().size(), 2u);
    EXPECT_EQ(m_boxes.Dialogs()[1].message, "Sure?");
}

TEST_F(DialogDriverTest, NoDialogIsReported)
{
    const DialogRun run = RunDialog(m_boxes, [] {}, TypeName, DialogEnd::Ok);
    EXPECT_FALSE(run.shown);
    EXPECT_EQ(run.failure, "no dialog showed");
}

// On the real main window: a disabled item is not run, as no click could
// reach it; an enabled one opens its dialog.
TEST_F(MainWindowTest, MenuRunsGoThroughTheItemsEnabledState)
{
    Open();
    const DialogRun disabled = RunMenuDialog(m_boxes, *m_window, ID_RENAME_MENU, nullptr, DialogEnd::Cancel);
    EXPECT_FALSE(disabled.shown);
    EXPECT_EQ(disabled.failure, "the menu item is disabled");
    const DialogRun missing = RunMenuDialog(m_boxes, *m_window, 4242, nullptr, DialogEnd::Cancel);
    EXPECT_EQ(missing.failure, "no such menu item");
    // Covers both refused commands, and has to precede the About run, which does show a dialog.
    EXPECT_TRUE(m_boxes.Dialogs().empty());

    const DialogRun about = RunMenuDialog(
        m_boxes, *m_window, wxID_ABOUT, [](wxDialog& dialog) { EXPECT_TRUE(dialog.IsModal()); }, DialogEnd::Escape);
    EXPECT_TRUE(about.Ok()) << about.failure;
    EXPECT_EQ(about.className, "AboutVarlen");
}

}  // namespace
