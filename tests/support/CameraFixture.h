#pragma once
// Tests of the program's camera layer (CCamera) on the camera stand-in.

#include "camera/Camera.h"
#include "support/StandInFixture.h"

#include <memory>
#include <string>

class CameraOnStandInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sdksim::Reset();
        EdsInitializeSDK();
    }
    void TearDown() override
    {
        m_camera.reset();
        EdsTerminateSDK();
        sdksim::Reset();
    }

    // The camera gone, a fresh stand-in and the SDK started again.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    // Attaches `body` and connects a CCamera to it, posting to `sink` (null: nowhere).
    CCamera& ConnectTo(const std::string& body, wxEvtHandler* sink = nullptr)
    {
        EXPECT_TRUE(sdksim::AttachCamera(body)) << body;
        m_body = body;
        m_camera = std::make_unique<CCamera>(nullptr, sink);
        m_camera->Connect();
        return *m_camera;
    }

    // Connected, its start-up events delivered and its calls out of the log,
    // so the test sees only what it does itself.
    CCamera& ConnectSettled(const std::string& body)
    {
        CCamera& camera = ConnectTo(body);
        sdksim::WaitUntilEventsDelivered();
        sdksim::ClearCalls();
        return camera;
    }

    std::unique_ptr<CCamera> m_camera;
    std::string m_body;    // the attached body's product name
};
