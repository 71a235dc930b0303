// The photobooth settings and captions dialogs in their real modal runs:
// copies in, back on OK only, every way of cancelling, the colour chooser,
// the captions' two levels of copies and their offset ranges.
#include "gui/dialog_driver.h"
#include "gui/mainwindow_fixture.h"

#include "photobooth/CaptionsDlg.h"
#include "photobooth/ColourChoice.h"
#include "photobooth/PhotoboothSettingsDlg.h"
#include "support/RealInput.h"
#include "support/TempDir.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/fontpicker.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {

// Checks that edits in the two photobooth dialogs reach the main window's settings on the outer OK
// and not before. The overloads of Describe flatten the settings to one string; SetUp fills the
// window's settings, keeps that string in m_stored, and tests compare against it afterwards.
// RunSettings opens the settings dialog through the window's menu handler and runs a callback
// while it is open. RunCaptions needs that live dialog, so it is called from inside such a
// callback, which nests one modal run in another. Colour picking goes through a replaceable
// chooser that lasts beyond a single run and is reset in TearDown.
std::string Describe(const PrintCaption& c)
{
    // The colour goes in as hex, so caption 1 from SetUp gives its text, then #C80000, the font
    // description, and the numbers with offsets 150 and 12. Flags print as 0 or 1.
    return (c.text + "|" + c.colour.GetAsString(wxC2S_HTML_SYNTAX) + "|" + c.font.GetNativeFontInfoDesc() +
            wxString::Format("|%d|%d|%d|%d", c.enable, c.leftOffset, c.topOffset, c.center))
        .utf8_string();
}

// Every field, so that a comparison names what differs.
std::string Describe(const PhotoboothSettings& s)
{
    // The arguments are matched to the labels by position alone, so a new field needs its label
    // and its argument at the same place in both lists.
    return wxString::Format("images %d interval %d rows %d cols %d border %d rotate %d repeat %d crop %d "
                            "copy %d liveview %d mirror %d evf %d start %d sharpen %d/%d bw %d crop %d "
                            "captions %d preview %d progress %d mouse %d ",
                            s.numberOfImages, s.interval, s.numberOfRows, s.numberOfColumns, s.borderInMM,
                            s.rotateToFitPaper, s.repeatToFillEmptyCols, s.cropToFit, s.saveJpegCopyOfPrints,
                            s.enableLiveView, s.mirrorLiveView, s.evfMaxHeight, s.startOnConnect,
                            s.enableSharpening, s.sharpeningAmount, s.bw, s.evfCrop, s.addCaptions, s.previewTime,
                            s.showProgress, s.useMouseToTrigger)
               .utf8_string() +
           (s.imageDir + "|" + s.msg + "|" + s.msgFont.GetNativeFontInfoDesc() + "|" +
            s.msgColour.GetAsString(wxC2S_HTML_SYNTAX))
               .utf8_string() +
           " c1 " + Describe(s.caption1) + " c2 " + Describe(s.caption2);
}

}  // namespace

