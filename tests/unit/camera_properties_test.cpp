// varlen-test: sanitize
// The property reads, save-to, UI lock, custom functions and clock that the
// connection relies on, against the simulated camera.
#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "sdk/CameraSdk.h"
#include "sdk/SimulatedCamera.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Tests the camera calls that a connection relies on: save-to, UI lock, text and number reads,
// custom functions, the clock and live view. Connect attaches a simulated body, connects a CCamera
// to it and clears the call log, so a test counts only its own SDK calls. The fixture replaces the
// sleep function and adds up the requested milliseconds, so retries can be checked without
// waiting. Tests that go through several bodies call SetUp and TearDown themselves for each one,
// which is why both must stand being run more than once in a test.
class CameraProperties : public testing::Test
{
protected:
    void SetUp() override
    {
        sdksim::Reset();
        EdsInitializeSDK();
        // The function captures this, so it must not outlive the fixture; TearDown removes it.
        Clock::SetSleepFunction([this](int ms) { m_slept += ms; });
    }
    void TearDown() override
    {
        // The camera is destroyed first, while the SDK is still initialised and the sleep function
        // is still in place. On a second TearDown the pointer is already empty and the reset does
        // nothing.
        m_camera.reset();
        Clock::SetSleepFunction(nullptr);
        Clock::SetNowFunction(nullptr);
        EdsTerminateSDK();
        sdksim::Reset();
    }

    CCamera& Connect(const std::string& body)
    {
        EXPECT_TRUE(sdksim::AttachCamera(body)) << body;
        m_camera = std::make_unique<CCamera>(nullptr, nullptr);
        m_camera->Connect();
        // Calls made while the connection's events are delivered must be in the log before it is
        // cleared, or they would spoil a test's counts.
        sdksim::WaitUntilEventsDelivered();
        sdksim::ClearCalls();
        return *m_camera;
    }

    static size_t StatusCommands(EdsCameraStatusCommand command)
    {
        return sdksim::CountCalls("EdsSendStatusCommand", {command});
    }

    std::unique_ptr<CCamera> m_camera;
    // Total milliseconds requested since the fixture was created, including any during connecting;
    // SetUp does not reset it.
    int m_slept = 0;
};

// Packs the words in the host's byte order, four bytes each, as the body's raw property data; {9,
// 1} becomes 8 bytes.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t at = 0;
    for (uint32_t word : words)
    {
        std::memcpy(bytes.data() + at, &word, 4);
        at += 4;
    }
    return bytes;
}

}  // namespace

TEST_F(CameraProperties, StoreOnCFWritesTheBodysSaveToValue)
{
    struct Case
    {
        const char* body;
        int choice;
        // The camera's own mode number, which differs from the value sent to the body.
        int saveTo;
        uint32_t written;
    };
    // On the 20D choices 2 and 3 end in the same written value but in different modes, 13 and 14,
    // so the mode keeps the user's choice even where the body cannot follow it.
    const Case cases[] = {
        {"Canon EOS 20D", 2, 13, kEdsSaveTo_Both},    // older bodies cannot save to the card alone
        {"Canon EOS 40D", 2, 13, kEdsSaveTo_Camera},
        {"Canon EOS 20D", 3, 14, kEdsSaveTo_Both},
        {"Canon EOS 5D Mark II", 3, 14, kEdsSaveTo_Both},
    };
    for (const Case& c : cases)
    {
        // Starts the simulator afresh, so the counts and the stored value belong to this body
        // alone.
        SetUp();
        CCamera& camera = Connect(c.body);
        EXPECT_EQ(camera.StoreOnCF(c.choice), 0) << c.body;
        EXPECT_EQ(camera.m_saveTo, c.saveTo) << c.body;
        uint32_t value = 0;
        ASSERT_TRUE(sdksim::Value(c.body, kEdsPropID_SaveTo, value));
        EXPECT_EQ(value, c.written) << c.body << " choice " << c.choice;
        EXPECT_EQ(sdksim::CountCalls("EdsSetCapacity"), 1u) << c.body;

        // Back to the computer: 2 on every body.
        EXPECT_EQ(camera.StoreOnCF(1), 0);
        ASSERT_TRUE(sdksim::Value(c.body, kEdsPropID_SaveTo, value));
        EXPECT_EQ(value, uint32_t(kEdsSaveTo_Host)) << c.body;
        TearDown();
    }
}

