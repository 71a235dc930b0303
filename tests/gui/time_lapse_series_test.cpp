// Time-lapse series end to end on the real main window and the stand-in,
// the dialog ticked by hand on the stand-in's clock: every frame a picture
// on disk and one shot command (RAW+JPEG in both orders, frames slower than
// the interval), timed bulb frames, card errors stopping the series with one
// box, a refused release and a declined reconnection, the camera shutting
// down mid-frame, and bracket series as frames.
#include "time_lapse_fixture.h"

#include "sdk/BodyProfileQualities.h"

#include <string>
#include <vector>

namespace {

// Bodies named in the bulb tests and the refused release; the other tests use the fixture's
// kFiveDMarkII, apart from one table row.
const char* const kFortyD = "Canon EOS 40D";
const char* const kTwentyD = "Canon EOS 20D";
// Written together to turn a body's dial to bulb, either before a series or in the middle of one.
constexpr uint32_t kAeModeBulb = 4;
constexpr uint32_t kTvBulb = 0x0C;

// Serves twice: as an expected message, and as the mark by which box handlers tell this question
// from the shutdown box. A wording that differed from the program's would send the question down
// the wrong branch.
const wxString kReconnectQuestion = "Camera is not connected.\nDo you wish to reconnect?";

class TimeLapseSeriesTest : public TimeLapseTest
{
protected:
    void TearDown() override
    {
        // Done before the base class tears down, so that a test left early by a failed assertion
        // does not carry its fault into the closing of the window or into the next test.
        sdksim::ClearFaults();
        TimeLapseTest::TearDown();
    }

    // The counterpart of ShotCommands() for the end of a bulb exposure. It is a running count, so
    // callers compare it with an earlier reading.
    static size_t BulbEnds() { return sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_BulbEnd}); }

    // The message boxes only, the time-lapse dialog's own entry left out.
    std::vector<wxString> BoxMessages() const
    {
        // Built from Dialogs() because the class name is needed to drop the time-lapse dialog; the
        // order in which the boxes appeared is kept.
        std::vector<wxString> messages;
        for (const ModalRecorder::Shown& shown : m_boxes.Dialogs())
            if (shown.className != "CTimeLapseDlg")
                messages.push_back(shown.message);
        return messages;
    }
};

// Each shot takes 2.5 seconds while a frame is due every second, so every frame after the first
// has to wait and the status line must say so at some point. Waiting may neither drop a frame nor
// double one: four frames give four shot commands, and with RAW+JPEG eight files.
TEST_F(TimeLapseSeriesTest, EveryFrameOnePictureAndOneShotWhenShotsOutlastTheInterval)
{
    const struct
    {
        const char* situation;
        uint32_t sizeQuality;
        bool jpegFirst;
        size_t filesPerFrame;
    } cases[] = {
        {"JPEG", 0x3, false, 1},
        {"RAW+JPEG, RAW first", 0x304, false, 2},
        {"RAW+JPEG, JPEG first", 0x304, true, 2},
    };
    for (const auto& c : cases)
    {
        ResetCamera();
        sdksim::UseSimulatedClock(kClockStart);
        sdksim::SetShotDelay(2500);
        OpenOn(kFiveDMarkII, [&] {
            sdksim::SetValue(kFiveDMarkII, kEdsPropID_ImageQuality,
                             sdksim::ImageQualityValue(sdksim::Protocol::Newer, c.sizeQuality));
            sdksim::SetJpegBeforeRaw(kFiveDMarkII, c.jpegFirst);
        });
        const size_t filesBefore = FilesInDownloads();
        bool late = false;
        RunDialog([&](CTimeLapseDlg& dlg) {
            SetFrames(4, 1);
            Start();
            EXPECT_EQ(StatusLine(), "Taking photo 1, 3 shots remaining - running") << c.situation;
            EXPECT_TRUE(RunUntil([&] {
                // Latched, because the status line is rewritten by each tick and the lateness may
                // be gone by the end. RunUntil tries its condition once more after it first holds,
                // which a latch does not mind.
                late = late || StatusLine().Contains("secs late");
                return Completed();
            })) << c.situation;
            EXPECT_EQ(dlg.m_framesTaken, 4) << c.situation;
        });
        EXPECT_TRUE(late) << c.situation;
        EXPECT_EQ(ShotCommands(), 4u) << c.situation;
        EXPECT_EQ(m_window->m_images.GetCount(), 4 * c.filesPerFrame) << c.situation;
        // Taken as a difference, so files already in the folder do not count.
        EXPECT_EQ(FilesInDownloads() - filesBefore, 4 * c.filesPerFrame) << c.situation;
        EXPECT_TRUE(BoxMessages().empty()) << c.situation;
        EXPECT_EQ(sdksim::Status(kFiveDMarkII).shotsTaken, 4) << c.situation;
    }
}

