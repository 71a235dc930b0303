#include <gtest/gtest.h>

#include "sdk/CameraSdk.h"
#include "sdk/SimulatedCamera.h"

#include <cstring>
#include <string>

namespace {

class SdkSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        sdksim::Reset();
        ASSERT_EQ(EdsInitializeSDK(), kEdsErr_OK);
    }
    void TearDown() override { sdksim::Reset(); }

    // The camera carries its own reference, so the list can be released before returning; the
    // caller must release the camera. EXPECT is used because ASSERT cannot leave a function that
    // returns a value.
    EdsCameraRef FirstCamera()
    {
        EdsCameraListRef list = nullptr;
        EXPECT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
        EdsCameraRef camera = nullptr;
        EXPECT_EQ(EdsGetChildAtIndex(list, 0, &camera), kEdsErr_OK);
        EXPECT_EQ(EdsRelease(list), kEdsErr_OK);
        return camera;
    }
};

// Asks for type and size first, then reads that many bytes into a zeroed buffer. Any failure, or a
// property that is not text, gives "(unreadable)", which then shows up in the caller's comparison.
std::string ReadText(EdsCameraRef camera, EdsPropertyID id)
{
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    if (EdsGetPropertySize(camera, id, 0, &type, &size) != kEdsErr_OK || type != kEdsDataType_String)
        return "(unreadable)";
    char text[1024] = {};
    if (EdsGetPropertyData(camera, id, 0, size, text) != kEdsErr_OK)
        return "(unreadable)";
    return text;
}

TEST_F(SdkSession, ListsAttachedCamerasInOrderWithTheirDescriptions)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS DIGITAL REBEL XSi"));
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
    EdsUInt32 count = 0;
    ASSERT_EQ(EdsGetChildCount(list, &count), kEdsErr_OK);
    ASSERT_EQ(count, 2u);
    // The list must follow the order in which the bodies were attached.
    const char* expected[] = {"Canon EOS 7D", "Canon EOS DIGITAL REBEL XSi"};
    for (EdsInt32 i = 0; i < 2; ++i) {
        EdsCameraRef camera = nullptr;
        ASSERT_EQ(EdsGetChildAtIndex(list, i, &camera), kEdsErr_OK);
        EdsDeviceInfo info;
        ASSERT_EQ(EdsGetDeviceInfo(camera, &info), kEdsErr_OK);
        EXPECT_STREQ(info.szDeviceDescription, expected[i]);
        EXPECT_EQ(EdsRelease(camera), kEdsErr_OK);
    }
    // With two bodies the valid indices are 0 and 1, so 2 is the first one outside. The refused
    // call must leave the output pointer null.
    EdsCameraRef none = nullptr;
    EXPECT_EQ(EdsGetChildAtIndex(list, 2, &none), kEdsErr_IndexOutOfRange);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(EdsRelease(list), kEdsErr_OK);
    // Holds because both cameras and the list were released above; one forgotten reference would
    // remain here.
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

TEST_F(SdkSession, NoCameraAttachedGivesAnEmptyList)
{
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
    // Starts at 7 so that a call which succeeds without writing the count is noticed.
    EdsUInt32 count = 7;
    EXPECT_EQ(EdsGetChildCount(list, &count), kEdsErr_OK);
    EXPECT_EQ(count, 0u);
    EdsCameraRef camera = nullptr;
    EXPECT_NE(EdsGetChildAtIndex(list, 0, &camera), kEdsErr_OK);
    EdsRelease(list);
}

TEST_F(SdkSession, SessionGivesTheBodyTextsAndCloses)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    EdsCameraRef camera = FirstCamera();
    // Two things are wrong here, the null pointers and the closed session, and the pointers are
    // reported first. With valid pointers the next call gets the session error.
    EXPECT_EQ(EdsGetPropertySize(camera, kEdsPropID_ProductName, 0, nullptr, nullptr), kEdsErr_PointerInvalid);
    EdsDataType type;
    EdsUInt32 size;
    EXPECT_EQ(EdsGetPropertySize(camera, kEdsPropID_ProductName, 0, &type, &size), kEdsErr_SessionNotOpen);
    ASSERT_EQ(EdsOpenSession(camera), kEdsErr_OK);
    EXPECT_TRUE(sdksim::Status("Canon EOS 5D Mark II").sessionOpen);
    EXPECT_EQ(ReadText(camera, kEdsPropID_ProductName), "Canon EOS 5D Mark II");
    EXPECT_EQ(ReadText(camera, kEdsPropID_FirmwareVersion), "2.0.4");
    EXPECT_EQ(ReadText(camera, kEdsPropID_OwnerName), "Varlen Tester");
    EXPECT_EQ(EdsCloseSession(camera), kEdsErr_OK);
    EXPECT_FALSE(sdksim::Status("Canon EOS 5D Mark II").sessionOpen);
    EXPECT_EQ(EdsCloseSession(camera), kEdsErr_SessionNotOpen);
    EXPECT_EQ(EdsRelease(camera), kEdsErr_OK);
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

