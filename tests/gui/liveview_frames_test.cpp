// The live-view window's frame loop on the stand-in: frames fetched on the
// timer's ticks and drawn into the panes, the gate that keeps frames away
// during shots and downloads, and frames that cannot be used.
#include "gui/liveview_fixture.h"

#include "liveview/FocusStackingDialog.h"

#include <wx/fileconf.h>

#include <functional>

namespace {

// Whether any pixel of the bitmap has exactly this colour.
bool HasColour(const wxBitmap* bitmap, const wxColour& colour)
{
    // A null bitmap counts as not having the colour, so a caller that expects false also passes
    // when nothing was drawn at all; check the pointer separately where that matters.
    if (!bitmap)
        return false;
    // wxImage keeps its pixels as packed RGB without row padding, and alpha in a separate array,
    // so stepping three bytes at a time walks the whole picture. The match is exact: a colour
    // blended by scaling or smoothing is not found.
    const wxImage image = bitmap->ConvertToImage();
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        if (p[0] == colour.Red() && p[1] == colour.Green() && p[2] == colour.Blue())
            return true;
    return false;
}

}  // namespace

TEST_F(LiveViewTest, AFrameFillsThePictureAndDrawsHistogramAndNavigator)
{
    StartLiveView();
    ASSERT_TRUE(TickUntilFrameServed());
    const wxBitmap* picture = m_evf->m_picture->m_bitmap;
    ASSERT_NE(picture, nullptr);
    const wxSize pane = m_evf->m_picture->GetClientSize();
    // Fitted to the pane with the frame's 1024 x 680 aspect.
    EXPECT_TRUE(picture->GetWidth() == pane.GetWidth() || picture->GetHeight() == pane.GetHeight())
        << picture->GetWidth() << "x" << picture->GetHeight() << " in " << pane.GetWidth() << "x" << pane.GetHeight();
    EXPECT_LE(picture->GetWidth(), pane.GetWidth());
    // The fitted size is in whole pixels, so the ratio can only come close to 1.506: a picture 300
    // wide would be 199 high, which gives 1.508.
    EXPECT_NEAR(double(picture->GetWidth()) / picture->GetHeight(), 1024.0 / 680.0, 0.02);
    EXPECT_EQ(m_evf->GetTitle(), "Live view");
    // 5616 to 3744 is exactly 1.5, while the frame is 1.506, so the sensor size cannot be a scaled
    // copy of the frame's own size.
    EXPECT_EQ(m_evf->m_sensorWidth, 5616);
    EXPECT_EQ(m_evf->m_sensorHeight, 3744);
    ASSERT_NE(m_evf->m_navigator->m_bitmap, nullptr);
    EXPECT_EQ(m_evf->m_navigator->m_bitmap->GetSize(), wxSize(100, 100));
    EXPECT_TRUE(m_evf->m_liveHistogram->IsShown());
    ASSERT_NE(m_evf->m_liveHistogram->m_bitmap, nullptr);
    EXPECT_TRUE(HasColour(m_evf->m_liveHistogram->m_bitmap, wxColour(0, 168, 185)));

    // The next frame is a new picture; the histogram's bitmap is reused.
    const wxBitmap* histogram = m_evf->m_liveHistogram->m_bitmap;
    ASSERT_TRUE(TickUntilFrameServed());
    // The old pointer is compared but must not be dereferenced after the second frame. The
    // comparison also needs the new bitmap to be allocated before the old one is freed, or the
    // same address could come back.
    EXPECT_NE(m_evf->m_picture->m_bitmap, picture);
    EXPECT_EQ(m_evf->m_liveHistogram->m_bitmap, histogram);
}

