// The photobooth sequence on the simulated camera: the full-screen mode's
// screens per tick, countdown texts, releases, holds, the page on disk, the
// launchers' refusals, and what ends a sequence.
#include "gui/photobooth_fixture.h"

#include "photobooth/PageCompositions.h"
#include "photobooth/PageComposer.h"

#include <wx/statusbr.h>

#include <algorithm>

namespace {

using Screens = std::vector<wxString>;

// Removing "processing.jpg" can leave two equal neighbours, so the copy is also thinned: ready,
// processing, ready comes back as a single ready, and taking, processing, ready as taking, ready.
// Record() has already merged repeats, but only those that were neighbours before the removal.
Screens WithoutProcessing(Screens screens)
{
    // Whether "processing" shows depends on the composer's speed against the hold.
    Screens kept;
    for (const wxString& s : screens)
        if (s != "processing.jpg" && (kept.empty() || kept.back() != s))
            kept.push_back(s);
    return kept;
}

}  // namespace

// Each case plays a two-shot sequence inside the modal window and compares the list that Record()
// gathered with the expected screens. The fixture lives through all the cases, so camera,
// preferences, screen list and clock are put back at the top of the loop.
TEST_F(PhotoboothTest, WholeSequencesInTheFullScreenMode)
{
    const struct {
        const char* name;
        int interval, preview;
        // An empty entry stands for a held shot: the window then has no screen image path, and
        // Screen() returns "" for it. No window at all would be recorded as "-".
        Screens screens;
        // The countdown text after the first tick, built from the msg pattern of OpenBooth():
        // image 1 of 2 with 3 seconds to go gives "1/2 in 3". With a one-second countdown the
        // taking screen comes at once and the text is empty.
        const char* firstText;
    } cases[] = {
        {"one-second countdown, no hold", 1, 0, {"ready.jpg", "taking.jpg", "ready.jpg"}, ""},
        {"three seconds, no hold", 3, 0,
         {"ready.jpg", "1.jpg", "taking.jpg", "2.jpg", "taking.jpg", "ready.jpg"}, "1/2 in 3"},
        {"two seconds, each shot held a second", 2, 1,
         {"ready.jpg", "1.jpg", "taking.jpg", "", "2.jpg", "taking.jpg", "", "ready.jpg"}, "1/2 in 2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reopen();
        m_screensShown.clear();
        // RunTicks() of the case before has moved the clock on, so it goes back to the start.
        m_now = kStart;
        OpenBooth();
        m_window->m_photobooth.interval = c.interval;
        m_window->m_photobooth.previewTime = c.preview;
        // Counted before the run, so that pages already in the prints folder do not enter into the
        // result; only the difference of one is checked.
        const size_t pagesBefore = Pages().size();
        wxString firstText;
        wxString firstStatus;
        const bool shown = RunBooth([&](CFullScreenDlg& window) {
            // The command goes through the window's event handler as a menu event, so the window's
            // own routing starts the sequence and not a direct call.
            wxCommandEvent f4(wxEVT_MENU, ID_PHOTOBOOTH_SHOT);
            window.GetEventHandler()->ProcessEvent(f4);
            EXPECT_EQ(m_window->m_photoboothShotsRemaining, 2);
            // One tick by hand with the clock still at the start: text and status must be read
            // before RunTicks() lets a second pass and the countdown changes them.
            Tick();
            Record();
            firstText = window.m_photoboothText;
            firstStatus = Status();
            // The ready screen alone does not mark the end, since it also shows before the first
            // shot. The run is over when both shots were released, the counter is back at -1 (no
            // sequence), no hold is left and the page is composed. The default limit of 400 ticks
            // is 40 seconds of the fixed clock.
            EXPECT_TRUE(RunTicks([&] {
                return ShotCommands() == 2 && m_window->m_photoboothShotsRemaining == -1 &&
                       m_window->m_photoboothHoldTicks == 0 && !m_window->m_composingPrint &&
                       Screen() == "ready.jpg";
            }));
            // A held shot fills the screen with the picture itself.
            if (c.preview > 0)
            {
                EXPECT_NE(window.m_previewBitmap, nullptr);
            }
        });
        ASSERT_TRUE(shown);
        EXPECT_EQ(WithoutProcessing(m_screensShown), c.screens);
        EXPECT_EQ(firstText, c.firstText);
        if (c.interval > 1)
        {
            EXPECT_EQ(firstStatus, wxString::Format("Taking photobooth photo 1 of 2 in %d secs", c.interval));
        }
        EXPECT_EQ(ShotCommands(), 2u);
        EXPECT_EQ(Pages().size(), pagesBefore + 1);
        EXPECT_EQ(m_window->m_fullScreenDlg, nullptr);
        EXPECT_FALSE(m_window->m_fullScreenUp);
        EXPECT_EQ(m_window->m_messageParent, m_window);
        // The recorder also notes the full-screen window itself, so an error box during the run
        // would show up here as a dialog of another class, with its message printed.
        for (const ModalRecorder::Shown& shown : m_boxes.Dialogs())
            EXPECT_EQ(shown.className, "CFullScreenDlg") << shown.message.utf8_string();
    }
}

// With one image to a page, a plain Release() without countdown or sequence is enough to get a
// page. An ASSERT in the lambda leaves only the lambda; RunBooth() still sends Escape afterwards,
// so the modal loop ends.
TEST_F(PhotoboothTest, OneShotPagesComposeEachPictureAtOnce)
{
    OpenBooth();
    m_window->m_photobooth.numberOfImages = 1;
    ASSERT_TRUE(RunBooth([&](CFullScreenDlg&) {
        Release();
        ASSERT_TRUE(WaitForShotEnd());
        EXPECT_TRUE(WaitUntil([&] { return !m_window->m_composingPrint && Pages().size() == 1; }));
        EXPECT_EQ(Screen(), "ready.jpg");
    }));
    EXPECT_EQ(Pages().size(), 1u);
}

// The image step is called directly with an empty path in place of a real arrival. The clock does
// not move, so the single tick only brings up the taking screen and the one-second countdown is
// still running when the step comes.
TEST_F(PhotoboothTest, ASequenceWithoutAListedPictureEndsOnTheReadyScreen)
{
    OpenBooth();
    m_window->m_photobooth.numberOfImages = 1;
    ASSERT_TRUE(RunBooth([&](CFullScreenDlg& window) {
        wxCommandEvent f4(wxEVT_MENU, ID_PHOTOBOOTH_SHOT);
        window.GetEventHandler()->ProcessEvent(f4);
        Tick();
        EXPECT_EQ(Screen(), "taking.jpg");
        // A picture that reached no folder arrives unlisted.
        m_window->PhotoboothImageStep(false, wxString());
        EXPECT_EQ(m_window->m_photoboothShotsRemaining, -1);
        EXPECT_FALSE(m_window->m_composingPrint);
        EXPECT_EQ(Screen(), "ready.jpg");
    }));
    EXPECT_TRUE(Pages().empty());
}

TEST_F(PhotoboothTest, EscapeEndsTheModeAndTheCaptionComesBack)
{
    OpenBooth();
    m_window->m_fullscreenCaption = "Party";
    ASSERT_TRUE(RunBooth([&](CFullScreenDlg& window) {
        EXPECT_TRUE(window.PhotoboothMode());
        EXPECT_EQ(window.m_caption, "Party");
        EXPECT_EQ(m_window->m_messageParent, &window);
        // Changed while the window is open, so the check after the run can tell a caption copied
        // back on closing from the "Party" it was opened with.
        window.m_caption = "Wedding";
        // Escape is sent here and not left to RunBooth(), which skips its own key press once the
        // window is no longer modal.
        PressKey(window, WXK_ESCAPE);
        EXPECT_FALSE(window.IsModal());
    }));
    EXPECT_EQ(m_window->m_fullscreenCaption, "Wedding");
    EXPECT_EQ(m_window->m_fullScreenDlg, nullptr);
}

// Both launchers are tried on the same prepared window, the full-screen mode first. The table
// shows where they differ: a missing images folder stops the full-screen mode but not the
// sequence, and a shot in flight stops the sequence, without a box, but not the full-screen mode.
TEST_F(PhotoboothTest, LauncherRefusals)
{
    const wxString raw = "Shooting in raw mode is not supported for photobooth shooting.\n"
                         "Please select a JPEG image size/quality.";
    const wxString cardOnly = "Photobooth shooting needs the pictures on the computer.\n"
                              "Please choose to save images to the computer.";
    const struct {
        const char* name;
        std::function<void(VarlenWin&)> prepare;
        // A single "-" is a marker and not a message: it means that the window opens, and the
        // recorded boxes are then not compared.
        std::vector<wxString> fullScreenBoxes;
        std::vector<wxString> shotBoxes;
        bool sequenceStarts = false;
    } cases[] = {
        {"RAW quality",
         [](VarlenWin& w) {
             // The loop does not stop at a match, so the last entry with "raw" in its name, in
             // upper or lower case, stays selected.
             for (unsigned i = 0; i < w.m_sizeQualityChoice->GetCount(); ++i)
                 if (w.m_sizeQualityChoice->GetString(i).Lower().Contains("raw"))
                     w.m_sizeQualityChoice->SetSelection(int(i));
         },
         {raw}, {raw}},
        {"card only", [](VarlenWin& w) { w.m_storeImage = 2; }, {cardOnly}, {cardOnly}},
        {"no images folder", [](VarlenWin& w) { w.m_photobooth.imageDir = "/no/such/folder"; },
         {"ERROR: Photobooth images directory not found:\n/no/such/folder"}, {}, true},
        {"a shot in flight starts no sequence", [](VarlenWin& w) { w.m_shotInProgress = true; }, {"-"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reopen();
        OpenBooth();
        c.prepare(*m_window);
        // Cleared after the preparation and again before the second launcher, so each comparison
        // sees the boxes of one launcher only.
        m_boxes.Clear();
        bool shown = RunBooth([](CFullScreenDlg&) {});
        std::vector<wxString> boxes = m_boxes.Messages();
        if (c.fullScreenBoxes == std::vector<wxString>{"-"})
        {
            EXPECT_TRUE(shown) << "the full-screen mode does not look at shots";
        }
        else
        {
            EXPECT_FALSE(shown);
            EXPECT_EQ(boxes, c.fullScreenBoxes);
        }
        m_boxes.Clear();
        wxCommandEvent blank;
        m_window->OnPhotoboothShotClick(blank);
        EXPECT_EQ(m_boxes.Messages(), c.shotBoxes);
        EXPECT_EQ(m_window->m_photoboothShotsRemaining, c.sequenceStarts ? 2 : -1);
        // The flag was set by hand with no shot behind it, so no shot end would clear it.
        m_window->m_shotInProgress = false;
    }
}

// Without a camera the full-screen mode explains itself in a box while the shot launcher stays
// silent. The second half removes two screens and answers the warning first with No, which keeps
// the window closed, then with Yes, which opens it.
TEST_F(PhotoboothTest, LaunchersWithoutCameraAndMissingScreens)
{
    Open();
    m_window->m_timer.Stop();
    m_boxes.Clear();
    EXPECT_FALSE(RunBooth([](CFullScreenDlg&) {}));
    EXPECT_EQ(m_boxes.Messages(),
              std::vector<wxString>{"Please connect to the camera before\nselecting photobooth shooting"});
    m_boxes.Clear();
    wxCommandEvent blank;
    m_window->OnPhotoboothShotClick(blank);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    EXPECT_EQ(m_window->m_photoboothShotsRemaining, -1);

    ResetCamera();
    OpenBooth();
    ASSERT_TRUE(wxRemoveFile(m_screens.File("ready.jpg")));
    ASSERT_TRUE(wxRemoveFile(m_screens.File("2.jpg")));
    m_boxes.QueueAnswer(wxID_NO);
    EXPECT_FALSE(RunBooth([](CFullScreenDlg&) {}));
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message,
              "WARNING: The following screen images are missing from the\nphotobooth images folder (" +
                  wxString::FromUTF8(m_screens.Path()) +
                  "):\nready.jpg - displayed when the photobooth is ready"
                  "\n2.jpg - displayed during countdown before taking photo 2\n\nDo you wish to continue anyway?");
    // Compared with the whole mask, because a plain non-zero test would pass with just one of the
    // Yes, No and error icon bits set.
    EXPECT_EQ(m_boxes.Dialogs()[0].style & (wxYES_NO | wxICON_ERROR), wxYES_NO | wxICON_ERROR);
    m_boxes.QueueAnswer(wxID_YES);
    EXPECT_TRUE(RunBooth([](CFullScreenDlg&) {}));
}

// The 60 ticks move the clock six seconds, well past the one-second countdown. A sequence still
// alive after the refusal would try again in that time and add boxes, so a count of one proves
// that it ended.
TEST_F(PhotoboothTest, ARefusedReleaseShowsOneBoxAndEndsTheSequence)
{
    OpenBooth("Canon EOS 20D");
    sdksim::FailCall("EdsSendStatusCommand", kEdsErr_DeviceBusy, sdksim::kAlways, kEdsCameraStatusCommand_UILock);
    wxCommandEvent blank;
    m_window->OnPhotoboothShotClick(blank);
    ASSERT_EQ(m_window->m_photoboothShotsRemaining, 2);
    RunTicks([] { return false; }, 60);
    EXPECT_EQ(m_boxes.Messages().size(), 1u);
    EXPECT_EQ(m_window->m_photoboothShotsRemaining, -1);
    EXPECT_EQ(ShotCommands(), 0u);
}

// A release that does nothing must leave the counter at 2, so the same shot stays due. The clock
// stands still after its one step: the retry comes from the next tick and not from a new
// countdown. The counter drops to 1 when the shot has ended.
TEST_F(PhotoboothTest, ASilentRefusalRetriesOnTheNextTicks)
{
    OpenBooth();
    wxCommandEvent blank;
    m_window->OnPhotoboothShotClick(blank);
    m_now += 1;
    // A download under way: the release does nothing and says nothing.
    m_window->m_cameraObject->m_downloading = true;
    Tick();
    Tick();
    EXPECT_EQ(ShotCommands(), 0u);
    EXPECT_EQ(m_window->m_photoboothShotsRemaining, 2);
    m_window->m_cameraObject->m_downloading = false;
    Tick();
    EXPECT_TRUE(m_window->m_shotInProgress);
    EXPECT_TRUE(WaitForShotEnd());
    EXPECT_EQ(m_window->m_photoboothShotsRemaining, 1);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(PhotoboothTest, CaptureErrorCardOnlyEndAndShutdownEndTheSequence)
{
    sdksim::SetShotDelay(3600 * 1000);  // the picture does not come during the test
    const struct { const char* name; std::function<void()> end; } cases[] = {
        {"capture error", [&] { Send(WM_HW_ERROR, 0x8D01); }},
        {"card-only shot ends", [&] {
             // Switched only after the release, because the launcher refuses to start with this
             // setting. The job status then ends the shot without a picture coming to the
             // computer.
             m_window->m_storeImage = 2;
             Send(WM_JOB_STATUS, 0);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetCamera();
        sdksim::SetShotDelay(3600 * 1000);
        OpenBooth();
        wxCommandEvent blank;
        m_window->OnPhotoboothShotClick(blank);
        m_now += 1;
        Tick();
        ASSERT_TRUE(m_window->m_shotInProgress);
        c.end();
        EXPECT_EQ(m_window->m_photoboothShotsRemaining, -1);
        EXPECT_FALSE(m_window->m_shotInProgress);
        // Five seconds are more than the one-second interval, so a sequence that was still running
        // would release again on this tick.
        m_now += 5;
        Tick();
        EXPECT_EQ(ShotCommands(), 1u) << "no further release";
    }
}

// The two effects come apart in time: the message changes the screen at once but leaves the
// counter at 2, and the following tick ends the sequence.
TEST_F(PhotoboothTest, CameraShutdownShowsItsScreenAndTheNextTickEnds)
{
    OpenBooth();
    ASSERT_TRUE(RunBooth([&](CFullScreenDlg& window) {
        wxCommandEvent f4(wxEVT_MENU, ID_PHOTOBOOTH_SHOT);
        window.GetEventHandler()->ProcessEvent(f4);
        Send(WM_CAMERA_SHUTDOWN, 0);
        // The full path is compared, with the doubled slash between folder and name, where
        // Screen() would give the file name alone.
        EXPECT_EQ(window.m_screenImagePath, wxString::FromUTF8(m_screens.Path()) + "//camera_not_connected.jpg");
        EXPECT_EQ(m_window->m_photoboothShotsRemaining, 2);
        Tick();
        EXPECT_EQ(m_window->m_photoboothShotsRemaining, -1);
    }));
}

// The window is built by hand and not through the photobooth launcher, so it is not in photobooth
// mode. Neither a countdown tick past its time nor the camera shutdown may then give it a screen
// image.
TEST_F(PhotoboothTest, ReviewWindowShowsNoPhotoboothScreens)
{
    OpenBooth();
    m_window->m_fullScreenUp = true;
    m_window->m_fullScreenDlg = new CFullScreenDlg(m_window, ID_FULLSCREEN_DIALOG, "CFullScreenDlg");
    wxCommandEvent blank;
    m_window->OnPhotoboothShotClick(blank);
    m_now += 3;
    Tick();
    Send(WM_CAMERA_SHUTDOWN, 0);
    EXPECT_TRUE(m_window->m_fullScreenDlg->m_screenImagePath.empty());
    // The test made this window and has to delete it; pointer and flag are reset with it, so that
    // the main window is not left pointing at a deleted dialog during tear-down.
    delete m_window->m_fullScreenDlg;
    m_window->m_fullScreenDlg = nullptr;
    m_window->m_fullScreenUp = false;
}

TEST_F(PhotoboothTest, ClosingTheWindowWaitsForItsPage)
{
    OpenBooth();
    Release();
    ASSERT_TRUE(WaitForShotEnd());
    // Read before the window closes, since Pages() asks m_window for the folder and cannot be used
    // afterwards.
    const wxString prints = m_window->DownloadDirectory() + "prints";
    m_window->m_photoboothShots = {m_window->m_images[0].m_path};
    m_window->PrintPhotoBoothImages();
    // Shows that the page is still being composed when the close begins; otherwise the file found
    // below would prove nothing about waiting.
    EXPECT_TRUE(m_window->m_composingPrint);
    CloseWindow();
    wxArrayString pages;
    wxDir::GetAllFiles(prints, &pages, "*.jpg");
    EXPECT_EQ(pages.size(), 1u);
}

// The second page starts before the first is waited for, and the clock stands still, so both want
// the same time stamp as their name. The later one gets "_2" and neither is overwritten.
TEST_F(PhotoboothTest, PagesOfTheSameSecondKeepBothAndTheFlagStaysUntilTheLast)
{
    OpenBooth();
    Release();
    ASSERT_TRUE(WaitForShotEnd());
    m_window->m_photoboothShots = {m_window->m_images[0].m_path};
    m_window->PrintPhotoBoothImages();
    m_window->PrintPhotoBoothImages();
    EXPECT_TRUE(WaitUntil([&] { return !m_window->m_composingPrint; }));
    EXPECT_EQ(m_window->m_pageCompositions->Running(), 0);
    PumpEvents();
    const std::vector<wxString> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    const wxString stem = wxDateTime(kStart).Format("%Y%m%d_%H%M%S");
    std::vector<wxString> names = {pages[0].AfterLast('/'), pages[1].AfterLast('/')};
    // The directory listing has no fixed order. Sorted, the plain name comes first because '.'
    // precedes '_' in ASCII.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{stem + ".jpg", stem + "_2.jpg"}));
}

TEST_F(PhotoboothTest, PageCaptionShowsTheFinalFileName)
{
    OpenBooth();
    Release();
    ASSERT_TRUE(WaitForShotEnd());
    PhotoboothSettings& p = m_window->m_photobooth;
    p.addCaptions = true;
    p.caption1.enable = true;
    p.caption1.text = "{filename}\n";
    p.caption1.leftOffset = 10;
    p.caption1.topOffset = 10;
    p.caption1.colour = *wxRED;
    m_window->m_photoboothShots = {m_window->m_images[0].m_path};
    PageJob job = m_window->MakePageJob();
    // A name with the "_2" that a second page of the same second receives: the caption has to show
    // the name the file really gets, suffix included.
    job.path = "/x/20240115_093015_2.jpg";
    m_window->AddPageCaption(job, "20240115_093015_2.jpg");
    ASSERT_TRUE(job.captionMask.IsOk());
    // 10 mm at the page's own pixels a millimetre (118 on A4 at 300 dpi).
    EXPECT_EQ(job.captionOrigin, wxPoint(int(10 * job.page.width / job.page.widthMm),
                                         int(10 * job.page.height / job.page.heightMm)));
    EXPECT_GT(job.captionOrigin.x, 110);
    // The caption's own font at its size on paper: 28 points are some 116
    // pixels high at 300 dpi, far above the screen's default font.
    EXPECT_GT(job.captionMask.GetHeight(), 80);
    // The 21 characters of the file name on one line make a mask far wider than high. A mask
    // broken into several lines would fail this ratio.
    EXPECT_GT(job.captionMask.GetWidth(), job.captionMask.GetHeight() * 5);
    EXPECT_EQ(job.captionColour, *wxRED);
}
