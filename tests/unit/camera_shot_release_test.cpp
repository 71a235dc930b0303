// varlen-test: sanitize tsan
// Shots: the release and preview threads, each body's shot commands, bulb
// exposures, and failures that must still end the shot.
#include "ShotFixture.h"

namespace {

// Drives a CCamera against the simulated EDSDK and checks both what reaches the body and what the
// sink is told. Some tests use Release and Preview, which run the shot on another thread and so
// need waiting for; others call TriggerReleaseThread directly and can check the result as soon as
// it returns, with true for a preview and false for a normal shot. The body's side is read from
// the simulator's call log and property values, the program's side from the commands and images in
// m_sink. Failures are injected before the shot, and a shot that fails must show up as WM_HW_ERROR
// carrying the SDK's code.
class CameraShot : public ShotFixture
{
protected:
    // The body's commands sent since the last ClearCalls, as (command, parameter).
    std::vector<std::pair<int64_t, int64_t>> Commands()
    {
        std::vector<std::pair<int64_t, int64_t>> commands;
        for (const sdksim::LoggedCall& call : sdksim::CallsTo("EdsSendCommand"))
            commands.emplace_back(call.args.at(0), call.args.at(1));
        return commands;
    }

    // Asks the simulated body rather than CCamera, so the tests see what the body really holds and
    // not what the camera object believes it wrote.
    uint32_t BodySaveTo()
    {
        uint32_t value = 0;
        sdksim::Value(m_body, kEdsPropID_SaveTo, value);
        return value;
    }
};

using CommandList = std::vector<std::pair<int64_t, int64_t>>;
const std::pair<int64_t, int64_t> kTakePicture{kEdsCameraCommand_TakePicture, 0};
// Press and let-go are the same SDK command and differ only in the parameter, which is why the
// lists compare pairs and not just command numbers.
const std::pair<int64_t, int64_t> kFullPress{kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely};
const std::pair<int64_t, int64_t> kButtonOff{kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off};
const std::pair<int64_t, int64_t> kBulbStart{kEdsCameraCommand_BulbStart, 0};
const std::pair<int64_t, int64_t> kBulbEnd{kEdsCameraCommand_BulbEnd, 0};

}  // namespace

TEST_F(CameraShot, ReleaseAndPreviewRunOnAThreadOfTheirOwn)
{
    Connect("Canon EOS 5D Mark II");
    m_camera->Release();
    // The shot starts on another thread after Release has returned, so settling at once could find
    // no shot to wait for.
    ASSERT_TRUE(m_sink.WaitUntil([this] { return sdksim::Status(m_body).shotUnderWay; }));
    Settle();
    ASSERT_EQ(m_sink.ImageCount(), 1u);
    EXPECT_EQ(m_sink.Images()[0].exif.m_path, wxString::FromUTF8(InFolder("0001.JPG")));

    m_camera->Preview();
    ASSERT_TRUE(m_sink.WaitUntil([this] { return sdksim::Status(m_body).shotUnderWay; }));
    Settle();
    ASSERT_EQ(m_sink.ImageCount(), 2u);
    // A preview picture reaches the sink without a path, while the release before it was named
    // 0001.JPG in the folder.
    EXPECT_TRUE(m_sink.Images()[1].exif.m_path.empty());
    EXPECT_TRUE(m_sink.Commands().empty());
}

TEST_F(CameraShot, WithoutACameraReferenceNothingStarts)
{
    // Empties the log first, so that the check for no calls covers just the four calls on the
    // camera without a reference.
    sdksim::ClearCalls();
    CCamera camera(nullptr, &m_sink);
    camera.Release();
    camera.Preview();
    camera.EndBulbExposure();
    camera.TriggerReleaseThread(false);
    EXPECT_TRUE(sdksim::Calls().empty());
    EXPECT_TRUE(m_sink.Commands().empty());
}

