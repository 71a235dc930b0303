// The photographer's script for the program's own run: its parsing, its
// actions timed from the connection, and a malformed script told once.
#include <gtest/gtest.h>

#include "sdk/Script.h"
#include "support/StandInFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Kind = sdksim::ScriptAction::Kind;

// Releases the item it is handed, because the reference belongs to the handler, and otherwise
// drops the event. A transfer request is therefore delivered and recorded, but no file is fetched.
EdsError IgnoreObject(EdsObjectEvent, EdsBaseRef item, void*)
{
    EdsRelease(item);
    return kEdsErr_OK;
}

// Moves one character past each hit, so overlapping hits count too: "aa" is found twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class SdkScript : public StandInTest
{
protected:
    void SetUp() override
    {
        FreshStandIn();
        UseTestClock();
        sdksim::SetPictureScale(64);
        ASSERT_NO_FATAL_FAILURE(Attach("Canon EOS 40D"));
    }
    void TearDown() override
    {
        Disconnect();
        sdksim::UseEnvironmentScript();
        // The variable belongs to the whole process, so it is removed even after tests that did
        // not set it. Otherwise one test's script would still be there for the next.
        unsetenv("VARLEN_CAMERA_SCRIPT");
        sdksim::Reset();
    }

    // Connects as the program does, ending with the computer's capacity.
    void Connect()
    {
        ASSERT_NO_FATAL_FAILURE(OpenSavingToHost(IgnoreObject, nullptr));
        ASSERT_EQ(EdsSetCapacity(m_camera, EdsCapacity{0x7FFFFFFF, 4096, 1}), kEdsErr_OK);
        sdksim::DeliverEvents();
        // Forgets what connecting itself caused, so the events counted later come from the script.
        sdksim::ClearDeliveredEvents();
    }
    // The events the body sent during the next `ms` milliseconds.
    std::vector<sdksim::DeliveredEvent> During(int64_t ms)
    {
        // The record is emptied before the clock moves, so the returned list holds just what this
        // call delivered. Consecutive calls add up: time runs on from where the last one stopped.
        sdksim::ClearDeliveredEvents();
        sdksim::AdvanceClock(ms);
        sdksim::DeliverEvents();
        return sdksim::DeliveredEvents();
    }
};

}  // namespace

TEST(SdkScriptParsing, WellFormedScripts)
{
    // Spaces, capitals in the action name and a closing semicolon are all accepted. The actions
    // keep the order in which they were written, not the order of their times: 0.5 s stays third,
    // behind 3 s and 5 s.
    sdksim::CameraScript script =
        sdksim::ParseCameraScript(" 3: shutter; 5:SHUTTER ;0.5: set 0x402 72; 12: error 0x2A; 20: shutdown 0x89;");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.actions.size(), 5u);
    // Times are written in seconds and kept in milliseconds: "3" becomes 3000 and "0.5" becomes
    // 500.
    EXPECT_EQ(script.actions[0].atMs, 3000);
    EXPECT_EQ(script.actions[0].kind, Kind::Shutter);
    EXPECT_EQ(script.actions[1].kind, Kind::Shutter);
    EXPECT_EQ(script.actions[2].atMs, 500);
    EXPECT_EQ(script.actions[2].kind, Kind::SetValue);
    EXPECT_EQ(script.actions[2].first, 0x402u);
    EXPECT_EQ(script.actions[2].second, 72u);
    EXPECT_EQ(script.actions[3].kind, Kind::CaptureError);
    EXPECT_EQ(script.actions[3].first, 0x2Au);
    EXPECT_EQ(script.actions[4].kind, Kind::ShutDown);
    EXPECT_EQ(script.actions[4].first, 0x89u);

    // A leading zero is still decimal.
    script = sdksim::ParseCameraScript("1: set 0x402 010; 2: shutdown 0089; 3: error 0X2a");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.actions.size(), 3u);
    // Read as octal, "010" would give 8, and "0089" would not be a number at all. A capital X in
    // the hex mark is as good as a small one.
    EXPECT_EQ(script.actions[0].second, 10u);
    EXPECT_EQ(script.actions[1].first, 89u);
    EXPECT_EQ(script.actions[2].first, 0x2Au);

    // No script and a blank script are both valid and empty; neither may be reported as an error.
    EXPECT_TRUE(sdksim::ParseCameraScript(nullptr).actions.empty());
    EXPECT_TRUE(sdksim::ParseCameraScript(nullptr).error.empty());
    EXPECT_TRUE(sdksim::ParseCameraScript("  ").error.empty());
}

