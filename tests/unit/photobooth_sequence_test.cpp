// varlen-test: sanitize
// The photobooth sequence's decisions on a fixed clock: countdown, taking
// screen, release, holds, each arriving picture, and the launchers' checks.
#include <gtest/gtest.h>

#include "camera/Clock.h"
#include "photobooth/PhotoboothSequence.h"

#include <set>
#include <vector>

namespace {

// Drives the photobooth sequence through time without waiting: the clock is replaced by a
// variable, and each test moves it and calls Tick or ImageArrived. Start sets the number of shots
// left and the time of the next one, Tick reports what to show and when to release, and each
// arriving picture counts the sequence down until it asks for a page. The counters live in the
// fixture and are shared with the sequence, so tests both read them and set them to reach a state
// directly. Launcher checks and screen texts follow at the end.
const time_t kStart = 1700000000;

class PhotoboothSequenceTest : public testing::Test
{
protected:
    // The function reads m_now at every call, so assigning m_now is all a test needs to move time.
    void SetUp() override
    {
        Clock::SetNowFunction([this] { return m_now; });
    }
    // Without this the clock would keep a function pointing at a fixture that no longer exists.
    void TearDown() override { Clock::SetNowFunction(nullptr); }

    // Gives the ordinary case, a connected camera with nothing in progress; tests change single
    // fields from there.
    PhotoboothTickInputs Inputs(int n, int interval) const
    {
        PhotoboothTickInputs in;
        in.camera = true;
        in.numberOfImages = n;
        in.interval = interval;
        return in;
    }