// Events one at a time, a tick after each: a frame due while its shot's
// second report is still coming must wait for it.
TEST_F(TimeLapseSeriesTest, AFrameWaitsForEveryReportOfItsShot)
{
    const struct
    {
        const char* situation;
        const char* body;
        uint32_t sizeQuality;
        bool jpegFirst;
        int storeImage;
        // What counts as a report depends on where pictures go: a displayed picture for the
        // computer or both, a job status of 0 for the card alone. One frame of RAW+JPEG on the
        // card therefore brings one report on kFiveDMarkII but two on the last body.
        int reportsPerFrame;
    } cases[] = {
        {"JPEG to the computer", kFiveDMarkII, 0x3, false, 1, 1},
        {"RAW+JPEG to the computer, RAW first", kFiveDMarkII, 0x304, false, 1, 2},
        {"RAW+JPEG to the computer, JPEG first", kFiveDMarkII, 0x304, true, 1, 2},
        {"RAW+JPEG to both", kFiveDMarkII, 0x304, false, 3, 2},
        {"RAW+JPEG to the card, one job", kFiveDMarkII, 0x304, false, 2, 1},
        {"RAW+JPEG to the card, each file reported", "Canon EOS 7D", 0x304, false, 2, 2},
    };
    for (const auto& c : cases)
    {
        ResetCamera();
        sdksim::UseSimulatedClock(kClockStart);
        sdksim::SetShotDelay(1500);
        OpenOn(c.body, [&] {
            sdksim::SetValue(c.body, kEdsPropID_ImageQuality,
                             sdksim::ImageQualityValue(sdksim::Protocol::Newer, c.sizeQuality));
            sdksim::SetJpegBeforeRaw(c.body, c.jpegFirst);
        });
        // The window and the camera object are both told of the destination, and what that brings
        // is handled before events are held back, so nothing left over from the set-up gets into
        // the counted sequence.
        m_window->m_storeImage = c.storeImage;
        m_window->m_cameraObject->StoreOnCF(c.storeImage);
        Settle();
        // From here on events stay queued until DeliverEvents lets them out, which makes it
        // possible to tick between the two reports of one shot.
        sdksim::SetDeterministicEvents(true);

        int reports = 0;
        m_window->Bind(WM_DISPLAY_IMAGE, [&](CDisplayImageEvent& event) {
            ++reports;
            // Without Skip the main window's own handler would never see the event, and the frame
            // would not end. The same holds for the job status below.
            event.Skip();
        });
        m_window->Bind(WM_JOB_STATUS, [&](wxCommandEvent& event) {
            if (event.GetInt() == 0 && m_window->m_storeImage == 2)
                ++reports;
            event.Skip();
        });
        std::vector<int> reportsAtEachFrame;
        RunDialog([&](CTimeLapseDlg& dlg) {
            SetFrames(3, 1);
            Start();
            // The first frame goes out inside Start(), before any report can exist, so its entry
            // is 0.
            reportsAtEachFrame.push_back(reports);
            // Written out instead of using RunUntil, which handles everything a second has brought
            // before its single tick and would hide a frame fired between two reports.
            for (int second = 0; second < 30 && !Completed(); ++second)
            {
                // After two of these steps a shot of 1.5 seconds is over and the next frame, due
                // after one second, is already late. The ticks between the events delivered now
                // are thus the moments at which it could go too early.
                sdksim::AdvanceClock(1000);
                while (sdksim::QueuedEvents() > 0)
                {
                    sdksim::DeliverEvents(1);
                    // Pumped twice because handling the delivered event can post another one,
                    // which has to be handled before the tick too.
                    PumpEvents();
                    PumpEvents();
                    const int taken = dlg.m_framesTaken;
                    Tick();
                    if (dlg.m_framesTaken > taken)
                        reportsAtEachFrame.push_back(reports);
                }
                // Needed for seconds that bring no event. A frame fired here is not entered in the
                // list, so the three entries expected below also demand that later frames go out
                // in the tick right after a report.
                Tick();
            }
            EXPECT_TRUE(Completed()) << c.situation;
        });
        sdksim::SetDeterministicEvents(false);
        const int n = c.reportsPerFrame;
        // With two reports to a frame the list must read 0, 2, 4, with six reports in the end. A
        // frame that did not wait for the second report would put an odd number here.
        EXPECT_EQ(reportsAtEachFrame, (std::vector<int>{0, n, 2 * n})) << c.situation;
        EXPECT_EQ(reports, 3 * n) << c.situation;
        EXPECT_EQ(ShotCommands(), 3u) << c.situation;
    }
}