// Each test starts from a fresh window whose photobooth settings have just been overwritten, so
// tests may leave those settings changed.
class PhotoboothDialogsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
        // Values inside every control's range, none of them a default.
        PhotoboothSettings& p = m_window->m_photobooth;
        // Six images fill the 3 rows by 2 columns set below.
        p.numberOfImages = 6;
        p.interval = 7;
        p.previewTime = 3;
        p.numberOfRows = 3;
        p.numberOfColumns = 2;
        p.borderInMM = 4;
        p.saveJpegCopyOfPrints = 2;
        // Below the control's upper limit of 1000, so a plain OK brings it back unclamped.
        p.evfMaxHeight = 420;
        p.enableLiveView = true;
        p.sharpeningAmount = 33;
        p.useMouseToTrigger = 3;
        // The dialog has no say in this field; a value of 7 after OK shows that the write-back did
        // not reset it.
        p.evfCrop = 7;
        // This has to be a folder that exists, because the dialog does not take a path that is
        // missing on disk.
        p.imageDir = wxString::FromUTF8(m_folder.Path());
        p.msg = "Smile @secsToNextPhoto@";
        p.msgColour = wxColour(10, 20, 30);
        // The line break checks that multi-line text survives the trip through the text control.
        p.caption1.text = "Line one\nLine two";
        p.caption1.colour = wxColour(200, 0, 0);
        // 150 lies inside caption 1's range of 200 but beyond caption 2's 100, so mixing up the
        // two ranges would clamp it and show in the comparison.
        p.caption1.leftOffset = 150;
        p.caption1.topOffset = 12;
        p.caption2.text = "Second";
        p.caption2.leftOffset = 90;
        p.caption2.enable = true;
        // Taken after the last assignment; a field set below this line would make the
        // unchanged-settings tests fail.
        m_stored = Describe(p);
    }

    // The chooser is set through a free function, not held by the fixture, so it would carry over
    // into the next test. With null in place the toolkit's own dialog is used again.
    void TearDown() override
    {
        SetColourChooser(nullptr);
        MainWindowTest::TearDown();
    }

    // The menu handler blocks in the dialog's modal loop, so the steps run while it is open, then
    // the given end closes it. By the time this returns, an accepted dialog has been written back
    // to the window.
    DialogRun RunSettings(const DialogSteps& steps, DialogEnd end)
    {
        return RunDialog(
            m_boxes, [&] {
                wxCommandEvent blank;
                m_window->OnPhotoboothSetupMenuClick(blank);
            },
            steps, end);
    }

    // Clicking the button in the open settings dialog starts a second modal loop inside the first.
    // The call returns when the captions dialog has closed, with the settings dialog still open.
    DialogRun RunCaptions(wxDialog& settings, const DialogSteps& steps, DialogEnd end)
    {
        return RunDialog(m_boxes, [&] { ClickButton(settings, ID_CAPTION_SETTINGS_BUTTON); }, steps, end);
    }

    TempDir m_folder;
    std::string m_stored;
};

// With no steps the controls just show what they were loaded with, so any loss on the way in or
// out, such as clamping or a changed font, appears as a difference from m_stored.
TEST_F(PhotoboothDialogsTest, OkWithoutChangesWritesBackWhatCameIn)
{
    const DialogRun run = RunSettings(nullptr, DialogEnd::Ok);
    ASSERT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(run.className, "CPhotoboothSettingsDlg");
    EXPECT_EQ(run.title, "Photobooth Settings");
    EXPECT_EQ(Describe(m_window->m_photobooth), m_stored);
}