TEST_F(CameraShot, EachBodyGetsItsOwnShotCommands)
{
    struct Case
    {
        const char* body;
        bool bulbMode;
        CommandList commands;
        bool bulbRunning;
    };
    // In bulb mode the 7D gets the press without the let-go, because the held button keeps the
    // exposure open. The 20D ignores bulb mode: it takes an ordinary picture and m_bulbRunning
    // stays false.
    const Case cases[] = {
        {"Canon EOS 5D Mark II", false, {kFullPress, kButtonOff}, false},
        {"Canon EOS 40D", false, {kTakePicture}, false},
        {"Canon EOS 20D", false, {kTakePicture}, false},
        // Bulb from the computer only on the live-view bodies.
        {"Canon EOS 20D", true, {kTakePicture}, false},
        {"Canon EOS 7D", true, {kFullPress}, true},
        {"Canon EOS 40D", true, {kBulbStart}, true},
    };
    for (const Case& c : cases)
    {
        // Each row needs a fresh body and sink. googletest also runs SetUp before the test and
        // TearDown after it, so both must bear being called again.
        SetUp();
        Connect(c.body);
        m_camera->m_bulbMode = c.bulbMode;
        m_camera->TriggerReleaseThread(false);
        EXPECT_EQ(Commands(), c.commands) << c.body << " bulb " << c.bulbMode;
        EXPECT_EQ(bool(m_camera->m_bulbRunning), c.bulbRunning) << c.body;
        EXPECT_FALSE(m_camera->m_previewRelease) << c.body;
        EXPECT_TRUE(m_sink.Commands().empty()) << c.body;
        TearDown();
    }
}

// Answers the body gives the first shot command, and what becomes of the shot.
TEST_F(CameraShot, CommandAnswersDecideWhetherTheShotStarted)
{
    struct Case
    {
        const char* body;
        bool bulbMode;
        int64_t failingCommand;
        EdsError answer;
        CommandList commands;
        bool started;
    };
    const Case cases[] = {
        // A 40D carries out a bulb start it answers "busy" to.
        {"Canon EOS 40D", true, kEdsCameraCommand_BulbStart, kEdsErr_DeviceBusy, {kBulbStart}, true},
        {"Canon EOS 40D", true, kEdsCameraCommand_BulbStart, kEdsErr_CommandUnavailable, {kBulbStart}, false},
        {"Canon EOS 5D Mark II", true, kEdsCameraCommand_PressShutterButton, kEdsErr_DeviceBusy, {kFullPress}, false},
        // The button is let go whatever the press answered.
        {"Canon EOS 5D Mark II", false, kEdsCameraCommand_PressShutterButton, kEdsErr_DeviceBusy,
         {kFullPress, kButtonOff}, false},
        {"Canon EOS 20D", false, kEdsCameraCommand_TakePicture, kEdsErr_DeviceBusy, {kTakePicture}, false},
    };
    for (const Case& c : cases)
    {
        SetUp();
        Connect(c.body);
        m_camera->m_bulbMode = c.bulbMode;
        // The 1 limits the failure to a single matching call. For the 5D Mark II outside bulb mode
        // that is the press, and the let-go that follows uses the same command number.
        sdksim::FailCall("EdsSendCommand", c.answer, 1, c.failingCommand);
        m_camera->TriggerReleaseThread(false);
        EXPECT_EQ(Commands(), c.commands) << c.body;
        // The bulb runs only if the shot started in bulb mode: the 40D answering busy gives true,
        // the same body answering "command unavailable" gives false.
        EXPECT_EQ(bool(m_camera->m_bulbRunning), c.started && c.bulbMode) << c.body;
        // A shot that did not start is reported, so the main window ends it.
        std::vector<PostedCommand> reported;
        if (!c.started)
            reported.emplace_back(WM_HW_ERROR, int(c.answer));
        // Comparing the whole list also proves that a started shot posts nothing and that a failed
        // one is reported just once.
        EXPECT_EQ(m_sink.Commands(), reported) << c.body;
        TearDown();
    }
}

TEST_F(CameraShot, AFailedPreviewGivesBackTheUsersSaveTo)
{
    Connect("Canon EOS 5D Mark II", 14);
    ASSERT_EQ(BodySaveTo(), uint32_t(kEdsSaveTo_Both));
    sdksim::FailCall("EdsSendCommand", kEdsErr_DeviceBusy, 1, kEdsCameraCommand_PressShutterButton);
    m_camera->TriggerReleaseThread(true);
    // A preview moves SaveTo to the host before it presses the button, so a failed press has to
    // put Both back or the user's later pictures would miss the card.
    EXPECT_EQ(BodySaveTo(), uint32_t(kEdsSaveTo_Both));
    EXPECT_FALSE(m_camera->m_previewRelease);
    EXPECT_EQ(m_sink.Commands(), (std::vector<PostedCommand>{{WM_HW_ERROR, int(kEdsErr_DeviceBusy)}}));

    // After a successful preview the computer keeps the pictures until the
    // main window ends the shot.
    m_sink.Clear();
    m_camera->TriggerReleaseThread(true);
    EXPECT_TRUE(m_camera->m_previewRelease);
    EXPECT_EQ(BodySaveTo(), uint32_t(kEdsSaveTo_Host));
    Settle();
    EXPECT_EQ(m_sink.ImageCount(), 1u);
}