    time_t m_now = kStart;
    // Shots still to come; -1 means that no sequence is running.
    int m_remaining = -1;
    time_t m_next = 0;
    // Counts ticks, not seconds: each Tick takes one off while it is above zero.
    int m_hold = 0;
    std::vector<wxString> m_shots;
    // Declared last because members are initialised in order of declaration, and the sequence
    // works directly on the four above.
    PhotoboothSequence m_sequence{m_remaining, m_next, m_hold, m_shots};
};

TEST_F(PhotoboothSequenceTest, CountdownThenTakingThenRelease)
{
    m_sequence.Start(2, 5);
    EXPECT_EQ(m_remaining, 2);
    EXPECT_EQ(m_next, kStart + 5);
    // The shot is due at 5. At 3 there are 2 seconds left and the countdown still shows; at 4 only
    // 1 is left, so the taking screen is already up, one second before the release.
    const struct { int at; bool countdown; int seconds; PhotoboothScreen screen; bool release; } ticks[] = {
        {0, true, 5, PhotoboothScreen::Countdown, false},
        {3, true, 2, PhotoboothScreen::Countdown, false},
        {4, false, 0, PhotoboothScreen::Taking, false},
        {5, false, 0, PhotoboothScreen::Taking, true},
        {9, false, 0, PhotoboothScreen::Taking, true},  // a refused release retries
    };
    for (const auto& t : ticks)
    {
        m_now = kStart + t.at;
        const PhotoboothTickStep step = m_sequence.Tick(Inputs(2, 5));
        EXPECT_EQ(step.countdown, t.countdown) << t.at;
        EXPECT_EQ(step.secondsToShot, t.seconds) << t.at;
        EXPECT_EQ(step.screen, t.screen) << t.at;
        EXPECT_EQ(step.clearText, !t.countdown) << t.at;
        EXPECT_EQ(step.release, t.release) << t.at;
        // Ticking alone does not advance the sequence: until a picture arrives both shots remain,
        // so this is still number 1.
        EXPECT_EQ(step.shotNumber, 1) << t.at;
    }
}

TEST_F(PhotoboothSequenceTest, OneSecondIntervalShowsNoCountdown)
{
    // One second before the shot already belongs to the taking screen, so an interval of 1 leaves
    // no time for a countdown.
    m_sequence.Start(1, 1);
    PhotoboothTickStep step = m_sequence.Tick(Inputs(1, 1));
    EXPECT_FALSE(step.countdown);
    EXPECT_EQ(step.screen, PhotoboothScreen::Taking);
    EXPECT_FALSE(step.release);
    m_now = kStart + 1;
    EXPECT_TRUE(m_sequence.Tick(Inputs(1, 1)).release);
}

TEST_F(PhotoboothSequenceTest, ShotInFlightWaitsAndNoCameraEnds)
{
    m_sequence.Start(3, 2);
    m_now = kStart + 2;
    PhotoboothTickInputs in = Inputs(3, 2);
    // The shot is due, but a release must not be asked for while another is under way, and the
    // count stays at 3.
    in.shotInProgress = true;
    const PhotoboothTickStep waiting = m_sequence.Tick(in);
    EXPECT_EQ(waiting.screen, PhotoboothScreen::None);
    EXPECT_FALSE(waiting.release);
    EXPECT_EQ(m_remaining, 3);

    // The shot is still marked as in progress here, so a missing camera must end the sequence
    // regardless of that.
    in.camera = false;
    m_sequence.Tick(in);
    EXPECT_EQ(m_remaining, -1);
}

TEST_F(PhotoboothSequenceTest, HoldPushesTheNextShotAndThenEnds)
{
    m_sequence.Start(2, 3);
    m_hold = 2;
    // The shot was due at 3 and is long overdue, yet the hold comes first. It moves the shot to
    // the current time plus the interval, 10 + 3 = 13, so the full countdown follows once the hold
    // is over.
    m_now = kStart + 10;
    EXPECT_EQ(m_sequence.Tick(Inputs(2, 3)).screen, PhotoboothScreen::None);
    EXPECT_EQ(m_hold, 1);
    EXPECT_EQ(m_next, kStart + 13);

    // After the last shot the hold runs out into processing or ready.
    m_remaining = -1;
    // Only the tick that takes the hold from 1 to 0 names a screen, and whether a page is being
    // composed decides which. With the hold already at 0 nothing is shown again.
    const struct { int hold; bool composing; PhotoboothScreen screen; int left; } cases[] = {
        {0, false, PhotoboothScreen::None, 0},
        {3, false, PhotoboothScreen::None, 2},
        {1, true, PhotoboothScreen::Processing, 0},
        {1, false, PhotoboothScreen::Ready, 0},
    };
    for (const auto& c : cases)
    {
        m_hold = c.hold;
        PhotoboothTickInputs in = Inputs(2, 3);
        in.composing = c.composing;
        EXPECT_EQ(m_sequence.Tick(in).screen, c.screen) << c.hold << c.composing;
        EXPECT_EQ(m_hold, c.left) << c.hold << c.composing;
    }
}

TEST_F(PhotoboothSequenceTest, ArrivingPicturesCountHoldAndCompose)
{
    m_sequence.Start(3, 4);
    PhotoboothArrivalInputs in;
    in.fullScreen = true;
    in.photoboothMode = true;
    in.numberOfImages = 3;
    in.interval = 4;
    in.previewTime = 2;

    in.listed = true;
    in.path = "/a.jpg";
    PhotoboothArrival step = m_sequence.ImageArrived(in);
    EXPECT_TRUE(step.holdOnScreen);
    EXPECT_FALSE(step.compose);
    // A previewTime of 2 gives 20 ticks of hold.
    EXPECT_EQ(m_hold, 20);
    EXPECT_EQ(m_remaining, 2);
    // The preview time is added to the interval, so the next countdown is not shortened by showing
    // this picture.
    EXPECT_EQ(m_next, kStart + 4 + 2);

    // A preview shot counts but is no picture of the page.
    in.listed = false;
    in.path = "/preview";
    m_sequence.ImageArrived(in);
    // The last picture arrives with no full-screen window: there is nothing to hold on, but the
    // page must still be composed.
    in.listed = true;
    in.path = "/c.jpg";
    in.fullScreen = false;
    step = m_sequence.ImageArrived(in);
    EXPECT_FALSE(step.holdOnScreen);
    EXPECT_EQ(m_hold, 0);
    // The count goes 3, 2, 1 and then straight to -1, never resting at 0.
    EXPECT_EQ(m_remaining, -1);
    EXPECT_TRUE(step.compose);
    // Only listed pictures are handed over, in order of arrival, so a sequence of three can give a
    // page of two.
    EXPECT_EQ(step.shots, (std::vector<wxString>{"/a.jpg", "/c.jpg"}));
}

TEST_F(PhotoboothSequenceTest, ASequenceOfUnlistedPicturesEndsReadyWithoutAPage)
{
    m_sequence.Start(1, 4);
    PhotoboothArrivalInputs in;
    in.fullScreen = true;
    in.photoboothMode = true;
    in.numberOfImages = 1;
    // The listed flag stays unset, so the only shot counts down the sequence but leaves nothing to
    // compose. The ready screen has to be requested here, since no page will follow.
    in.path = "/preview";
    const PhotoboothArrival step = m_sequence.ImageArrived(in);
    EXPECT_EQ(m_remaining, -1);
    EXPECT_FALSE(step.compose);
    EXPECT_TRUE(step.readyAgain);
}

TEST_F(PhotoboothSequenceTest, PicturesOutsideASequence)
{
    // With one picture to a page, a listed picture is a complete page by itself and is composed
    // without any sequence. With four it cannot fill a page, so it is only displayed.
    const struct {
        const char* name;
        bool fullScreen, photobooth, listed;
        int n;
        bool compose, display;
    } cases[] = {
        {"photobooth, one-shot pages: composed at once", true, true, true, 1, true, false},
        {"photobooth, one-shot pages, a preview: nothing", true, true, false, 1, false, false},
        {"photobooth, four-shot pages: shown", true, true, true, 4, false, true},
        {"review window: shown", true, false, true, 1, false, true},
        {"no full-screen window: nothing", false, false, true, 1, false, false},
    };
    for (const auto& c : cases)
    {
        PhotoboothArrivalInputs in;
        in.fullScreen = c.fullScreen;
        in.photoboothMode = c.photobooth;
        in.listed = c.listed;
        in.numberOfImages = c.n;
        in.path = "/x.jpg";
        const PhotoboothArrival step = m_sequence.ImageArrived(in);
        EXPECT_EQ(step.compose, c.compose) << c.name;
        EXPECT_EQ(step.display, c.display) << c.name;
        if (c.compose)
        {
            EXPECT_EQ(step.shots, std::vector<wxString>{"/x.jpg"}) << c.name;
        }
        // A picture from outside must not start or count down a sequence.
        EXPECT_EQ(m_remaining, -1) << c.name;
    }
}

TEST_F(PhotoboothSequenceTest, LauncherChecks)
{
    using R = PhotoboothRefusal;
    // The two launchers refuse for different reasons. Starting a shot ignores an open window and a
    // missing folder, while opening the window ignores a shot or sequence in progress. Both refuse
    // raw labels and store value 2, but accept 3, where the computer also gets the picture. An
    // empty label is accepted.
    const struct {
        const char* name;
        bool camera, shot, running, up;
        const char* label;
        int store;
        bool folder;
        R shotStart, fullScreen;
    } cases[] = {
        {"ready", true, false, false, false, "Large/fine", 1, true, R::None, R::None},
        {"no selection", true, false, false, false, "", 1, true, R::None, R::None},
        {"no camera", false, false, false, false, "", 1, true, R::Silent, R::NoCamera},
        {"shot in flight", true, true, false, false, "", 1, true, R::Silent, R::None},
        {"sequence running", true, false, true, false, "", 1, true, R::Silent, R::None},
        {"window up", true, false, false, true, "", 1, true, R::None, R::Silent},
        {"RAW+JPEG", true, false, false, false, "Raw+L/fine", 1, true, R::RawQuality, R::RawQuality},
        {"sRaw", true, false, false, false, "sRaw", 1, true, R::RawQuality, R::RawQuality},
        {"card only", true, false, false, false, "Large/fine", 2, true, R::CardOnly, R::CardOnly},
        {"card and computer", true, false, false, false, "Large/fine", 3, true, R::None, R::None},
        {"no images folder", true, false, false, false, "", 1, false, R::None, R::NoImageFolder},
    };
    for (const auto& c : cases)
    {
        // A running sequence is not among the inputs; the check reads it from the shared counter.
        m_remaining = c.running ? 2 : -1;
        PhotoboothStartInputs in;
        in.camera = c.camera;
        in.shotInProgress = c.shot;
        in.fullScreenUp = c.up;
        in.sizeQualityLabel = c.label;
        in.storeImage = c.store;
        in.imageFolderExists = c.folder;
        EXPECT_EQ(m_sequence.CheckShotStart(in), c.shotStart) << c.name;
        EXPECT_EQ(m_sequence.CheckFullScreenStart(in), c.fullScreen) << c.name;
    }
    EXPECT_EQ(PhotoboothRefusalMessage(R::CardOnly, ""),
              "Photobooth shooting needs the pictures on the computer.\n"
              "Please choose to save images to the computer.");
    EXPECT_EQ(PhotoboothRefusalMessage(R::NoImageFolder, "/pb"), "ERROR: Photobooth images directory not found:\n/pb");
    // A silent refusal has no text, so a caller can tell from the message that there is nothing to
    // show.
    EXPECT_TRUE(PhotoboothRefusalMessage(R::Silent, "").empty());
}

TEST(PhotoboothScreens, MissingImagesInOrderAndTexts)
{
    // Two of the files exist, so taking.jpg and 2.jpg must be left out of the list while the
    // others keep their order.
    const std::set<wxString> present = {"/pb/taking.jpg", "/pb/2.jpg"};
    // The lookup is passed in, so no real files are needed.
    const auto exists = [&](const wxString& path) { return present.count(path) > 0; };
    EXPECT_EQ(MissingScreenImages("/pb", 3, exists),
              "\nready.jpg - displayed when the photobooth is ready"
              "\nprocessing.jpg - displayed while preparing images for printing"
              "\n1.jpg - displayed during countdown before taking photo 1"
              "\n3.jpg - displayed during countdown before taking photo 3");
    EXPECT_EQ(MissingScreenImages("/pb", 0, [](const wxString&) { return true; }), "");
    EXPECT_EQ(MissingScreenImagesQuestion("/pb", "\nx"),
              "WARNING: The following screen images are missing from the\nphotobooth images folder (/pb):\nx"
              "\n\nDo you wish to continue anyway?");
    // The numbers are the shot, the total and the seconds, in that order.
    EXPECT_EQ(CountdownText("Photo @imageNumber@ of @numberOfImages@ in @secsToNextPhoto@", 2, 4, 3),
              "Photo 2 of 4 in 3");
    // The number picks the file only for the countdown, where every shot has its own picture.
    EXPECT_EQ(PhotoboothScreenPath("/pb", PhotoboothScreen::Countdown, 3), "/pb/3.jpg");
    EXPECT_EQ(PhotoboothScreenPath("/pb", PhotoboothScreen::Processing), "/pb/processing.jpg");
}

}  // namespace