TEST_F(LiveViewTest, TheMagnifiedViewShowsNoGridFrameOrHistogram)
{
    StartLiveView();
    // Set after live view has started, so the grid has to be picked up from the main window when a
    // frame is drawn.
    m_window->m_displayGrid = true;
    m_window->m_gridColour = wxColour(255, 0, 255);
    ASSERT_TRUE(TickUntilFrameServed());
    // This gives the check after zooming its meaning: a grid that was missing from the start would
    // pass that one too.
    EXPECT_TRUE(HasColour(m_evf->m_picture->m_bitmap, wxColour(255, 0, 255)));

    SetCheckBox(m_evf->m_zoomCheckBox, true);
    // StartLiveView cleared the call log, so the single entry also shows that the frame before it
    // set none of the logged live-view properties.
    EXPECT_EQ(CameraTraffic(), (std::vector<std::string>{"set 0x507 5"}));
    ASSERT_TRUE(TickUntilFrameServed());
    EXPECT_EQ(m_evf->GetTitle(), "Live view: Zoomed");
    EXPECT_TRUE(m_evf->m_zoomed);
    EXPECT_TRUE(m_evf->m_zoomCheckBox->GetValue());
    EXPECT_FALSE(HasColour(m_evf->m_picture->m_bitmap, wxColour(255, 0, 255)));
    EXPECT_FALSE(m_evf->m_liveHistogram->IsShown());
    EXPECT_FALSE(m_evf->m_histogramCheckBox->IsEnabled());

    // Set back on the body itself: the box follows the camera.
    ASSERT_TRUE(sdksim::SetValue(m_body, kEdsPropID_Evf_Zoom, 1));
    ASSERT_TRUE(TickUntilFrameServed());
    EXPECT_EQ(m_evf->GetTitle(), "Live view");
    EXPECT_FALSE(m_evf->m_zoomCheckBox->GetValue());
    EXPECT_TRUE(m_evf->m_histogramCheckBox->IsEnabled());
    // Nothing here ticks the histogram box again, so its return depends on the zoom having left
    // the user's choice as it was.
    EXPECT_TRUE(m_evf->m_liveHistogram->IsShown());
}

TEST_F(LiveViewTest, TheStoredCurveAndControlSettingsDecideTheLiveHistogram)
{
    StartLiveView();
    // One window runs through the rows in order, so each row starts from the state the row before
    // left. Row two takes away just the red curve and the histogram stays; rows three and four
    // hide it, by the controls setting and by the box. The last row repeats the first to show that
    // hiding can be undone.
    const struct
    {
        bool showControls;
        bool red;
        bool histogramBox;
        bool shown;
    } cases[] = {
        {true, true, true, true},
        {true, false, true, true},
        {false, true, true, false},
        {true, true, false, false},
        {true, true, true, true},   // and back again
    };
    for (const auto& c : cases)
    {
        // Written before the check-box event and the frame, so that both see the new values.
        CEvfDialog::ms_showControls = c.showControls;
        CEvfDialog::ms_evfRed = c.red;
        SetCheckBox(m_evf->m_histogramCheckBox, c.histogramBox);
        ASSERT_TRUE(TickUntilFrameServed());
        EXPECT_EQ(m_evf->m_liveHistogram->IsShown(), c.shown) << c.showControls << c.red << c.histogramBox;
        if (c.shown)
        {
            // The histogram's bitmap is reused from frame to frame, so the check has to hold both
            // ways: in row two a red curve left over from row one would be found here.
            EXPECT_EQ(HasColour(m_evf->m_liveHistogram->m_bitmap, wxColour(255, 0, 0)), c.red) << c.red;
        }
        // The navigator is drawn whatever the histogram does.
        EXPECT_NE(m_evf->m_navigator->m_bitmap, nullptr);
    }
}

TEST_F(LiveViewTest, NoFrameIsAskedForDuringAShotADownloadOrWithoutCamera)
{
    // Each entry closes one gate with true and opens it again with false. The lambdas read
    // m_window and m_evf when they are called, which is why the table can be built before
    // StartLiveView has set them.
    const struct
    {
        const char* what;
        std::function<void(bool)> hold;
    } gates[] = {
        {"shot", [this](bool on) { m_window->m_shotInProgress = on; }},
        {"download", [this](bool on) { m_window->m_cameraObject->Downloading(on); }},
        {"no camera", [this](bool on) { m_evf->m_mainWindow = on ? nullptr : m_window; }},
    };
    StartLiveView();
    for (const auto& gate : gates)
    {
        gate.hold(true);
        sdksim::ClearCalls();
        Tick();
        Tick();
        EXPECT_EQ(sdksim::CountCalls("EdsDownloadEvfImage"), 0u) << gate.what;
        gate.hold(false);
        Tick();
        // The log still covers the two held ticks, so the count is 0 + 0 + 1. Ticks missed behind
        // the gate are not made up for afterwards.
        EXPECT_EQ(sdksim::CountCalls("EdsDownloadEvfImage"), 1u) << gate.what;
    }
}

