// The Image Settings dialog on the real main window and simulated bodies:
// panel clicks written to the camera's white-balance shift and read back,
// the colour space with its read-back, the no-camera case, the preview
// shot, and one click made with the real mouse.
#include "gui/dialog_driver.h"
#include "gui/shot_workflow_fixture.h"

#include "dialogs/ImageSettingsDlg.h"

#include <wx/choice.h>
#include <wx/uiaction.h>

#include <cstring>

namespace {

// The body in the colour-space test that does not keep Adobe RGB when it is written.
constexpr const char* kThreeHundredD = "Canon EOS 300D DIGITAL";

// Opens the dialog from the main window's menu and runs a test's steps while it is up. The panel
// positions in these tests follow one rule: no shift is at (105, 105) and one step is 11 pixels,
// amber to the right and green upwards. Amber 3, magenta 2 is thus 105 + 33 = 138 across and 105 +
// 22 = 127 down.
class ImageSettingsDialogTest : public ShotWorkflowTest
{
protected:
    // Returns null after recording the failure, so the caller has to check before using the
    // dialog.
    static CImageSettingsDlg* AsImageSettings(wxDialog& dialog)
    {
        auto* settings = dynamic_cast<CImageSettingsDlg*>(&dialog);
        if (!settings)
            ADD_FAILURE() << "not the image settings dialog";
        return settings;
    }

    DialogRun RunFromMenu(const std::function<void(CImageSettingsDlg&)>& steps, DialogEnd end = DialogEnd::Cancel)
    {
        return RunMenuDialog(
            m_boxes, *m_window, ID_IMAGE_SETTINGS_MENU,
            [&](wxDialog& dialog) {
                CImageSettingsDlg* settings = AsImageSettings(dialog);
                // A failed ASSERT leaves only this lambda, and one inside `steps` leaves only
                // `steps`. The dialog is still ended as `end` says, and the test goes on after the
                // run.
                ASSERT_NE(settings, nullptr);
                steps(*settings);
            },
            end);
    }

    // A left-button press as `window` reports it, at `position` in its own
    // client coordinates.
    static void PressAt(wxWindow& window, const wxPoint& position)
    {
        // The handlers run inside ProcessEvent, so the camera calls and the label can be checked
        // as soon as this returns. No pointer is moved; the last test does that.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(position);
        press.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(press);
    }

    // The property is two 32-bit integers in 8 bytes, amber/blue first. Amber and green are
    // positive, blue and magenta negative.
    void SetBodyShift(int32_t amberBlue, int32_t greenMagenta)
    {
        int32_t shift[2] = {amberBlue, greenMagenta};
        std::vector<uint8_t> bytes(8);
        std::memcpy(bytes.data(), shift, 8);
        ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_WhiteBalanceShift, bytes));
    }

    // A property that is not 8 bytes long comes back as 0, 0, the same as no shift.
    std::vector<int32_t> BodyShift() const
    {
        const std::vector<uint8_t> bytes = sdksim::Bytes(m_body, kEdsPropID_WhiteBalanceShift);
        std::vector<int32_t> shift(2, 0);
        if (bytes.size() == 8)
            std::memcpy(shift.data(), bytes.data(), 8);
        return shift;
    }

    // Both counts run from the last ClearCalls, and refused writes are counted as well.
    static size_t ShiftWrites() { return sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_WhiteBalanceShift}); }
    static size_t ShiftReads() { return sdksim::CountCalls("EdsGetPropertyData", {kEdsPropID_WhiteBalanceShift}); }

    // Marker and crosshair are drawn in pure white, so any other value means that neither is at
    // this pixel.
    static bool IsWhite(const wxImage& image, const wxPoint& pixel)
    {
        return image.GetRed(pixel.x, pixel.y) == 255 && image.GetGreen(pixel.x, pixel.y) == 255 &&
               image.GetBlue(pixel.x, pixel.y) == 255;
    }
};