TEST_F(PhotoboothDialogsTest, OkReadsEveryControlBack)
{
    // Declared outside the callback so that the folder still exists when OK checks it.
    TempDir other;
    const DialogRun run = RunSettings(
        [&](wxDialog& d) {
            // With one row and the two columns from SetUp there are 2 cells for 12 images, and the
            // dialog lets that stand.
            DialogControl<wxSpinCtrl>(d, ID_PHOTOBOOTH_NUM_IMAGES_SPIN)->SetValue(12);
            DialogControl<wxSpinCtrl>(d, ID_PHOTOBOOTH_ROWS_SPIN)->SetValue(1);
            DialogControl<wxSpinCtrl>(d, ID_PHOTOBOOTH_EVF_HEIGHT_SPIN)->SetValue(5000);  // clamps
            DialogControl<wxCheckBox>(d, ID_PHOTOBOOTH_MIRROR_CHECKBOX)->SetValue(true);
            DialogControl<wxCheckBox>(d, ID_PHOTOBOOTH_LIVE_VIEW_CHECKBOX)->SetValue(false);
            DialogControl<wxChoice>(d, ID_PHOTOBOOTH_OUTPUT_CHOICE)->SetSelection(0);
            DialogControl<wxChoice>(d, ID_PHOTOBOOTH_START_OPTIONS_CHOICE)->SetSelection(4);
            DialogControl<wxTextCtrl>(d, ID_PHOTOBOOTH_MSG_TEXTCTRL)->SetValue("Now!");
            DialogControl<wxDirPickerCtrl>(d, ID_PHOTOBOOTH_IMAGE_DIR_PICKER)
                ->SetPath(wxString::FromUTF8(other.Path()));
        },
        DialogEnd::Ok);
    ASSERT_TRUE(run.Ok()) << run.failure;
    const PhotoboothSettings& p = m_window->m_photobooth;
    EXPECT_EQ(p.numberOfImages, 12) << "more images than cells are accepted";
    EXPECT_EQ(p.numberOfRows, 1);
    // 5000 was cut to the top of the spin control's range.
    EXPECT_EQ(p.evfMaxHeight, 1000);
    EXPECT_TRUE(p.mirrorLiveView);
    EXPECT_FALSE(p.enableLiveView);
    EXPECT_EQ(p.saveJpegCopyOfPrints, 0);
    EXPECT_EQ(p.useMouseToTrigger, 4);
    EXPECT_EQ(p.msg, "Now!");
    EXPECT_EQ(p.imageDir, wxString::FromUTF8(other.Path()));
    EXPECT_EQ(p.evfCrop, 7) << "not the dialog's";
}

// The run still ends with OK; just the bad path is dropped and the earlier folder stays.
TEST_F(PhotoboothDialogsTest, ATypedFolderThatDoesNotExistIsNotTaken)
{
    const DialogRun run = RunSettings(
        [&](wxDialog& d) {
            DialogControl<wxDirPickerCtrl>(d, ID_PHOTOBOOTH_IMAGE_DIR_PICKER)->SetPath("/no/such/folder");
        },
        DialogEnd::Ok);
    ASSERT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(m_window->m_photobooth.imageDir, wxString::FromUTF8(m_folder.Path()));
}

TEST_F(PhotoboothDialogsTest, CancelCloseBoxAndEscapeChangeNothing)
{
    // Answers at once with green, so the colour in the dialog's copy really changes and a leak to
    // the window would be seen.
    SetColourChooser([](wxWindow*, wxColour& colour) {
        colour = *wxGREEN;
        return true;
    });
    // No reset is needed between rounds: each one must leave the window's settings as they were,
    // so the next starts from the same state.
    for (const DialogEnd end : kEndsWithoutOk)
    {
        const DialogRun run = RunSettings(
            [&](wxDialog& d) {
                DialogControl<wxSpinCtrl>(d, ID_PHOTOBOOTH_INTERVAL_SPIN)->SetValue(99);
                ClickButton(d, ID_FONT_COLOR_BROWSE_BUTTON);
                // The captions are accepted here, which puts the new text in the settings dialog's
                // copy. Ending the outer dialog without OK must then discard that as well.
                const DialogRun captions = RunCaptions(
                    d, [](wxDialog& c) { DialogControl<wxTextCtrl>(c, ID_CAPTION1_TEXTCTRL)->SetValue("New"); },
                    DialogEnd::Ok);
                EXPECT_TRUE(captions.Ok()) << captions.failure;
            },
            end);
        ASSERT_TRUE(run.Ok()) << run.failure << int(end);
        EXPECT_EQ(run.returnCode, wxID_CANCEL) << int(end);
        EXPECT_EQ(Describe(m_window->m_photobooth), m_stored) << int(end);
    }
}

