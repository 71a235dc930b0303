// The Preferences dialog on the real main window: the example path for
// 5 March 2010 under the test's own home folder, the controls filled from
// the window's settings, and the settings taken back on OK only.
#include "gui/dialog_driver.h"
#include "gui/mainwindow_fixture.h"

#include "camera/Clock.h"
#include "camera/NamingSettings.h"
#include "camera/SequentialNumbering.h"
#include "dialogs/PreferencesDlg.h"

#include <wx/checkbox.h>
#include <wx/filepicker.h>

namespace {

// 5 March 2010, 12:00 UTC.
constexpr time_t kFifthOfMarch2010 = 1267790400;

// The ten settings the dialog edits, as the main window holds them.
struct Preferences
{
    // The tests fill this struct by position, and most members are bool, so a changed order would
    // still compile and silently swap settings in every table below.
    bool year;
    bool month;
    bool day;
    bool flatten;
    wxString prefix;
    bool prefixWithComment;
    // Held in the global gs_sequentialFileNumbering and not in the window, unlike the other
    // members.
    bool sequentialNumbering;
    bool appendLetter;
    wxString directory;
    bool smallJpeg;
};

// Set() puts a group of settings into the window, RunFromMenu() opens the dialog and works it, and
// the two Expect functions compare what the window and the published download settings hold
// afterwards.
class PreferencesDialogTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The numbering flag is global and outlives the window, so its value is kept before a test
        // changes it.
        m_savedNumbering = gs_sequentialFileNumbering;
        Clock::SetNowFunction([] { return kFifthOfMarch2010; });
    }

    void TearDown() override
    {
        // The base class tears down first, with the fixed clock still in place; only then are the
        // clock and the global flag given back for the tests that follow.
        MainWindowTest::TearDown();
        Clock::SetNowFunction(nullptr);
        gs_sequentialFileNumbering = m_savedNumbering;
    }

    // Writes the members directly and publishes nothing. A test that also looks at the download
    // settings has to call PublishNamingSettings() after it.
    void Set(const Preferences& p)
    {
        m_window->m_dateFolderYear = p.year;
        m_window->m_dateFolderMonth = p.month;
        m_window->m_dateFolderDay = p.day;
        m_window->m_flattenDate = p.flatten;
        m_window->m_filenamePrefix = p.prefix;
        m_window->m_prefixWithComment = p.prefixWithComment;
        gs_sequentialFileNumbering = p.sequentialNumbering;
        m_window->m_appendLetterDuringAEB = p.appendLetter;
        m_window->m_downloadDirectory = p.directory;
        m_window->m_useSmallJpegForPreviews = p.smallJpeg;
    }

    void ExpectWindowHolds(const Preferences& p, const char* what)
    {
        EXPECT_EQ(m_window->m_dateFolderYear, p.year) << what;
        EXPECT_EQ(m_window->m_dateFolderMonth, p.month) << what;
        EXPECT_EQ(m_window->m_dateFolderDay, p.day) << what;
        EXPECT_EQ(m_window->m_flattenDate, p.flatten) << what;
        EXPECT_EQ(m_window->m_filenamePrefix, p.prefix) << what;
        EXPECT_EQ(m_window->m_prefixWithComment, p.prefixWithComment) << what;
        EXPECT_EQ(gs_sequentialFileNumbering, p.sequentialNumbering) << what;
        EXPECT_EQ(m_window->m_appendLetterDuringAEB, p.appendLetter) << what;
        EXPECT_EQ(m_window->m_downloadDirectory, p.directory) << what;
        EXPECT_EQ(m_window->m_useSmallJpegForPreviews, p.smallJpeg) << what;
    }

    // Reads the published settings that downloads use for naming, a separate copy from the
    // window's members. The small JPEG choice is not compared here, as it plays no part in names.
    static void ExpectSnapshotHolds(const Preferences& p, const char* what)
    {
        const NamingSettings naming = DownloadNamingSettings().Get();
        EXPECT_EQ(naming.dateFolderYear, p.year) << what;
        EXPECT_EQ(naming.dateFolderMonth, p.month) << what;
        EXPECT_EQ(naming.dateFolderDay, p.day) << what;
        EXPECT_EQ(naming.flattenDate, p.flatten) << what;
        EXPECT_EQ(naming.filenamePrefix, p.prefix) << what;
        EXPECT_EQ(naming.prefixWithComment, p.prefixWithComment) << what;
        EXPECT_EQ(naming.sequentialFileNumbering, p.sequentialNumbering) << what;
        EXPECT_EQ(naming.appendLetterDuringAEB, p.appendLetter) << what;
        EXPECT_EQ(naming.directory, p.directory) << what;
    }

    // Returns null after a recorded failure. An ASSERT cannot be used in a function that returns a
    // value, so the caller has to check the pointer.
    static CPreferencesDlg* AsPreferences(wxDialog& dialog)
    {
        auto* preferences = dynamic_cast<CPreferencesDlg*>(&dialog);
        if (!preferences)
            ADD_FAILURE() << "not the preferences dialog";
        return preferences;
    }

    // Goes through the menu command, so the main window itself creates and fills the dialog. The
    // steps run while it is open, and `end` says how it is closed.
    DialogRun RunFromMenu(const std::function<void(CPreferencesDlg&)>& steps, DialogEnd end)
    {
        return RunMenuDialog(
            m_boxes, *m_window, wxID_PREFERENCES,
            [&](wxDialog& dialog) {
                CPreferencesDlg* preferences = AsPreferences(dialog);
                // Leaves only this lambda: the steps are skipped for a wrong dialog, while the run
                // goes on to its end.
                ASSERT_NE(preferences, nullptr);
                steps(*preferences);
            },
            end);
    }

    // A click on a check box as the toolkit reports it: the value flips,
    // then the box's event.
    static void Click(wxCheckBox* box)
    {
        ASSERT_NE(box, nullptr);
        // SetValue() on a check box raises no event, so the box would change without the dialog's
        // handler hearing of it; the event below makes up for that.
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        // A handler that asks the event whether the box is checked reads this number, so it has to
        // agree with the new value.
        click.SetInt(box->GetValue() ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(click);
    }

    static void TypeFolder(CPreferencesDlg& dialog, const wxString& folder)
    {
        // A picker has a text field only when created with the style for it; without one this is
        // null.
        wxTextCtrl* field = dialog.m_outputDirPicker->GetTextCtrl();
        ASSERT_NE(field, nullptr);
        // Typing raises the field's text event, which the picker turns into
        // its own change event when it takes the path.
        field->SetValue(folder);
    }

    bool m_savedNumbering = true;
};

