// The main window's tick: automatic reconnection, spaced by the whole-second
// clock. (The highlight swap is checked with the rendering.)
#include "mainwindow_fixture.h"

#include "camera/Clock.h"

namespace {

class TickTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The tick keeps its last attempt between windows: every test starts
        // far beyond the one before.
        s_base += 100000;
        m_now = s_base;
        Clock::SetNowFunction([this] { return m_now; });
    }


    VarlenWin* OpenDisconnected()
    {
        Open();
        m_window->m_timer.Stop();
        EXPECT_EQ(m_window->m_cameraObject, nullptr);
        m_boxes.Clear();
        return m_window;
    }

    void Tick()
    {
        wxTimerEvent tick(m_window->m_timer);
        m_window->OnTimer(tick);
    }

    size_t Attempts() const { return sdksim::CountCalls("EdsGetCameraList"); }

    static time_t s_base;
    time_t m_now = 0;
};

time_t TickTest::s_base = 2000000000;

TEST_F(TickTest, ReconnectsOnTheFirstTickThatFindsNoCameraThenSpacesTheAttempts)
{
    OpenDisconnected();
    m_window->m_autoReconnect = true;
    sdksim::ClearCalls();

    Tick();
    EXPECT_EQ(Attempts(), 1u);
    for (int i = 0; i < 20; ++i)
        Tick();
    m_now += 5;  // not more than 5 seconds after the attempt
    Tick();
    EXPECT_EQ(Attempts(), 1u);

    sdksim::AttachCamera(kFiveDMarkII);
    m_now += 1;
    Tick();
    EXPECT_EQ(Attempts(), 2u);
    ASSERT_NE(m_window->m_cameraObject, nullptr);

    // Connected: no more attempts.
    m_now += 60;
    Tick();
    EXPECT_EQ(Attempts(), 2u);
}

TEST_F(TickTest, NoAttemptWithoutAutoReconnectOrWhileConnecting)
{
    OpenDisconnected();
    sdksim::AttachCamera(kFiveDMarkII);
    sdksim::ClearCalls();

    m_window->m_autoReconnect = false;
    Tick();
    m_window->m_autoReconnect = true;
    m_window->m_connecting = true;  // a connection under way, e.g. its box up
    m_now += 60;
    Tick();
    EXPECT_EQ(Attempts(), 0u);
    EXPECT_EQ(m_window->m_cameraObject, nullptr);

    m_window->m_connecting = false;
    Tick();
    EXPECT_NE(m_window->m_cameraObject, nullptr);
}

}  // namespace