TEST_F(PhotoboothDialogsTest, ColourPickedOrCancelled)
{
    // The toolkit's colour dialog cancelled: colour and swatch stay.
    m_boxes.QueueAnswer(wxID_CANCEL);
    // No chooser is set yet, so the button opens the toolkit's dialog, which takes the queued
    // Cancel.
    DialogRun run = RunSettings(
        [&](wxDialog& d) {
            ClickButton(d, ID_FONT_COLOR_BROWSE_BUTTON);
            auto& dialog = dynamic_cast<CPhotoboothSettingsDlg&>(d);
            // The swatch carries the colour as both background and foreground, so both are
            // checked.
            EXPECT_EQ(dialog.m_msgColourSwatch->GetBackgroundColour(), wxColour(10, 20, 30));
            EXPECT_EQ(dialog.m_msgColourSwatch->GetForegroundColour(), wxColour(10, 20, 30));
        },
        DialogEnd::Ok);
    ASSERT_TRUE(run.Ok()) << run.failure;
    // The settings dialog itself is recorded first, which puts the colour dialog at index 1.
    ASSERT_EQ(m_boxes.Dialogs().size(), 2u);
    EXPECT_EQ(m_boxes.Dialogs()[1].className, "wxColourDialog");
    EXPECT_EQ(m_window->m_photobooth.msgColour, wxColour(10, 20, 30));

    // The colour parameter works both ways: it arrives holding the current colour and leaves with
    // the choice, and returning true accepts it.
    SetColourChooser([](wxWindow*, wxColour& colour) {
        EXPECT_EQ(colour, wxColour(10, 20, 30)) << "starts from the current colour";
        colour = wxColour(1, 2, 3);
        return true;
    });
    // The first run kept 10, 20, 30, so the second one opens with that colour.
    run = RunSettings(
        [&](wxDialog& d) {
            ClickButton(d, ID_FONT_COLOR_BROWSE_BUTTON);
            auto& dialog = dynamic_cast<CPhotoboothSettingsDlg&>(d);
            EXPECT_EQ(dialog.m_msgColourSwatch->GetBackgroundColour(), wxColour(1, 2, 3));
        },
        DialogEnd::Ok);
    ASSERT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(m_window->m_photobooth.msgColour, wxColour(1, 2, 3));
}