TEST_F(LiveViewTest, AnUnusableFrameKeepsThePictureAndDoesNotAdvanceTheSeries)
{
    // The first spoiler makes the fetch itself fail; the other three let it succeed and spoil the
    // bytes it delivers, so the failure comes later, at decoding.
    const struct
    {
        const char* what;
        std::function<void()> spoil;
    } spoilers[] = {
        {"fetch refused", [] { sdksim::FailCall("EdsDownloadEvfImage", kEdsErr_DeviceBusy); }},
        {"truncated", [] {
             // The first quarter of the real JPEG keeps its valid start, so a check of the opening
             // bytes alone would accept it.
             sdksim::SetFrameMaker([](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>& jpeg) {
                 return std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 4));
             });
         }},
        {"not a JPEG", [] {
             sdksim::SetFrameMaker([](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>&) {
                 return std::vector<uint8_t>(4000, 0x5A);
             });
         }},
        {"empty", [] {
             sdksim::SetFrameMaker(
                 [](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>&) { return std::vector<uint8_t>(); });
         }},
    };
    StartLiveView();
    // There must be a good picture to keep; otherwise the loop would just compare null with null.
    ASSERT_TRUE(TickUntilFrameServed());
    // Built by hand instead of through the menu, so no modal run starts and the test keeps control
    // of the ticks.
    FocusStackingDialog series;
    series.m_evfDialog = m_evf;
    series.m_numShots = 3;
    series.Create(m_evf, ID_FOCUS_STACKING_DIALOG, "Focus Stacking", wxDefaultPosition, wxSize(400, 300));
    m_evf->m_focusStackingDialog = &series;
    // Starting a series of 3 counts the first shot as begun, which leaves 2. A frame accepted as
    // good could move the series on and lower that number.
    series.m_series.Start(3);
    for (const auto& spoiler : spoilers)
    {
        const wxBitmap* picture = m_evf->m_picture->m_bitmap;
        spoiler.spoil();
        // The fault has to last for all six ticks, since a single good frame among them would
        // replace the picture.
        for (int i = 0; i < 6; ++i)
            Tick();
        EXPECT_EQ(m_evf->m_picture->m_bitmap, picture) << spoiler.what;
        EXPECT_EQ(series.m_series.ShotsRemaining(), 2) << spoiler.what;
        // Both kinds of spoiler are undone here, the failing call and the altered bytes, so that
        // none carries over and hides what the next row tests.
        sdksim::ClearFaults();
        sdksim::SetFrameMaker(nullptr);
    }
    // The series dialog lives on this test's stack and is gone before TearDown closes the live
    // view, so the pointer to it must be cleared first.
    m_evf->m_focusStackingDialog = nullptr;
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(LiveViewTest, AFailedReadKeepsThePreviousFramesValue)
{
    StartLiveView();
    EdsPoint position = {1000, 600};
    ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_Evf_ZoomPosition,
                                 std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&position),
                                                      reinterpret_cast<uint8_t*>(&position) + 8)));
    ASSERT_TRUE(TickUntilFrameServed());
    EXPECT_EQ(m_evf->m_zoomPosition, wxPoint(1000, 600));

    // The body really changes to zoom 5 and a new position before the reads are made to fail. A
    // read that got through would therefore show up as a zoomed view at 2000, 1500.
    ASSERT_TRUE(sdksim::SetValue(m_body, kEdsPropID_Evf_Zoom, 5));
    position = {2000, 1500};
    ASSERT_TRUE(sdksim::SetBytes(m_body, kEdsPropID_Evf_ZoomPosition,
                                 std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&position),
                                                      reinterpret_cast<uint8_t*>(&position) + 8)));
    sdksim::FailRead(kEdsPropID_Evf_Zoom);
    sdksim::FailRead(kEdsPropID_Evf_ZoomPosition);
    // The frame is still served: a failed property read costs the new value, not the picture.
    ASSERT_TRUE(TickUntilFrameServed());
    EXPECT_FALSE(m_evf->m_zoomed);
    EXPECT_EQ(m_evf->GetTitle(), "Live view");
    EXPECT_EQ(m_evf->m_zoomPosition, wxPoint(1000, 600));
}