// The example is made when the dialog opens, so each case sets the window first and only reads the
// label. Date parts that are on are joined by '-' when flattened and by '/' when nested: month and
// day flattened give "03-05". With none on, the file name follows the folder directly.
TEST_F(PreferencesDialogTest, ExampleAtOpenFollowsTheFolderAndDateSettings)
{
    Open();
    const wxString home = wxGetHomeDir();
    const struct { const char* what; wxString folder; bool year, month, day, flatten; wxString prefix; wxString example; } cases[] = {
        {"flattened", "/Volumes/Shoot", true, true, true, true, "Studio_", "/Volumes/Shoot/2010-03-05/Studio_0123.JPG"},
        {"nested", "/Volumes/Shoot", true, true, true, false, "Studio_", "/Volumes/Shoot/2010/03/05/Studio_0123.JPG"},
        {"no date part", "/Volumes/Shoot", false, false, false, false, "Studio_", "/Volumes/Shoot/Studio_0123.JPG"},
        {"no date part, flattened", "/Volumes/Shoot", false, false, false, true, "", "/Volumes/Shoot/0123.JPG"},
        {"month and day", "/Volumes/Shoot", false, true, true, true, "", "/Volumes/Shoot/03-05/0123.JPG"},
        {"year only, nested", "/Volumes/Shoot", true, false, false, false, "", "/Volumes/Shoot/2010/0123.JPG"},
        {"year only, flattened", "/Volumes/Shoot", true, false, false, true, "", "/Volumes/Shoot/2010/0123.JPG"},
        {"trailing slash", "/Volumes/Shoot/", true, true, true, true, "", "/Volumes/Shoot/2010-03-05/0123.JPG"},
        {"empty folder", "", true, true, true, true, "A_", home + "/Varlen/2010-03-05/A_0123.JPG"},
        {"relative folder", "Pictures/Shoot", false, false, false, true, "", home + "/Pictures/Shoot/0123.JPG"},
        {"tokens untouched", "/Volumes/Shoot", false, false, false, true, "{model}_{date}_",
         "/Volumes/Shoot/{model}_{date}_0123.JPG"},
    };
    for (const auto& c : cases)
    {
        // The three options in the middle are on throughout although the example shows nothing of
        // them. Cancel ends each run, so the dialog takes nothing back and the next case depends
        // on its own row alone.
        Set({c.year, c.month, c.day, c.flatten, c.prefix, true, true, true, c.folder, false});
        const DialogRun run = RunFromMenu(
            [&](CPreferencesDlg& dialog) {
                EXPECT_EQ(dialog.m_exampleText->GetLabel(), c.example) << c.what;
                // The whole line fits its panel, underscores and descenders
                // included.
                const wxSize inside = dialog.FindWindow(CPreferencesDlg::ID_EXAMPLE_PANEL)->GetClientSize();
                EXPECT_LE(dialog.m_exampleText->GetSize().x, inside.x) << c.what;
                EXPECT_LE(dialog.m_exampleText->GetSize().y, inside.y) << c.what;
            },
            DialogEnd::Cancel);
        EXPECT_TRUE(run.Ok()) << c.what << ": " << run.failure;
        EXPECT_EQ(run.title, "Varlen for Mac Preferences");
    }
}