// The bulb length of three seconds is longer than the one-second interval, so again each frame has
// to wait for the one before it. Opening and closing times are taken from the simulated clock
// whenever the count of the matching command has grown.
TEST_F(TimeLapseSeriesTest, BulbFramesAreTimedByTheChosenLength)
{
    OpenOn(kFortyD, [] {
        sdksim::SetValue(kFortyD, kEdsPropID_AEMode, kAeModeBulb);
        sdksim::SetValue(kFortyD, kEdsPropID_Tv, kTvBulb);
    });
    // Without bulb mode the chosen length would not be used and no bulb end would be sent, so
    // nothing below would mean anything.
    ASSERT_TRUE(m_window->m_cameraObject->m_bulbMode);
    std::vector<int64_t> opened, closed;
    RunDialog([&](CTimeLapseDlg& dlg) {
        Tick();
        EXPECT_TRUE(dlg.m_bulbSecondChoice->IsEnabled());
        SetFrames(3, 1);
        SetBulbLength(0, 0, 3);
        Start();
        EXPECT_FALSE(dlg.m_bulbSecondChoice->IsEnabled());
        // Start() has fired the first frame already, so its opening is noted by hand and the
        // counts are read only afterwards. Otherwise it would be missed or entered twice.
        opened.push_back(sdksim::ClockNowMs());
        size_t starts = ShotCommands(), ends = BulbEnds();
        EXPECT_TRUE(RunUntil([&] {
            if (ShotCommands() > starts)
                opened.push_back(sdksim::ClockNowMs());
            if (BulbEnds() > ends)
                closed.push_back(sdksim::ClockNowMs());
            // The counts are brought up to date each time the condition is tried, so one command
            // gives one entry. This also makes the extra try at the end of RunUntil add nothing.
            starts = ShotCommands();
            ends = BulbEnds();
            return Completed();
        }));
        EXPECT_EQ(dlg.m_bulbExpTime, 3);
    });
    ASSERT_EQ(opened.size(), 3u);
    ASSERT_EQ(closed.size(), 3u);
    // The clock moves in steps of 1000 ms with a tick after each, so a length of three seconds can
    // be matched exactly: a frame opened at second 0 has to be closed at second 3.
    for (size_t i = 0; i < opened.size(); ++i)
        EXPECT_EQ(closed[i] - opened[i], 3000) << "frame " << i + 1;
    EXPECT_EQ(m_window->m_images.GetCount(), 3u);
    EXPECT_EQ(m_window->m_bulbDuration, 3);
    EXPECT_EQ(m_window->m_timeLapseBulbExpTime, 3);
    EXPECT_TRUE(BoxMessages().empty());
}

