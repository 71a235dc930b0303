// varlen-test: sanitize
// The camera's shut-down handled while the SDK is still delivering events
// on its own thread: dropping the camera waits for the callback under way,
// and nothing touches the dropped object afterwards.
#include "gui/mainwindow_fixture.h"

#include <atomic>
#include <thread>

TEST_F(MainWindowTest, ShutdownWhileCallbacksAreUnderWay)
{
    OpenConnected();
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    m_window->m_autoReconnect = true;

    sdksim::SetDeterministicEvents(true);
    for (int i = 0; i < 200; ++i)
        sdksim::SendPropertyEvent(kFiveDMarkII, kEdsPropertyEvent_PropertyChanged, kEdsPropID_ISOSpeed);
    std::atomic<bool> delivered{false};
    std::thread sdkThread([&] {
        sdksim::DeliverEvents();
        delivered = true;
    });

    Send(WM_CAMERA_SHUTDOWN, 0);
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    sdkThread.join();
    EXPECT_TRUE(delivered);
    // Whatever the callbacks posted before the camera went is handled safely.
    // The tick would reconnect at once (Auto Reconnect): keep it out of this.
    m_window->m_timer.Stop();
    PumpEvents();
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
    EXPECT_EQ(sdksim::UsesAfterRelease(), 0);
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}