TEST_F(ImageSettingsDialogTest, PanelPixelsWriteTheirShiftTwiceAndReadItOnce)
{
    OpenOn(kFiveDMarkII);
    // Positions between ticks are covered too: x = 110 is 5 pixels from the centre, less than half
    // a step, and stays at 0. The value stops at 9 either way, so x = 208, 103 pixels out, still
    // gives 9.
    const struct { int x; int y; int32_t amberBlue; int32_t greenMagenta; const char* label; } cases[] = {
        {111, 105, 1, 0, "WB Shift: amber+1"},
        {105, 105, 0, 0, "WB Shift: none"},
        {110, 105, 0, 0, "WB Shift: none"},
        {105, 94, 0, 1, "WB Shift: green+1"},
        {105, 116, 0, -1, "WB Shift: magenta+1"},
        {204, 6, 9, 9, "WB Shift: amber+9, green+9"},
        {6, 204, -9, -9, "WB Shift: blue+9, magenta+9"},
        {0, 0, -9, 9, "WB Shift: blue+9, green+9"},        // one step past the last tick
        {208, 208, 9, -9, "WB Shift: amber+9, magenta+9"},
        {138, 127, 3, -2, "WB Shift: amber+3, magenta+2"},
    };
    const DialogRun run = RunFromMenu([&](CImageSettingsDlg& dialog) {
        // All the positions in the table assume this size, so there is no point in going on with
        // another.
        ASSERT_EQ(dialog.m_wbShiftPanel->GetClientSize(), wxSize(209, 209));
        for (const auto& c : cases)
        {
            // Cleared for each click, so that two writes and one read are the cost of a single
            // click.
            sdksim::ClearCalls();
            PressAt(*dialog.m_wbShiftPanel, wxPoint(c.x, c.y));
            EXPECT_EQ(ShiftWrites(), 2u) << c.x << ", " << c.y;
            EXPECT_EQ(ShiftReads(), 1u) << c.x << ", " << c.y;
            for (const sdksim::LoggedCall& call : sdksim::CallsTo("EdsSetPropertyData", {kEdsPropID_WhiteBalanceShift}))
                EXPECT_EQ(call.result, kEdsErr_OK) << call.Text();
            // The camera's value, the label and the dialog's own fields must agree after the
            // read-back.
            EXPECT_EQ(BodyShift(), (std::vector<int32_t>{c.amberBlue, c.greenMagenta})) << c.x << ", " << c.y;
            EXPECT_EQ(dialog.m_wbShiftLabel->GetLabel(), c.label) << c.x << ", " << c.y;
            EXPECT_EQ(dialog.m_wbShiftAB, c.amberBlue);
            EXPECT_EQ(dialog.m_wbShiftGM, c.greenMagenta);
        }
    });
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(run.title, "Image Settings");
}

TEST_F(ImageSettingsDialogTest, ClickPositionsAreTakenInThePanelsCoordinates)
{
    OpenOn(kFiveDMarkII);
    const DialogRun run = RunFromMenu([&](CImageSettingsDlg& dialog) {
        // Over the panel as the dialog's background reports it.
        const wxPoint panelOrigin = dialog.m_wbShiftPanel->GetPosition();
        sdksim::ClearCalls();
        // The same place as (111, 116) in the panel: one step right and one down, amber 1 and
        // magenta 1. The offset of the panel inside the dialog has to be taken off first.
        PressAt(dialog, panelOrigin + wxPoint(111, 116));
        EXPECT_EQ(ShiftWrites(), 2u);
        EXPECT_EQ(BodyShift(), (std::vector<int32_t>{1, -1}));

        // Beside the panel: nothing is sent, nothing read.
        sdksim::ClearCalls();
        PressAt(dialog, wxPoint(1, 1));
        // Just outside on two sides: one pixel left of the panel, and row 209, the first below its
        // rows 0 to 208.
        PressAt(dialog, panelOrigin + wxPoint(-1, 50));
        PressAt(dialog, panelOrigin + wxPoint(50, 209));
        // The whole log is empty, so a click beside the panel causes no camera call of any kind,
        // and the label keeps the earlier shift.
        EXPECT_TRUE(sdksim::Calls().empty());
        EXPECT_EQ(dialog.m_wbShiftLabel->GetLabel(), "WB Shift: amber+1, magenta+1");
    });
    EXPECT_TRUE(run.Ok()) << run.failure;
}