// The length is looked at in two places, when Start is pressed and when a frame falls due. The
// first Start gets past a length of zero because the body is not in bulb mode; the frame five
// seconds later finds it in bulb mode and ends the series.
TEST_F(TimeLapseSeriesTest, BulbLengthZeroIsRefusedAtStartAndStopsAFrameThatFindsIt)
{
    OpenOn(kFortyD);
    RunDialog([&](CTimeLapseDlg& dlg) {
        SetFrames(3, 5);
        SetBulbLength(0, 0, 0);
        // Not in bulb mode: the length is not used.
        Start();
        EXPECT_TRUE(dlg.m_running);
        EXPECT_EQ(ShotCommands(), 1u);
        // The dial turned to bulb meanwhile.
        sdksim::SetValue(kFortyD, kEdsPropID_AEMode, kAeModeBulb);
        // The series is already running and hears of the change only when the next Second()
        // handles the camera's events, well before the second frame is due.
        sdksim::SetValue(kFortyD, kEdsPropID_Tv, kTvBulb);
        EXPECT_TRUE(RunUntil([&] { return !dlg.m_running; }, 20));
        EXPECT_EQ(ShotCommands(), 1u);
        // The refused frame is not counted and sends no command; the one shot is the frame that
        // went out before the dial was turned.
        EXPECT_EQ(StatusLine(), "Sequence stopped, 1 shots taken");

        Start();
        EXPECT_FALSE(dlg.m_running);
        EXPECT_EQ(ShotCommands(), 1u);
    });
    const wxString refusal = "ERROR: BULB exposure duration must be at least 1 second";
    // One box from the frame that stopped the series and one from the second Start: neither path
    // may stay silent or ask twice.
    EXPECT_EQ(BoxMessages(), (std::vector<wxString>{refusal, refusal}));
}

// The release itself goes through and the error comes afterwards, so one shot command is sent
// while the series reports 0 shots taken. The order matters: the series must be stopped before the
// box opens, since ticks go on underneath it.
TEST_F(TimeLapseSeriesTest, CardErrorsStopTheSeriesBeforeTheirOneBox)
{
    const struct
    {
        const char* situation;
        bool present;
        bool full;
        const char* message;
    } cases[] = {
        {"no card", false, false, "Error: no CF card"},
        {"card full", true, true, "Error: CF card full"},
    };
    for (const auto& c : cases)
    {
        ResetCamera();
        sdksim::UseSimulatedClock(kClockStart);
        sdksim::SetShotDelay(500);
        OpenOn(kFiveDMarkII);
        m_window->m_storeImage = 2;
        m_window->m_cameraObject->StoreOnCF(2);
        // The card is changed only once the window is open and set to store on it, and the call
        // record is then cleared, so that the shot count starts from zero for the series.
        sdksim::SetCard(kFiveDMarkII, c.present, c.full);
        sdksim::ClearCalls();
        // Starts out as true so that the check fails if the box never appears and the handler
        // never runs.
        bool runningUnderBox = true;
        size_t shotsUnderBox = 0;
        m_boxHandler = [&](wxDialog*) {
            // Frames would be due all the while the box is up.
            runningUnderBox = m_dlg->m_running;
            // Five seconds at an interval of one would let several frames go out if the series
            // were still running. The command count must stay at 1 both here and after the box is
            // closed.
            Seconds(5);
            shotsUnderBox = ShotCommands();
            return -1;
        };
        RunDialog([&](CTimeLapseDlg& dlg) {
            SetFrames(5, 1);
            Start();
            EXPECT_TRUE(RunUntil([&] { return !dlg.m_running; }, 10)) << c.situation;
            Second();
            EXPECT_EQ(StatusLine(), "Sequence stopped, 0 shots taken") << c.situation;
        });
        m_boxHandler = nullptr;
        EXPECT_FALSE(runningUnderBox) << c.situation;
        EXPECT_EQ(shotsUnderBox, 1u) << c.situation;
        EXPECT_EQ(ShotCommands(), 1u) << c.situation;
        EXPECT_EQ(BoxMessages(), std::vector<wxString>{c.message}) << c.situation;
        EXPECT_EQ(Status(), "Error taking picture") << c.situation;
    }
}