TEST_F(CameraProperties, SaveToAlreadySetSendsNothing)
{
    CCamera& camera = Connect("Canon EOS 40D");  // connecting set the computer
    EXPECT_EQ(camera.StoreOnCF(1), 0);
    EXPECT_EQ(camera.StoreOnCF(9), 0);  // unknown choice keeps the mode
    // 2 is the mode for saving to the computer; the unknown choice 9 must not disturb it.
    EXPECT_EQ(camera.m_saveTo, 2);
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
    EXPECT_EQ(sdksim::CountCalls("EdsSetCapacity"), 0u);
}

TEST_F(CameraProperties, RefusedSaveToIsReportedAndCapacitySentAgain)
{
    CCamera& camera = Connect("Canon EOS 40D");
    sdksim::RefuseWrite(kEdsPropID_SaveTo, kEdsErr_PropertyValueRefused);
    // The SDK's error code is the return value, with 0 for success. The capacity is sent even
    // though the write failed.
    EXPECT_EQ(camera.StoreOnCF(3), int(kEdsErr_PropertyValueRefused));
    EXPECT_EQ(sdksim::CountCalls("EdsSetCapacity"), 1u);
}

// Only the first Lock and the Unlock that brings the count back to 0 reach the body: the count
// goes 1, 2 with one lock sent, then 1 with nothing sent, then 0 with one unlock.
TEST_F(CameraProperties, UiLockNestsOnOlderBodies)
{
    CCamera& camera = Connect("Canon EOS 20D");
    EXPECT_TRUE(camera.Lock());
    EXPECT_TRUE(camera.Lock());
    EXPECT_EQ(camera.m_lockCount, 2);
    EXPECT_EQ(StatusCommands(kEdsCameraStatusCommand_UILock), 1u);
    camera.Unlock();
    EXPECT_EQ(StatusCommands(kEdsCameraStatusCommand_UIUnLock), 0u);
    camera.Unlock();
    EXPECT_EQ(StatusCommands(kEdsCameraStatusCommand_UIUnLock), 1u);
    camera.Unlock();  // already open: sent all the same
    EXPECT_EQ(StatusCommands(kEdsCameraStatusCommand_UIUnLock), 2u);
    // An extra Unlock leaves the count at 0 and not at -1, which would throw off the next Lock.
    EXPECT_EQ(camera.m_lockCount, 0);
    EXPECT_EQ(sdksim::Status("Canon EOS 20D").uiLockDepth, 0);
}

// Lock still reports success here, so callers need not tell the bodies apart, and the count stays
// at 0 as there is nothing to undo.
TEST_F(CameraProperties, NewerBodiesAreNeverLocked)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    EXPECT_TRUE(camera.Lock());
    camera.Unlock();
    camera.Unlock();
    EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand"), 0u);
    EXPECT_EQ(camera.m_lockCount, 0);
}

TEST_F(CameraProperties, RefusedLockAndUnlock)
{
    CCamera& camera = Connect("Canon EOS 20D");
    // Refused every time, so repeated attempts inside Lock cannot hide the failure.
    sdksim::FailCall("EdsSendStatusCommand", kEdsErr_DeviceBusy, sdksim::kAlways, kEdsCameraStatusCommand_UILock);
    EXPECT_FALSE(camera.Lock());
    EXPECT_EQ(camera.m_lockCount, 0);
    EXPECT_EQ(StatusCommands(kEdsCameraStatusCommand_UIUnLock), 1u);  // undoes a half-taken lock

    // Lifts the refusal of the lock command, and clearing the log drops the unlock just counted,
    // so the three below all come from Unlock.
    sdksim::ClearFaults();
    sdksim::ClearCalls();
    sdksim::FailCall("EdsSendStatusCommand", kEdsErr_DeviceBusy, sdksim::kAlways, kEdsCameraStatusCommand_UIUnLock);
    camera.Unlock();
    EXPECT_EQ(StatusCommands(kEdsCameraStatusCommand_UIUnLock), 3u);  // at most three, a second apart
    // Three attempts have two pauses of 1000 ms between them and none after the last. As m_slept
    // is a running total, this also shows that neither connecting nor the refused Lock slept.
    EXPECT_EQ(m_slept, 2000);
}