TEST(SdkScriptParsing, MalformedScriptsTakeNoActionAtAll)
{
    // Each text breaks one rule of the form "seconds: action numbers". 0x1FFFFFFFF, for instance,
    // needs 33 bits and must be refused rather than cut to 0xFFFFFFFF.
    const char* const malformed[] = {
        "shutter",              // no time
        "3 shutter",            // no colon
        "x: shutter",           // time not a number
        "-1: shutter",          // negative time
        "3:",                   // no action
        "3: jump",              // unknown action
        "3: shutdown",          // code missing
        "3: error 0x2A 1",      // one number too many
        "3: set 0x402",         // value missing
        "3: set 0x402 zz",      // value not a number
        "3: error 0x1FFFFFFFF", // beyond 32 bits
        "3: error 0x",          // hex mark without digits
        "3: error 0x-2",        // no sign after the mark
        "3: error 2A",          // hex digits need the mark
        "1: shutter; 2: oops",  // one bad entry spoils the script
    };
    for (const char* text : malformed)
    {
        sdksim::CameraScript script = sdksim::ParseCameraScript(text);
        EXPECT_FALSE(script.error.empty()) << text;
        // Matters most for the last text, whose first entry is well formed: its shutter action
        // must not survive the error in the second.
        EXPECT_TRUE(script.actions.empty()) << text;
    }
}

TEST_F(SdkScript, ActionsRunAtTheirSecondsFromTheConnection)
{
    // An empty string means the script was accepted; otherwise the result is the error text.
    ASSERT_EQ(sdksim::UseCameraScript("1: shutter; 2: set 0x402 0x50; 3: error 0x2A; 4: shutdown 0x89"), "");
    sdksim::AdvanceClock(5000);  // time before the connection does not count
    sdksim::DeliverEvents();
    EXPECT_EQ(sdksim::Status("Canon EOS 40D").shotsTaken, 0);
    Connect();

    // Counted from the connection, the steps end at 0.9, 1.0, 1.9, 2.9, 3.9 and 4.9 s. Each of the
    // later windows thus holds exactly one scripted action, well away from its edges.
    EXPECT_TRUE(During(900).empty());
    sdksim::AdvanceClock(100);  // 1 s: the shutter is pressed on the body
    EXPECT_TRUE(sdksim::Status("Canon EOS 40D").shotUnderWay);
    // The shot begun at 1 s ends within this window, and its one picture is offered for transfer.
    std::vector<sdksim::DeliveredEvent> events = During(900);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, uint32_t(kEdsObjectEvent_DirItemRequestTransfer));

    events = During(1000);  // 2 s
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, uint32_t(kEdsPropertyEvent_PropertyChanged));
    EXPECT_EQ(events[0].property, uint32_t(kEdsPropID_ISOSpeed));
    uint32_t iso = 0;
    // The event names the property but is not checked for a value, so the new ISO is read from the
    // body itself.
    ASSERT_TRUE(sdksim::Value("Canon EOS 40D", kEdsPropID_ISOSpeed, iso));
    EXPECT_EQ(iso, 0x50u);

    events = During(1000);  // 3 s
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, uint32_t(kEdsStateEvent_CaptureError));
    EXPECT_EQ(events[0].parameter, 0x2Au);

    events = During(1000);  // 4 s
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, uint32_t(kEdsStateEvent_Shutdown));
    EXPECT_EQ(events[0].parameter, 0x89u);
    EXPECT_TRUE(sdksim::Status("Canon EOS 40D").shutDown);
}

TEST_F(SdkScript, TheScriptRunsOncePerRun)
{
    // The action is due at 1 s and each connection lasts 2 s, so a script started afresh by the
    // second connection would take a second picture.
    ASSERT_EQ(sdksim::UseCameraScript("1: shutter"), "");
    Connect();
    During(2000);
    Disconnect();
    Connect();
    During(2000);
    EXPECT_EQ(sdksim::Status("Canon EOS 40D").shotsTaken, 1);
}

TEST_F(SdkScript, AMalformedScriptFromTheEnvironmentIsToldOnceAndIgnored)
{
    // The first entry is valid on purpose: it shows that the whole script is dropped, not just the
    // bad part.
    setenv("VARLEN_CAMERA_SCRIPT", "1: shutter; 2: explode", 1);
    sdksim::UseEnvironmentScript();
    // Capturing starts before the first connection and spans both, so a message repeated on
    // reconnecting would be counted too.
    testing::internal::CaptureStderr();
    Connect();
    During(3000);
    Disconnect();
    Connect();
    During(3000);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(told, "VARLEN_CAMERA_SCRIPT"), 1u) << told;
    // The message has to quote the offending word, so that the photographer can find the mistake.
    EXPECT_NE(told.find("explode"), std::string::npos) << told;
    EXPECT_EQ(sdksim::Status("Canon EOS 40D").shotsTaken, 0);
}

TEST_F(SdkScript, AScriptFromTheEnvironmentRuns)
{
    setenv("VARLEN_CAMERA_SCRIPT", "0.5: error 0x87", 1);
    sdksim::UseEnvironmentScript();
    Connect();
    // The action is due at 500 ms, inside this window of 1000 ms.
    std::vector<sdksim::DeliveredEvent> events = During(1000);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, uint32_t(kEdsStateEvent_CaptureError));
    EXPECT_EQ(events[0].parameter, 0x87u);
}
