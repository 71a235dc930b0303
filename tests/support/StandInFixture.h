#pragma once
// Tests of the camera stand-in through the SDK calls the program makes: a
// fresh stand-in, the first camera it lists opened, and everything let go
// again, so each test file keeps only what it looks at.

#include <gtest/gtest.h>

#include "sdk/CameraSdk.h"
#include "sdk/SimulatedCamera.h"

#include <string>

// The simulated clock's start: 2010-03-05, the day the bodies' own clocks show.
constexpr int64_t kStandInClockStart = 1267800000;

// Every object still held, for failure messages.
inline std::string LiveObjectsText()
{
    std::string text;
    for (const sdksim::LiveObject& object : sdksim::LiveObjects())
        text += object.description + "; ";
    return text;
}

// No reference released twice, used after its release, or not the stand-in's own.
inline void ExpectReferencesUsedRightly()
{
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
    EXPECT_EQ(sdksim::UsesAfterRelease(), 0);
    EXPECT_EQ(sdksim::ForeignReferences(), 0);
}

class StandInTest : public testing::Test
{
protected:
    void TearDown() override
    {
        Disconnect();
        sdksim::Reset();
    }

    // Nothing attached; events wait for DeliverEvents() unless not `deterministic`.
    static void FreshStandIn(bool deterministic = true)
    {
        sdksim::Reset();
        sdksim::SetDeterministicEvents(deterministic);
    }
    // Shots and bulb ticks happen on AdvanceClock() only.
    static void UseTestClock() { sdksim::UseSimulatedClock(kStandInClockStart); }

    void Attach(const std::string& productName)
    {
        ASSERT_TRUE(sdksim::AttachCamera(productName));
        m_name = productName;
    }

    // Starts the SDK and opens a session on the first camera it lists.
    void OpenFirstCamera()
    {
        ASSERT_EQ(EdsInitializeSDK(), kEdsErr_OK);
        EdsCameraListRef list = nullptr;
        ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
        ASSERT_EQ(EdsGetChildAtIndex(list, 0, &m_camera), kEdsErr_OK);
        EdsRelease(list);
        ASSERT_EQ(EdsOpenSession(m_camera), kEdsErr_OK);
    }

    // A fresh stand-in with only this body attached, its session open.
    void Open(const std::string& productName, bool deterministic = true)
    {
        FreshStandIn(deterministic);
        ASSERT_NO_FATAL_FAILURE(Attach(productName));
        ASSERT_NO_FATAL_FAILURE(OpenFirstCamera());
    }

    // Opened as the program does for shots to the computer: files are offered
    // to `onObject`, and the body saves to the host.
    void OpenSavingToHost(EdsObjectEventHandler onObject, void* context)
    {
        ASSERT_NO_FATAL_FAILURE(OpenFirstCamera());
        ASSERT_EQ(EdsSetObjectEventHandler(m_camera, kEdsObjectEvent_All, onObject, context), kEdsErr_OK);
        uint32_t host = kEdsSaveTo_Host;
        ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_SaveTo, 0, 4, &host), kEdsErr_OK);
    }

    // Handlers removed, the session closed and the camera released: after
    // this a test with no leak holds nothing.
    void CloseCamera()
    {
        if (!m_camera)
            return;
        EdsSetPropertyEventHandler(m_camera, kEdsPropertyEvent_All, nullptr, nullptr);
        EdsSetObjectEventHandler(m_camera, kEdsObjectEvent_All, nullptr, nullptr);
        EdsSetCameraStateEventHandler(m_camera, kEdsStateEvent_All, nullptr, nullptr);
        EdsCloseSession(m_camera);
        EdsRelease(m_camera);
        m_camera = nullptr;
    }

    // CloseCamera, then the SDK terminated.
    void Disconnect()
    {
        if (!m_camera)
            return;
        CloseCamera();
        EdsTerminateSDK();
    }

    EdsCameraRef m_camera = nullptr;
    std::string m_name;    // the attached body's product name
};