TEST_F(ImageSettingsDialogTest, RefusedShiftKeepsMarkerAndLabel)
{
    OpenOn(kFiveDMarkII, [&] { SetBodyShift(2, -3); });
    const DialogRun run = RunFromMenu([&](CImageSettingsDlg& dialog) {
        EXPECT_EQ(dialog.m_wbShiftLabel->GetLabel(), "WB Shift: amber+2, magenta+3");
        // Amber 2 is 22 pixels right of the centre, and magenta 3 is 33 pixels below it.
        const wxPoint marker(105 + 22, 105 + 33);
        const wxPoint asked(116, 105);
        // Makes sure that the marker starts where it is expected; otherwise finding it there later
        // would prove nothing.
        ASSERT_TRUE(IsWhite(dialog.m_displayBitmap->ConvertToImage(), marker));

        sdksim::RefuseWrite(kEdsPropID_WhiteBalanceShift);
        sdksim::ClearCalls();
        PressAt(*dialog.m_wbShiftPanel, asked);
        // Both writes are still tried and the value is still read once. That read returns the old
        // shift, which is why marker and label stay as they were.
        EXPECT_EQ(ShiftWrites(), 2u);
        EXPECT_EQ(ShiftReads(), 1u);
        EXPECT_EQ(BodyShift(), (std::vector<int32_t>{2, -3}));
        EXPECT_EQ(dialog.m_wbShiftLabel->GetLabel(), "WB Shift: amber+2, magenta+3");
        const wxImage shown = dialog.m_displayBitmap->ConvertToImage();
        EXPECT_TRUE(IsWhite(shown, marker));
        // The place clicked must not be marked: what is drawn is what the camera holds, not what
        // was asked for.
        EXPECT_FALSE(IsWhite(shown, asked));
        sdksim::ClearFaults();
    });
    EXPECT_TRUE(run.Ok()) << run.failure;
}

TEST_F(ImageSettingsDialogTest, CrosshairFollowsThePointerOverThePanelOnly)
{
    OpenOn(kFiveDMarkII, [&] { SetBodyShift(-2, 1); });
    const DialogRun run = RunFromMenu([&](CImageSettingsDlg& dialog) {
        // Blue 2 and green 1: 105 - 22 = 83 across and 105 - 11 = 94 down.
        const wxPoint marker(105 - 22, 105 - 11);
        const auto moveOver = [](wxWindow& window, const wxPoint& position) {
            wxMouseEvent motion(wxEVT_MOTION);
            motion.SetPosition(position);
            motion.SetEventObject(&window);
            window.GetEventHandler()->ProcessEvent(motion);
        };
        // Two pixels right of the amber 1 tick: the crosshair sits on the tick.
        moveOver(*dialog.m_wbShiftPanel, wxPoint(118, 60));
        wxImage shown = dialog.m_displayBitmap->ConvertToImage();
        // Read at y = 30, away from the pointer, so it is the vertical line that is found. It
        // stands at 105 + 11 = 116, not under the pointer at 118.
        EXPECT_TRUE(IsWhite(shown, wxPoint(116, 30)));
        EXPECT_FALSE(IsWhite(shown, wxPoint(118, 30)));
        // The horizontal line also sits on a tick: y = 60 is 45 pixels above the centre, nearest
        // to step 4, and 105 - 44 = 61.
        EXPECT_TRUE(IsWhite(shown, wxPoint(30, 61)));
        EXPECT_TRUE(IsWhite(shown, marker));

        // Onto the dialog's background: the crosshair goes, the marker stays.
        moveOver(dialog, wxPoint(1, 1));
        shown = dialog.m_displayBitmap->ConvertToImage();
        EXPECT_FALSE(IsWhite(shown, wxPoint(116, 30)));
        EXPECT_FALSE(IsWhite(shown, wxPoint(30, 61)));
        EXPECT_TRUE(IsWhite(shown, marker));
    });
    EXPECT_TRUE(run.Ok()) << run.failure;
}