// The fault hits only the UI lock that goes with a release, and hits it every time until cleared.
// The refused Start must leave neither a running series nor a frame marked as being taken, or the
// second Start could not begin afresh.
TEST_F(TimeLapseSeriesTest, ARefusedReleaseStopsTheSeriesAndANewStartFires)
{
    OpenOn(kTwentyD);
    sdksim::FailCall("EdsSendStatusCommand", kEdsErr_DeviceBusy, sdksim::kAlways, kEdsCameraStatusCommand_UILock);
    size_t boxesSeen = 0;
    m_boxHandler = [&](wxDialog*) {
        // The handler brings on its own trouble: a finished photo, a hardware error and a tick,
        // all while the first box is open. If one of them opened another box the handler would be
        // entered again, and the count would go past 1.
        ++boxesSeen;
        // Stray reports while the release's box is up fire nothing.
        m_dlg->FinishedTakingPhoto();
        Send(WM_HW_ERROR, 0x8D01);
        Second();
        return -1;
    };
    RunDialog([&](CTimeLapseDlg& dlg) {
        SetFrames(2, 1);
        Start();
        EXPECT_FALSE(dlg.m_running);
        EXPECT_FALSE(dlg.m_takingPhoto);
        Seconds(3);
        EXPECT_EQ(StatusLine(), "Sequence stopped, 0 shots taken");
        EXPECT_EQ(boxesSeen, 1u);

        sdksim::ClearFaults();
        Start();
        // The count was never cleared, so 1 also shows that the refused attempt sent no shot
        // command at all.
        EXPECT_EQ(ShotCommands(), 1u);
        EXPECT_TRUE(RunUntil([&] { return Completed(); }));
        EXPECT_EQ(StatusLine(), "Sequence completed, 2 shots taken");
    });
    m_boxHandler = nullptr;
    EXPECT_EQ(boxesSeen, 1u);
    EXPECT_EQ(ShotCommands(), 2u);
    EXPECT_EQ(m_window->m_images.GetCount(), 2u);
}

TEST_F(TimeLapseSeriesTest, ADeclinedReconnectionStopsTheSeriesAndANewStartReconnects)
{
    OpenOn(kFiveDMarkII);
    size_t shotsUnderBox = 0;
    // Captured by reference, so the handler says No during the first series and Yes once the value
    // is changed for the second Start.
    int reconnectAnswer = wxID_NO;
    m_boxHandler = [&](wxDialog*) {
        if (m_boxes.Dialogs().back().message == kReconnectQuestion)
            return reconnectAnswer;
        // A frame falls due while the camera's shutdown box is up.
        Seconds(6);
        shotsUnderBox = ShotCommands();
        return -1;
    };
    RunDialog([&](CTimeLapseDlg& dlg) {
        SetFrames(3, 5);
        Start();
        // The first shot has to be finished before the camera goes, so that it counts as taken and
        // the shutdown falls between two frames.
        ASSERT_TRUE(RunUntil([&] { return !m_window->m_shotInProgress; }, 10));
        EXPECT_FALSE(dlg.m_takingPhoto);
        sdksim::ShutDown(kFiveDMarkII);
        ASSERT_TRUE(RunUntil([&] { return !dlg.m_running; }, 10));
        // Twice the interval goes by after the refusal; a series still alive would put the
        // question again, which the exact list of boxes below would show.
        Seconds(10);
        EXPECT_EQ(StatusLine(), "Sequence stopped, 1 shots taken");
        EXPECT_EQ(BoxMessages(), (std::vector<wxString>{"Camera shutdown: connection lost", kReconnectQuestion}));

        // The camera back on: a new Start asks again, connects and fires.
        sdksim::SwitchOn(kFiveDMarkII);
        reconnectAnswer = wxID_YES;
        SetFrames(1, 5);
        Start();
        EXPECT_NE(m_window->m_cameraObject, nullptr);
        EXPECT_TRUE(dlg.m_running);
        EXPECT_TRUE(RunUntil([&] { return Completed(); }, 20));
        // The count starts over with each Start: one shot, although two commands have been sent
        // since the test began.
        EXPECT_EQ(StatusLine(), "Sequence completed, 1 shots taken");
    });
    m_boxHandler = nullptr;
    EXPECT_EQ(shotsUnderBox, 1u);
    EXPECT_EQ(BoxMessages(), (std::vector<wxString>{"Camera shutdown: connection lost", kReconnectQuestion,
                                                    kReconnectQuestion}));
    EXPECT_EQ(ShotCommands(), 2u);
    EXPECT_EQ(m_window->m_images.GetCount(), 2u);
}