TEST_F(LiveViewTest, AStoredIntervalBelowFiftyPollsAtFiftyAndIsSavedSo)
{
    {
        // The block ends the file object's life, which writes the entry to disk before the window
        // opens and loads its preferences.
        wxFileConfig file("Varlen for Mac", "", wxFileConfig::GetLocalFileName("Varlen for Mac"), "",
                          wxCONFIG_USE_LOCAL_FILE);
        file.Write("EvfIntervalInMS", 20);
    }
    // StartLiveView would stop the timer, and this test needs it running.
    OpenOn(kFiveDMarkII);
    Command(ID_MENU_LIVE_VIEW);
    EXPECT_TRUE(m_window->m_evfDlg->m_timer.IsRunning());
    EXPECT_EQ(m_window->m_evfDlg->m_timer.GetInterval(), 50);
    m_window->m_evfDlg->Close(false);
    // Deleted directly because Close would put the deletion off to a later event loop, while the
    // file is read just below. The pointer is then cleared to keep TearDown away from the dead
    // window.
    delete m_window;   // the destructor writes the preferences
    m_window = nullptr;
    wxFileConfig written("Varlen for Mac", "", wxFileConfig::GetLocalFileName("Varlen for Mac"), "",
                         wxCONFIG_USE_LOCAL_FILE);
    // The default of 0 makes a missing entry fail as well.
    EXPECT_EQ(written.ReadLong("EvfIntervalInMS", 0), 50);
}

TEST_F(LiveViewTest, TheOneDMarkThreeHasNoLiveHistogram)
{
    StartLiveView("Canon EOS-1D Mark III");
    // On this body the box is hidden altogether, whereas zooming merely disables it.
    EXPECT_FALSE(m_evf->m_histogramCheckBox->IsShown());
    ASSERT_TRUE(TickUntilFrameServed());
    EXPECT_FALSE(m_evf->m_liveHistogram->IsShown());
    EXPECT_NE(m_evf->m_picture->m_bitmap, nullptr);
}

TEST_F(LiveViewTest, TheMenuItemIsMarkedWhileTheWindowRuns)
{
    OpenOn(kFiveDMarkII);
    wxUpdateUIEvent update(ID_MENU_LIVE_VIEW);
    m_window->OnMenuLiveViewUpdate(update);
    EXPECT_TRUE(update.GetEnabled());
    EXPECT_FALSE(update.GetChecked());
    Command(ID_MENU_LIVE_VIEW);
    // A fresh event, because the first one keeps whatever the handler stored in it.
    wxUpdateUIEvent running(ID_MENU_LIVE_VIEW);
    m_window->OnMenuLiveViewUpdate(running);
    EXPECT_TRUE(running.GetChecked());
    m_window->m_evfDlg->Close(false);
}

TEST_F(LiveViewTest, TheMenuCommandDoesNothingForABodyWithoutLiveView)
{
    OpenOn("Canon EOS 30D");
    wxUpdateUIEvent update(ID_MENU_LIVE_VIEW);
    m_window->OnMenuLiveViewUpdate(update);
    EXPECT_FALSE(update.GetEnabled());
    // Sent in spite of the disabled item, so the command has to refuse by itself.
    Command(ID_MENU_LIVE_VIEW);
    EXPECT_FALSE(m_window->m_evfDlg->m_running);
    EXPECT_FALSE(m_window->m_evfDlg->IsShown());
}

TEST_F(LiveViewTest, ShowsAndClosesLeaveNoStreamOrImageReferenceBehind)
{
    StartLiveView();
    // Each round begins and ends with live view running and its timer stopped, so a reference left
    // by one round is still there to be found in the next.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(TickUntilFrameServed()) << round;
        m_evf->ShowEvf();   // shown again while running: a new stream
        m_evf->m_timer.Stop();
        ASSERT_TRUE(TickUntilFrameServed()) << round;
        m_evf->Close(false);
        // The camera is still connected here, so other objects may rightly be alive; just streams
        // and images must be gone.
        for (const sdksim::LiveObject& object : sdksim::LiveObjects())
            EXPECT_TRUE(object.kind != sdksim::ObjectKind::Stream && object.kind != sdksim::ObjectKind::EvfImage)
                << object.description;
        m_evf->ShowEvf();
        m_evf->m_timer.Stop();
    }
    // Left running at exit: the window's destructor lets go of the stream.
    CloseWindow();
    // With the window closed nothing may remain, of whatever kind. The two counts after it catch
    // the opposite mistake, letting go once too often.
    EXPECT_TRUE(sdksim::LeaksAtTerminate().empty());
    EXPECT_TRUE(sdksim::LiveObjects().empty());
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
    EXPECT_EQ(sdksim::UsesAfterRelease(), 0);
}