// One dialog stays open for all the steps, and each edit builds on those before it. Starting from
// 2010-03-05, the date goes to 2010/03/05, 03/05, 03 and then nothing, so the order of the rows is
// part of the expected values.
TEST_F(PreferencesDialogTest, ExampleFollowsEachEdit)
{
    Open();
    // The four date settings start as true because Click() flips a box: each first click turns one
    // off.
    Set({true, true, true, true, "", false, true, false, "/Volumes/Shoot", false});
    const DialogRun run = RunFromMenu(
        [&](CPreferencesDlg& dialog) {
            const struct { const char* what; std::function<void()> edit; const char* example; } steps[] = {
                {"prefix typed", [&] { dialog.m_filenamePrefixText->SetValue("Set_"); },
                 "/Volumes/Shoot/2010-03-05/Set_0123.JPG"},
                {"flatten off", [&] { Click(dialog.m_flattenDateCheckbox); }, "/Volumes/Shoot/2010/03/05/Set_0123.JPG"},
                {"year off", [&] { Click(dialog.m_yearCheckbox); }, "/Volumes/Shoot/03/05/Set_0123.JPG"},
                {"day off", [&] { Click(dialog.m_dayCheckbox); }, "/Volumes/Shoot/03/Set_0123.JPG"},
                {"month off", [&] { Click(dialog.m_monthCheckbox); }, "/Volumes/Shoot/Set_0123.JPG"},
                {"folder typed", [&] { TypeFolder(dialog, "/srv/photos/"); }, "/srv/photos/Set_0123.JPG"},
                {"comment box: no change", [&] { Click(dialog.m_prefixWithCommentCheckbox); }, "/srv/photos/Set_0123.JPG"},
                {"numbering box: no change", [&] { Click(dialog.m_sequentialNumberingCheckbox); },
                 "/srv/photos/Set_0123.JPG"},
            };
            for (const auto& step : steps)
            {
                step.edit();
                // Read straight after the edit with no event loop in between, so the label has to
                // be updated within the handling of the edit itself.
                EXPECT_EQ(dialog.m_exampleText->GetLabel(), step.example) << step.what;
            }
        },
        DialogEnd::Cancel);
    EXPECT_TRUE(run.Ok()) << run.failure;
}