// Here the camera is lost while a shot is under way, and the next frame reconnects. The lost frame
// is taken again and not counted, so three frames cost four shot commands and yield three
// pictures.
TEST_F(TimeLapseSeriesTest, ShutdownMidFrameLeavesNothingStuckAndTheNextFrameReconnects)
{
    sdksim::SetShotDelay(2500);
    OpenOn(kFiveDMarkII);
    size_t shotsUnderBox = 0;
    bool frameEnded = false;
    m_boxHandler = [&](wxDialog*) {
        // The recorder has noted this box last.
        if (m_boxes.Dialogs().back().message == kReconnectQuestion)
        {
            // Switched on only now, with the question open, so that the frame which brought the
            // question really found no camera, while the attempt after the Yes finds one.
            sdksim::SwitchOn(kFiveDMarkII);
            return int(wxID_YES);
        }
        // The camera is still held while its shutdown box is up.
        frameEnded = !m_dlg->m_takingPhoto;
        Seconds(8);
        shotsUnderBox = ShotCommands();
        return -1;
    };
    RunDialog([&](CTimeLapseDlg& dlg) {
        SetFrames(3, 5);
        Start();
        ASSERT_EQ(ShotCommands(), 1u);
        // The clock has not moved since Start(), so the shot of 2.5 seconds cannot have ended yet.
        // Settle then handles the shutdown, box included, before it returns.
        sdksim::ShutDown(kFiveDMarkII);
        Settle();
        EXPECT_EQ(m_window->m_cameraObject, nullptr);
        EXPECT_TRUE(dlg.m_running);
        // The interrupted frame has been given back: from one taken and two remaining to none
        // taken and all three remaining, with the series still running.
        EXPECT_EQ(dlg.m_framesTaken, 0);
        EXPECT_EQ(dlg.m_framesRemaining, 3);
        EXPECT_TRUE(RunUntil([&] { return Completed(); }));
        EXPECT_EQ(StatusLine(), "Sequence completed, 3 shots taken");
    });
    m_boxHandler = nullptr;
    EXPECT_TRUE(frameEnded);
    EXPECT_EQ(shotsUnderBox, 1u);
    EXPECT_EQ(BoxMessages(), (std::vector<wxString>{"Camera shutdown: connection lost", kReconnectQuestion}));
    EXPECT_EQ(ShotCommands(), 4u);
    EXPECT_EQ(m_window->m_images.GetCount(), 3u);
}

TEST_F(TimeLapseSeriesTest, EachFrameIsAWholeBracketSeries)
{
    sdksim::SetShotDelay(500);
    OpenOn(kFiveDMarkII);
    // Set on the window before the dialog opens; the dialog is told only of two frames and knows a
    // frame is over when the whole bracket is.
    m_window->m_autoBracketNumShots = 3;
    m_window->m_autoBracket = true;
    std::vector<size_t> shotsAtEachFrame;
    RunDialog([&](CTimeLapseDlg& dlg) {
        SetFrames(2, 1);
        Start();
        int taken = dlg.m_framesTaken;
        shotsAtEachFrame.push_back(ShotCommands());
        EXPECT_TRUE(RunUntil([&] {
            // Tick has already waited for the new frame's command, so the second entry holds the
            // three shots of the first bracket plus the first shot of the next, 3 + 1 = 4. A frame
            // going out inside a bracket would give a smaller number.
            if (dlg.m_framesTaken > taken)
                shotsAtEachFrame.push_back(ShotCommands());
            taken = dlg.m_framesTaken;
            // Completed() could hold between two shots of the last bracket, when the series is
            // over and no shot is in progress, so the bracket's own counter must have run down as
            // well.
            return Completed() && m_window->m_autoBracketShot < 1;
        }));
    });
    EXPECT_EQ(shotsAtEachFrame, (std::vector<size_t>{1, 4}));
    EXPECT_EQ(ShotCommands(), 6u);
    EXPECT_EQ(m_window->m_images.GetCount(), 6u);
    EXPECT_TRUE(BoxMessages().empty());
}

}  // namespace