TEST_F(SdkSession, ReleasedReferenceIsRejectedAndADoubleReleaseCounted)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 40D"));
    EdsCameraRef camera = FirstCamera();
    ASSERT_EQ(EdsRelease(camera), kEdsErr_OK);
    EXPECT_EQ(EdsOpenSession(camera), kEdsErr_HandleInvalid);
    EdsDeviceInfo info;
    EXPECT_EQ(EdsGetDeviceInfo(camera, &info), kEdsErr_HandleInvalid);
    // The two are the refused EdsOpenSession and EdsGetDeviceInfo. The second release that follows
    // is counted separately, as a double release.
    EXPECT_EQ(sdksim::UsesAfterRelease(), 2);
    EXPECT_EQ(EdsRelease(camera), kEdsErr_HandleInvalid);
    EXPECT_EQ(sdksim::DoubleReleases(), 1);
    // The address of a local variable was never handed out by the SDK, so it counts as foreign and
    // not as released.
    int notOurs = 0;
    EXPECT_EQ(EdsRelease(reinterpret_cast<EdsBaseRef>(&notOurs)), kEdsErr_HandleInvalid);
    EXPECT_EQ(sdksim::ForeignReferences(), 1);
}

TEST_F(SdkSession, LeakedReferencesAreReportedAtTerminate)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 20D"));
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
    EdsCameraRef camera = nullptr;
    ASSERT_EQ(EdsGetChildAtIndex(list, 0, &camera), kEdsErr_OK);
    // With the list gone, the camera is the one object still alive, and so the one leak to be
    // reported.
    EdsRelease(list);
    ASSERT_EQ(sdksim::LiveObjects().size(), 1u);
    EXPECT_EQ(sdksim::LiveObjects()[0].kind, sdksim::ObjectKind::Camera);
    ASSERT_EQ(EdsTerminateSDK(), kEdsErr_OK);
    ASSERT_EQ(sdksim::LeaksAtTerminate().size(), 1u);
    EXPECT_NE(sdksim::LeaksAtTerminate()[0].description.find("Canon EOS 20D"), std::string::npos);
    // Terminating ends the leaked reference too: it is refused afterwards like a released one.
    EXPECT_EQ(EdsOpenSession(camera), kEdsErr_HandleInvalid);
}

}  // namespace

TEST_F(SdkSession, CallLogKeepsCallsOnlyWhileTurnedOn)
{
    // Whatever happens below, the other tests find the log on again.
    struct TurnedOnAgain
    {
        // Being a destructor, it also runs when an ASSERT leaves the test early.
        ~TurnedOnAgain() { sdksim::KeepCallLog(true); }
    } turnedOnAgain;
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    // This one call was made by SetUp, so the log was already on before the test body began.
    ASSERT_EQ(sdksim::CountCalls("EdsInitializeSDK"), 1u);

    // As in the program's own run: nothing kept, and what was kept is gone.
    sdksim::KeepCallLog(false);
    EXPECT_TRUE(sdksim::Calls().empty());
    // Makes several SDK calls, from fetching the list to releasing the camera, and none of them
    // may reach the log.
    EXPECT_EQ(EdsRelease(FirstCamera()), kEdsErr_OK);
    EXPECT_TRUE(sdksim::Calls().empty());

    // A reset leaves the log as it was turned.
    sdksim::KeepCallLog(true);
    sdksim::Reset();
    ASSERT_EQ(EdsInitializeSDK(), kEdsErr_OK);
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    EXPECT_EQ(EdsRelease(FirstCamera()), kEdsErr_OK);
    // One and not two: the call made by SetUp is gone, and the list fetched while the log was off
    // was never kept.
    EXPECT_EQ(sdksim::CountCalls("EdsInitializeSDK"), 1u);
    EXPECT_EQ(sdksim::CountCalls("EdsGetCameraList"), 1u);
}