TEST_F(CameraShot, AFailingSaveToWriteSendsNoShotCommand)
{
    Connect("Canon EOS 5D Mark II", 14);
    // The write comes before the shot command, so its refusal must stop the shot, and the error
    // posted is the property's own code.
    sdksim::RefuseWrite(kEdsPropID_SaveTo, kEdsErr_PropertyValueRefused, 1);
    m_camera->TriggerReleaseThread(true);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(m_camera->m_previewRelease);
    EXPECT_EQ(m_sink.Commands(), (std::vector<PostedCommand>{{WM_HW_ERROR, int(kEdsErr_PropertyValueRefused)}}));
}

TEST_F(CameraShot, BulbRunsWithItsSecondsUntilEnded)
{
    struct Case
    {
        const char* body;
        CommandList start;
        CommandList end;
    };
    const Case cases[] = {
        {"Canon EOS 40D", {kBulbStart}, {kBulbEnd, kButtonOff}},
        {"Canon EOS 7D", {kFullPress}, {kBulbEnd, kButtonOff}},
    };
    for (const Case& c : cases)
    {
        SetUp();
        ASSERT_TRUE(sdksim::AttachCamera(c.body));
        // The value is set before Connect, so the camera finds it in place when it first meets the
        // body.
        ASSERT_TRUE(sdksim::SetValue(c.body, kEdsPropID_Tv, 0x0C));
        Connect(c.body);
        // Ending with nothing running sends nothing.
        m_camera->EndBulbExposure();
        EXPECT_TRUE(Commands().empty()) << c.body;

        m_camera->m_bulbMode = true;
        m_camera->TriggerReleaseThread(false);
        EXPECT_EQ(Commands(), c.start) << c.body;
        ASSERT_TRUE(m_camera->m_bulbRunning) << c.body;
        // Each Settle lets one more second of the exposure pass, so three of them post the times
        // 1, 2 and 3.
        for (int second = 0; second < 3; ++second)
            Settle();
        EXPECT_EQ(m_sink.Commands(),
                  (std::vector<PostedCommand>{{WM_BULB_TIME, 1}, {WM_BULB_TIME, 2}, {WM_BULB_TIME, 3}}))
            << c.body;
        EXPECT_EQ(m_sink.ImageCount(), 0u);

        sdksim::ClearCalls();
        m_camera->EndBulbExposure();
        // The ending is the same however the bulb began: the 40D is sent the let-go too, although
        // its start never pressed the button.
        EXPECT_EQ(Commands(), c.end) << c.body;
        EXPECT_FALSE(m_camera->m_bulbRunning);
        Settle();
        EXPECT_GE(m_sink.ImageCount(), 1u) << c.body;
        TearDown();
    }
}

// A camera being destroyed lets no new shot thread in; one already running
// is waited for.
TEST_F(CameraShot, DestroyingTheCameraWaitsForItsShotThread)
{
    Connect("Canon EOS 5D Mark II");
    sdksim::SetTransferBeforeShotReturns(true);
    sdksim::HoldDownloadsHalfway(true);
    m_camera->Release();
    // Once one download hangs halfway, the shot is certainly still running when the destruction
    // begins.
    ASSERT_TRUE(m_sink.WaitUntil([] { return sdksim::DownloadsWaiting() == 1; }));
    // The destructor blocks until the shot thread is done, and that thread is stuck in the held
    // download. Destroying on this thread would therefore never get to the line that lifts the
    // hold.
    std::thread destroy([this] { m_camera.reset(); });
    sdksim::HoldDownloadsHalfway(false);
    destroy.join();
    EXPECT_EQ(sdksim::CountCalls("EdsCloseSession"), 1u);
    // Late events may still hold SDK objects, so they must be delivered before the leak check
    // means anything.
    sdksim::WaitUntilEventsDelivered();
    EXPECT_TRUE(sdksim::LiveObjects().empty()) << LiveObjectsText();
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
}