TEST_F(ImageSettingsDialogTest, ColourSpaceShowsWhatTheCameraHolds)
{
    // The list's entries 0 and 1 stand for the camera's codes 1 (sRGB) and 2 (Adobe RGB), so the
    // code written is the picked entry plus one.
    const struct { const char* body; uint32_t onBody; int selectedAtOpen; int picked; uint32_t written; int selectedAfter; } cases[] = {
        {kFiveDMarkII, 1, 0, 1, 2, 1},    // Adobe RGB taken
        {kFiveDMarkII, 2, 1, 0, 1, 0},    // sRGB taken
        {kFiveDMarkII, 3, 0, 1, 2, 1},    // neither code reads as sRGB
        {kThreeHundredD, 1, 0, 1, 2, 0},  // the 300D has sRGB only
    };
    for (const auto& c : cases)
    {
        // Each case needs its own body and starting value, so nothing of the one before may
        // remain.
        ResetCamera();
        OpenOn(c.body, [&] { sdksim::SetValue(c.body, kEdsPropID_ColorSpace, c.onBody); });
        const DialogRun run = RunFromMenu([&](CImageSettingsDlg& dialog) {
            EXPECT_EQ(dialog.m_colorSpaceChoice->GetSelection(), c.selectedAtOpen) << c.body << " " << c.onBody;
            sdksim::ClearCalls();
            // SetSelection changes the list without sending an event, so the event that a user's
            // pick would cause is built and sent by hand.
            dialog.m_colorSpaceChoice->SetSelection(c.picked);
            wxCommandEvent picked(wxEVT_CHOICE, CImageSettingsDlg::ID_COLORSPACE_CHOICE);
            picked.SetEventObject(dialog.m_colorSpaceChoice);
            picked.SetInt(c.picked);
            dialog.m_colorSpaceChoice->GetEventHandler()->ProcessEvent(picked);
            EXPECT_EQ(WritesOf(kEdsPropID_ColorSpace), std::vector<uint32_t>{c.written}) << c.body;
            EXPECT_EQ(sdksim::CountCalls("EdsGetPropertyData", {kEdsPropID_ColorSpace}), 1u) << c.body;
            // The selection comes from the read-back. On the 300D code 2 is written, but the list
            // falls back to entry 0.
            EXPECT_EQ(dialog.m_colorSpaceChoice->GetSelection(), c.selectedAfter) << c.body << " " << c.onBody;
            EXPECT_EQ(dialog.m_colorSpace, c.selectedAfter);
        });
        EXPECT_TRUE(run.Ok()) << run.failure;
    }
}