// Runs the same edits once for each way of closing the dialog. OK must bring the edited values
// into the window and the published settings; the other ends must leave the stored ones in both.
TEST_F(PreferencesDialogTest, OkTakesEveryControlBackAndTheOtherEndsNothing)
{
    Open();
    const Preferences stored = {false, true, false, false, "Pre_", true, false, true, "/srv/stored", true};
    // Every bool is the opposite of the one in `stored`, so a single click on each box leads from
    // one set to the other, and a control that was not taken back shows up as a difference.
    const Preferences edited = {true, false, true, true, "New_{model}", false, true, false, "/srv/not/yet/made", false};
    for (const DialogEnd end : kEveryDialogEnd)
    {
        const bool taken = end == DialogEnd::Ok;
        // Restored in each round, because the OK round leaves the edited values in the window.
        Set(stored);
        // Puts the stored values into the published settings as well. Without it the check after a
        // cancelled run would compare against what an earlier step had published.
        m_window->PublishNamingSettings();
        const DialogRun run = RunFromMenu(
            [&](CPreferencesDlg& dialog) {
                // The stored settings show.
                EXPECT_EQ(dialog.m_yearCheckbox->GetValue(), stored.year);
                EXPECT_EQ(dialog.m_monthCheckbox->GetValue(), stored.month);
                EXPECT_EQ(dialog.m_dayCheckbox->GetValue(), stored.day);
                EXPECT_EQ(dialog.m_flattenDateCheckbox->GetValue(), stored.flatten);
                EXPECT_EQ(dialog.m_filenamePrefixText->GetValue(), stored.prefix);
                EXPECT_EQ(dialog.m_prefixWithCommentCheckbox->GetValue(), stored.prefixWithComment);
                EXPECT_EQ(dialog.m_sequentialNumberingCheckbox->GetValue(), stored.sequentialNumbering);
                EXPECT_EQ(dialog.m_appendLetterCheckbox->GetValue(), stored.appendLetter);
                EXPECT_EQ(dialog.m_outputDirPicker->GetTextCtrl()->GetValue(), stored.directory);
                EXPECT_EQ(dialog.m_useSmallJpegCheckbox->GetValue(), stored.smallJpeg);

                Click(dialog.m_yearCheckbox);
                Click(dialog.m_monthCheckbox);
                Click(dialog.m_dayCheckbox);
                Click(dialog.m_flattenDateCheckbox);
                dialog.m_filenamePrefixText->SetValue(edited.prefix);
                Click(dialog.m_prefixWithCommentCheckbox);
                Click(dialog.m_sequentialNumberingCheckbox);
                Click(dialog.m_appendLetterCheckbox);
                TypeFolder(dialog, edited.directory);
                Click(dialog.m_useSmallJpegCheckbox);
            },
            end);
        EXPECT_TRUE(run.Ok()) << int(end) << ": " << run.failure;
        // The ends other than OK share one return code, however the dialog was closed.
        EXPECT_EQ(run.returnCode, taken ? wxID_OK : wxID_CANCEL);
        ExpectWindowHolds(taken ? edited : stored, taken ? "OK" : "not OK");
        // Downloads name with what the window now holds.
        ExpectSnapshotHolds(taken ? edited : stored, taken ? "OK" : "not OK");
    }
}

// The window keeps the folder as it was typed, even when relative; DownloadDirectory() resolves
// it. Here "relative/folder" turns into a path under the home folder, followed by the flattened
// date and a closing slash.
TEST_F(PreferencesDialogTest, FolderPickerHasItsOwnFieldAndNeedsNoExistingFolder)
{
    Open();
    Set({true, true, true, true, "", false, true, false, "/srv/stored", false});
    const DialogRun run = RunFromMenu(
        [&](CPreferencesDlg& dialog) {
            ASSERT_NE(dialog.m_outputDirPicker->GetTextCtrl(), nullptr);
            // With this style the picker would insist on a folder that exists, and the path typed
            // below does not have to.
            EXPECT_EQ(dialog.m_outputDirPicker->GetWindowStyleFlag() & wxDIRP_DIR_MUST_EXIST, 0);
            TypeFolder(dialog, "relative/folder");
        },
        DialogEnd::Ok);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(m_window->m_downloadDirectory, "relative/folder");
    EXPECT_EQ(m_window->DownloadDirectory(), wxGetHomeDir() + "/relative/folder/2010-03-05/");
}

}  // namespace