// Values pass from the window to the settings dialog's copy, from there to the captions dialog's
// copy, and back one level with each OK. The test looks at each stage in turn.
TEST_F(PhotoboothDialogsTest, CaptionsTravelThroughTwoLevelsOfCopies)
{
    SetColourChooser([](wxWindow*, wxColour& colour) {
        colour = wxColour(0, 0, 250);
        return true;
    });
    const DialogRun run = RunSettings(
        [&](wxDialog& d) {
            DialogRun captions = RunCaptions(
                d,
                [](wxDialog& c) {
                    EXPECT_EQ(c.GetTitle(), "Photobooth Print Captions");
                    EXPECT_EQ(DialogControl<wxTextCtrl>(c, ID_CAPTION1_TEXTCTRL)->GetValue(), "Line one\nLine two");
                    EXPECT_EQ(DialogControl<wxSpinCtrl>(c, ID_CAPTION1_LEFT_SPIN)->GetValue(), 150);
                    // The trailing line break must come back too; text trimmed on the way would
                    // fail the comparison below.
                    DialogControl<wxTextCtrl>(c, ID_CAPTION1_TEXTCTRL)->SetValue("First\nSecond\n");
                    DialogControl<wxCheckBox>(c, ID_CAPTION1_CENTER_CHECKBOX)->SetValue(true);
                    // Both captions get 250 as left offset, so the differing results, 200 and 100,
                    // come from their separate ranges.
                    DialogControl<wxSpinCtrl>(c, ID_CAPTION1_LEFT_SPIN)->SetValue(250);
                    DialogControl<wxSpinCtrl>(c, ID_CAPTION1_TOP_SPIN)->SetValue(180);
                    DialogControl<wxSpinCtrl>(c, ID_CAPTION2_LEFT_SPIN)->SetValue(250);
                    DialogControl<wxSpinCtrl>(c, ID_CAPTION2_TOP_SPIN)->SetValue(40);
                    // SetUp turned caption 2 on, so this is a real change.
                    DialogControl<wxCheckBox>(c, ID_CAPTION2_ENABLE_CHECKBOX)->SetValue(false);
                    ClickButton(c, ID_CAPTION2_COLOUR_BUTTON);
                    EXPECT_EQ(DialogControl<wxStaticText>(c, ID_CAPTION2_COLOUR_SWATCH)->GetBackgroundColour(),
                              wxColour(0, 0, 250));
                },
                DialogEnd::Ok);
            EXPECT_TRUE(captions.Ok()) << captions.failure;
            // Opened again in the same run: the values just accepted, and a
            // Cancel there keeps them.
            captions = RunCaptions(
                d,
                [](wxDialog& c) {
                    // This text can come just from the settings dialog's copy, as the window still
                    // holds the old one.
                    EXPECT_EQ(DialogControl<wxTextCtrl>(c, ID_CAPTION1_TEXTCTRL)->GetValue(), "First\nSecond\n");
                    DialogControl<wxTextCtrl>(c, ID_CAPTION1_TEXTCTRL)->SetValue("Dropped");
                },
                DialogEnd::Cancel);
            EXPECT_TRUE(captions.Ok()) << captions.failure;
            // Nothing reaches the main window before the settings' OK.
            EXPECT_EQ(m_window->m_photobooth.caption1.text, "Line one\nLine two");
        },
        DialogEnd::Ok);
    ASSERT_TRUE(run.Ok()) << run.failure;
    const PhotoboothSettings& p = m_window->m_photobooth;
    EXPECT_EQ(p.caption1.text, "First\nSecond\n");
    EXPECT_TRUE(p.caption1.center);
    EXPECT_EQ(p.caption1.leftOffset, 200) << "caption 1 goes up to 200 mm";
    EXPECT_EQ(p.caption1.topOffset, 180);
    EXPECT_EQ(p.caption2.leftOffset, 100) << "caption 2 only up to 100 mm";
    EXPECT_EQ(p.caption2.topOffset, 40);
    EXPECT_FALSE(p.caption2.enable);
    EXPECT_EQ(p.caption2.colour, wxColour(0, 0, 250));
    // The button clicked was caption 2's, so caption 1 keeps its red.
    EXPECT_EQ(p.caption1.colour, wxColour(200, 0, 0));
}

// Real Return and Escape typed to the captions dialog as it opens over the
// settings dialog, and to the settings dialog once it is back on top:
// Return is OK, Escape is Cancel, in each of the two.
TEST_F(PhotoboothDialogsTest, RealReturnAndEscapeInBothDialogs)
{
    // A real key press goes to whatever has the focus, and the focus may arrive some time after
    // activation, hence the wait. A failed ASSERT leaves this lambda but not the test.
    const auto focusInside = [](wxDialog& dialog) {
        ASSERT_TRUE(ActivateWindow(dialog));
        EXPECT_TRUE(WaitUntil([&] { return FocusIsInside(dialog); }));
    };
    for (const DialogEnd end : {DialogEnd::ReturnKey, DialogEnd::EscapeKey})
    {
        // Both dialogs are ended with the same key, so one expected code serves for the inner and
        // the outer run.
        const int expected = end == DialogEnd::ReturnKey ? wxID_OK : wxID_CANCEL;
        const DialogRun run = RunSettings(
            [&](wxDialog& d) {
                const DialogRun captions = RunCaptions(d, focusInside, end);
                EXPECT_TRUE(captions.Ok()) << captions.failure;
                EXPECT_EQ(captions.returnCode, expected);
                // Closing the captions dialog has to hand the focus back before the outer run
                // types its key, or the key would miss the settings dialog.
                focusInside(d);
            },
            end);
        ASSERT_TRUE(run.Ok()) << run.failure << int(end);
        EXPECT_EQ(run.returnCode, expected) << int(end);
    }
}