TEST_F(CameraProperties, TextReadsStopBelow1024Bytes)
{
    CCamera& camera = Connect("Canon EOS 7D");
    wxString text = "unchanged";
    // The NUL counts towards the limit: 1023 letters make 1024 bytes and are refused, while the
    // 1022 letters further down make 1023 and pass.
    ASSERT_TRUE(sdksim::SetText("Canon EOS 7D", kEdsPropID_OwnerName, std::string(1023, 'A')));  // 1024 with NUL
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_OwnerName, text));
    EXPECT_EQ(text, "unchanged");
    ASSERT_TRUE(sdksim::SetText("Canon EOS 7D", kEdsPropID_OwnerName, std::string(1022, 'B')));
    EXPECT_TRUE(camera.GetProperty(kEdsPropID_OwnerName, text));
    EXPECT_EQ(text, wxString(1022, 'B'));
    // A byte outside ASCII is no reason to fail.
    ASSERT_TRUE(sdksim::SetText("Canon EOS 7D", kEdsPropID_OwnerName, "Jos\xE9 M."));
    EXPECT_TRUE(camera.GetProperty(kEdsPropID_OwnerName, text));
    // The byte is replaced by a question mark and the rest of the text is kept.
    EXPECT_EQ(text, "Jos? M.");
    // Not a text: refused.
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_BatteryLevel, text));
}

TEST_F(CameraProperties, ThirtyTwoBitReadsMoveFourBytesOfTheRightType)
{
    CCamera& camera = Connect("Canon EOS 7D");
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 7D", kEdsPropID_BatteryLevel, 75));
    sdksim::ClearCalls();
    int32_t battery = -7;
    EXPECT_TRUE(camera.GetProperty(kEdsPropID_BatteryLevel, battery));
    EXPECT_EQ(battery, 75);
    auto reads = sdksim::CallsTo("EdsGetPropertyData", {kEdsPropID_BatteryLevel});
    ASSERT_EQ(reads.size(), 1u);
    // The third logged argument is the size in bytes.
    EXPECT_EQ(reads[0].args.at(2), 4);

    uint32_t unsignedBattery = 99;
    // The size is right but the signedness is not, and that alone is enough for a refusal that
    // leaves the variable as it was.
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_BatteryLevel, unsignedBattery));  // it is signed
    EXPECT_EQ(unsignedBattery, 99u);
    uint32_t saveTo = 0;
    EXPECT_TRUE(camera.GetProperty(kEdsPropID_SaveTo, saveTo));
    EXPECT_EQ(saveTo, uint32_t(kEdsSaveTo_Host));
}

TEST_F(CameraProperties, CustomFunctionsOfBlocksAndNumbers)
{
    {
        CCamera& camera = Connect("Canon EOS 5D Mark II");
        // The parameter names block 7, entry 3. The value 0x10002 has a bit above the low 16, so a
        // result of 2 shows that the upper half is dropped.
        ASSERT_TRUE(sdksim::SetValue("Canon EOS 5D Mark II", kEdsPropID_CFn, 0x10002, 7 * 256 + 3));
        camera.ReadCustomSettings();
        EXPECT_EQ(camera.CFn(4, 3), 2u);  // block 7 fills row 4, low 16 bits
        EXPECT_EQ(camera.m_buttonFunction1, "N/A");
        // Takes the first body down completely; the SetUp after the block starts again for a body
        // with another numbering.
        TearDown();
    }
    SetUp();
    CCamera& camera = Connect("Canon EOS 20D");
    // On this body the parameter is a plain function number without a block, and it lands in row 0
    // under that number.
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 20D", kEdsPropID_CFn, 1, 4));
    camera.ReadCustomSettings();
    EXPECT_EQ(camera.CFn(0, 4), 1u);
    // Places that were not set read as 0, and so does a negative row, instead of reaching outside
    // the table.
    EXPECT_EQ(camera.CFn(5, 0), 0u);
    EXPECT_EQ(camera.CFn(0, 30), 0u);
    EXPECT_EQ(camera.CFn(-1, 4), 0u);
}