TEST_F(ImageSettingsDialogTest, WithoutACameraNothingIsSent)
{
    Open();
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    m_boxes.Clear();
    // Cleared before the dialog opens, so the empty log at the end covers opening, every step and
    // closing.
    sdksim::ClearCalls();
    const DialogRun run = RunDialog(
        m_boxes,
        [&] {
            // The menu handler is called directly, and the dialog is ended by its close box and
            // not by Cancel.
            wxCommandEvent command(wxEVT_MENU, ID_IMAGE_SETTINGS_MENU);
            m_window->OnImageSettingsMenuClick(command);
        },
        [&](wxDialog& shown) {
            CImageSettingsDlg* dialog = AsImageSettings(shown);
            ASSERT_NE(dialog, nullptr);
            // Without a camera there is no colour space to show, so no entry is selected. The
            // shift counts as 0, 0, which puts the white marker in the centre.
            EXPECT_EQ(dialog->m_colorSpaceChoice->GetSelection(), wxNOT_FOUND);
            EXPECT_EQ(dialog->m_wbShiftLabel->GetLabel(), "WB Shift: none");
            ASSERT_NE(dialog->m_displayBitmap, nullptr);
            EXPECT_TRUE(IsWhite(dialog->m_displayBitmap->ConvertToImage(), wxPoint(105, 105)));

            PressAt(*dialog->m_wbShiftPanel, wxPoint(111, 105));
            EXPECT_EQ(dialog->m_wbShiftLabel->GetLabel(), "WB Shift: none");
            dialog->m_colorSpaceChoice->SetSelection(1);
            wxCommandEvent picked(wxEVT_CHOICE, CImageSettingsDlg::ID_COLORSPACE_CHOICE);
            dialog->OnColorspaceChoiceSelected(picked);
            // Nothing is read back, so the entry just picked stays selected.
            EXPECT_EQ(dialog->m_colorSpaceChoice->GetSelection(), 1);
            wxCommandEvent preview(wxEVT_BUTTON, CImageSettingsDlg::ID_IMG_SETTINGS_PREVIEW_BUTTON);
            dialog->OnImgSettingsPreviewButtonClick(preview);
            EXPECT_FALSE(m_window->m_shotInProgress);
        },
        DialogEnd::CloseBox);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_TRUE(sdksim::Calls().empty());
}

TEST_F(ImageSettingsDialogTest, PreviewIsTheDefaultButtonAndShowsItsShotInTheMainWindow)
{
    OpenOn(kFiveDMarkII);
    // Compared again at the end: the preview is shown in the main window but not added to its list
    // of images.
    const size_t listed = m_window->m_images.size();
    const DialogRun run = RunFromMenu([&](CImageSettingsDlg& dialog) {
        wxButton* preview = DialogControl<wxButton>(dialog, CImageSettingsDlg::ID_IMG_SETTINGS_PREVIEW_BUTTON);
        ASSERT_NE(preview, nullptr);
        // The default button is what Return presses.
        EXPECT_EQ(dialog.GetDefaultItem(), preview);
        ClickButton(dialog, CImageSettingsDlg::ID_IMG_SETTINGS_PREVIEW_BUTTON);
        EXPECT_TRUE(m_window->m_shotInProgress);
        EXPECT_TRUE(m_window->m_previewShot);
        // The shot has to end while the dialog is still up, and its end must not close the dialog,
        // as the next line checks.
        ASSERT_TRUE(WaitForShotEnd());
        EXPECT_TRUE(dialog.IsModal());
    });
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(ShotCommands(), 1u);
    // The picture's JPEG data and its bitmap are held by the main window, so they are still there
    // after the dialog has closed.
    EXPECT_NE(m_window->m_jpegData, nullptr);
    EXPECT_NE(m_window->m_viewBitmap, nullptr);
    EXPECT_EQ(m_window->m_images.size(), listed);
}

TEST_F(ImageSettingsDialogTest, RealMouseClickOnThePanelSetsTheShift)
{
    OpenOn(kFiveDMarkII);
    const DialogRun run = RunFromMenu([&](CImageSettingsDlg& dialog) {
        // The panel's screen position is needed for the mouse, so the window has to be on screen
        // before it is asked for.
        ASSERT_TRUE(WaitUntil([&] { return dialog.m_wbShiftPanel->IsShownOnScreen(); }));
        sdksim::ClearCalls();
        wxUIActionSimulator mouse;
        // Eleven pixels above the centre, which is green 1.
        mouse.MouseMove(dialog.m_wbShiftPanel->ClientToScreen(wxPoint(105, 94)));
        mouse.MouseClick();
        // A real click comes back through the event queue, unlike PressAt, so its effect must be
        // waited for. Waiting for the read as well as both writes lets the round trip finish
        // before the label is checked.
        EXPECT_TRUE(WaitUntil([&] { return ShiftWrites() == 2u && ShiftReads() == 1u; }));
        EXPECT_EQ(BodyShift(), (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(dialog.m_wbShiftLabel->GetLabel(), "WB Shift: green+1");
    });
    EXPECT_TRUE(run.Ok()) << run.failure;
}

}  // namespace