TEST_F(CameraProperties, ButtonAssignmentOfThe7D)
{
    struct Case
    {
        uint32_t shutter;
        uint32_t afOn;
        const char* first;
        const char* second;
    };
    // The first column is the shutter button and the second the AF-ON button. A number without a
    // name gives "N/A", as 3 does for the shutter and 5 for AF-ON.
    const Case cases[] = {
        {0, 0, "Metering + AF start", "Metering + AF start"},
        {1, 3, "Metering start", "FE lock"},
        {2, 4, "AE lock", "disabled"},
        {3, 5, "N/A", "N/A"},
    };
    CCamera& camera = Connect("Canon EOS 7D");
    for (const Case& c : cases)
    {
        // The buttons sit in the second and fourth words; the 9s are filler, and reading the wrong
        // word would not give the expected names. For the second case the words are 9, 1, 9, 3.
        ASSERT_TRUE(sdksim::SetBytes("Canon EOS 7D", kEdsPropID_CFn, Words({9, c.shutter, 9, c.afOn}), 7 * 256 + 12));
        camera.ReadCustomSettings();
        EXPECT_EQ(camera.m_buttonFunction1, c.first);
        EXPECT_EQ(camera.m_buttonFunction2, c.second);
    }
    // Too short to hold both buttons.
    ASSERT_TRUE(sdksim::SetBytes("Canon EOS 7D", kEdsPropID_CFn, Words({9, 1}), 7 * 256 + 12));
    camera.ReadCustomSettings();
    EXPECT_EQ(camera.m_buttonFunction1, "N/A");
}

TEST_F(CameraProperties, WithoutACameraNothingIsSent)
{
    CCamera camera(nullptr, nullptr);
    sdksim::ClearCalls();
    uint32_t value = 5;
    wxString text;
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_SaveTo, value));
    EXPECT_FALSE(camera.GetProperty(kEdsPropID_ProductName, text));
    // 0 means no error: with no camera present, setting the mode is not treated as a failure,
    // unlike the reads above.
    EXPECT_EQ(camera.SetSaveTo(13), 0);
    EXPECT_FALSE(camera.Lock());
    // A newer-protocol body is never locked, but without a camera there is
    // still nothing to lock for.
    camera.m_newGeneration = true;
    EXPECT_FALSE(camera.Lock());
    // Put back before Unlock, because a newer body is sent no unlock anyway and the empty log
    // would then prove nothing.
    camera.m_newGeneration = false;
    camera.Unlock();
    camera.SyncDateTimeToPC();
    camera.ReadCustomSettings();
    EXPECT_EQ(camera.m_buttonFunction2, "N/A");
    EXPECT_TRUE(sdksim::Calls().empty());
}

TEST_F(CameraProperties, ClockIsSetAtTheStartOfTheNextSecond)
{
    CCamera& camera = Connect("Canon EOS 40D");
    sdksim::UseSimulatedClock(0);
    sdksim::ClearCalls();
    // The first three queries answer 14:22:00 and the fourth and later ones 14:22:01, so the
    // camera has to keep asking until the second changes. Writing at once would set second 0 and
    // fail the last check.
    int reads = 0;
    // 2010-03-05 14:22:00 UTC, reaching the next second after a few polls.
    Clock::SetNowFunction([&reads] { return time_t(1267798920) + (++reads > 3 ? 1 : 0); });
    camera.SyncDateTimeToPC();
    auto writes = sdksim::CallsTo("EdsSetPropertyData", {kEdsPropID_DateTime});
    ASSERT_EQ(writes.size(), 1u);
    // The whole time record goes out in a single write: seven 32-bit fields, 28 bytes.
    EXPECT_EQ(writes[0].args.at(2), 28);
    EdsTime time = sdksim::BodyClockNow("Canon EOS 40D");
    EXPECT_EQ(time.year, 2010u);
    EXPECT_EQ(time.month, 3u);
    EXPECT_EQ(time.day, 5u);
    EXPECT_EQ(time.hour, 14u);
    EXPECT_EQ(time.minute, 22u);
    EXPECT_EQ(time.second, 1u);
}

// EvfOn without an argument asks for the state; with one it switches live view on or off.
TEST_F(CameraProperties, LiveViewOutputToTheComputer)
{
    CCamera& camera = Connect("Canon EOS 5D Mark II");
    uint32_t device = 0;
    EXPECT_FALSE(camera.EvfOn());
    EXPECT_TRUE(camera.EvfOn(true));
    EXPECT_TRUE(camera.EvfOn());
    ASSERT_TRUE(sdksim::Value("Canon EOS 5D Mark II", kEdsPropID_Evf_OutputDevice, device));
    // The output device is a set of bits, so only the computer's bit is tested and other outputs
    // may be on as well.
    EXPECT_TRUE(device & kEdsEvfOutputDevice_PC);
    uint32_t mode = 0;
    ASSERT_TRUE(sdksim::Value("Canon EOS 5D Mark II", kEdsPropID_Evf_Mode, mode));
    EXPECT_EQ(mode, 1u);

    // The log is not cleared again before the switch-off, so the counts at the end span both
    // calls; repeating "on" must add nothing to them.
    sdksim::ClearCalls();
    EXPECT_TRUE(camera.EvfOn(true));  // already there: nothing written
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);

    EXPECT_TRUE(camera.EvfOn(false));
    ASSERT_TRUE(sdksim::Value("Canon EOS 5D Mark II", kEdsPropID_Evf_OutputDevice, device));
    EXPECT_FALSE(device & kEdsEvfOutputDevice_PC);
    // Switching off also sends the live-view autofocus command with 0 and unlocks the controls,
    // once each.
    EXPECT_EQ(sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_DoEvfAf, 0}), 1u);
    EXPECT_EQ(StatusCommands(kEdsCameraStatusCommand_UIUnLock), 1u);
    EXPECT_FALSE(camera.EvfOn());
}

// A request to switch on is turned down without a write, so the body's properties stay as they
// were.
TEST_F(CameraProperties, NoLiveViewOnOlderBodies)
{
    CCamera& camera = Connect("Canon EOS 20D");
    EXPECT_FALSE(camera.EvfOn(true));
    EXPECT_FALSE(camera.EvfOn());
    EXPECT_FALSE(camera.EvfAllowHistogram());
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
}

TEST_F(CameraProperties, LiveHistogramAllowedByBodyAndCustomFunction)
{
    struct Case
    {
        const char* body;
        int32_t setting;  // block 8 entry 16, or -1 to leave it
        bool allowed;
    };
    // The first two bodies are decided by model alone, with no custom function set. The 40D
    // follows its setting, and its two rows need separate setups so that the 1 does not carry over
    // to the 0.
    const Case cases[] = {
        {"Canon EOS 5D Mark II", -1, true},
        {"Canon EOS-1D Mark III", -1, false},
        {"Canon EOS 40D", 1, true},
        {"Canon EOS 40D", 0, false},
    };
    for (const Case& c : cases)
    {
        SetUp();
        CCamera& camera = Connect(c.body);
        if (c.setting >= 0)
        {
            ASSERT_TRUE(sdksim::SetValue(c.body, kEdsPropID_CFn, uint32_t(c.setting), 8 * 256 + 16)) << c.body;
            // The value set on the body takes effect only after this call, which reads it into the
            // table that CFn answers from.
            camera.ReadCustomSettings();
        }
        EXPECT_EQ(camera.EvfAllowHistogram(), c.allowed) << c.body << " " << c.setting;
        TearDown();
    }
}

TEST_F(CameraProperties, MirrorLockupFromTheBodysCustomFunction)
{
    struct Case
    {
        const char* body;
        EdsInt32 parameter;  // where the body keeps it
    };
    // Three places for the same function: block 6, entry 15 is parameter 1551, while the older
    // numbering uses plain 12 or 7 depending on the body.
    const Case cases[] = {
        {"Canon EOS 5D Mark II", 6 * 256 + 15},  // row 3, entry 15
        {"Canon EOS 20D", 12},
        {"Canon EOS DIGITAL REBEL XTi", 7},
    };
    for (const Case& c : cases)
    {
        SetUp();
        CCamera& camera = Connect(c.body);
        // Checked before the function is set, so the later true can only come from the value
        // written to this parameter.
        EXPECT_FALSE(camera.MLU()) << c.body;
        ASSERT_TRUE(sdksim::SetValue(c.body, kEdsPropID_CFn, 1, c.parameter)) << c.body;
        camera.ReadCustomSettings();
        EXPECT_TRUE(camera.MLU()) << c.body;
        TearDown();
    }
}
