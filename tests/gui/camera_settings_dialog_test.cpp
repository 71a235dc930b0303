// The Camera Settings dialog on the real main window and a simulated body:
// the fields it fills and greys, the battery texts, the clock sync, the
// owner name written on OK, the ways out that write nothing, and a camera
// that goes or comes back while the dialog is open.
#include "gui/dialog_driver.h"
#include "gui/mainwindow_fixture.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "dialogs/CameraClockText.h"
#include "dialogs/CameraSettingsDlg.h"
#include "support/StandInFixture.h"
#include "support/TimeZones.h"

#include <wx/checkbox.h>

#include <atomic>
#include <cstdlib>
#include <ctime>

namespace {

// Opens the settings dialog over the main window and hands it to the steps as a
// CCameraSettingsDlg. RunFromMenu() takes the way of a real click, while RunWithoutMenu() calls
// the command's handler itself. After UseTestClock() a test moves the program's time through
// m_now.
class CameraSettingsDialogTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // The function from UseTestClock() reads m_now through this, so it must be gone before the
        // fixture is. It stays in place during the base teardown, where the program may still ask
        // for the time.
        Clock::SetNowFunction(nullptr);
    }

    // The program's clock stands at `now` until the test moves it.
    void UseTestClock(time_t start)
    {
        m_now = start;
        Clock::SetNowFunction([this] { return m_now.load(); });
    }

    // Adds a failure and returns null instead of using ASSERT, which can only return from a void
    // function. The caller has to stop on null.
    static CCameraSettingsDlg* AsCameraSettings(wxDialog& dialog)
    {
        auto* settings = dynamic_cast<CCameraSettingsDlg*>(&dialog);
        if (!settings)
            ADD_FAILURE() << "not the camera settings dialog";
        return settings;
    }

    static DialogSteps Steps(const std::function<void(CCameraSettingsDlg&)>& steps)
    {
        // Copies the steps, so the returned function does not depend on how long the argument
        // lives. A failed ASSERT leaves just the innermost function, yet the driver sees the
        // recorded failure and ends the run with Cancel.
        return [steps](wxDialog& dialog) {
            CCameraSettingsDlg* settings = AsCameraSettings(dialog);
            ASSERT_NE(settings, nullptr);
            steps(*settings);
        };
    }

    // Fails with no dialog shown when the menu item is disabled, so tests without a camera need
    // RunWithoutMenu().
    DialogRun RunFromMenu(const std::function<void(CCameraSettingsDlg&)>& steps, DialogEnd end)
    {
        return RunMenuDialog(m_boxes, *m_window, ID_OWNER_STRING_MENU, Steps(steps), end);
    }

    // The command itself, for a window whose menu item is disabled.
    DialogRun RunWithoutMenu(const std::function<void(CCameraSettingsDlg&)>& steps, DialogEnd end)
    {
        return RunDialog(
            m_boxes,
            [&] {
                wxCommandEvent command(wxEVT_MENU, ID_OWNER_STRING_MENU);
                m_window->OnOwnerStringMenuClick(command);
            },
            Steps(steps), end);
    }

    static wxCheckBox* AutoSyncBox(CCameraSettingsDlg& dialog)
    {
        return DialogControl<wxCheckBox>(dialog, CCameraSettingsDlg::ID_AUTO_SYNC_CLOCK_CHECKBOX);
    }

    static void ClickSync(CCameraSettingsDlg& dialog)
    {
        ClickButton(dialog, CCameraSettingsDlg::ID_SYNC_CLOCK_BUTTON);
    }

    // Every write the dialog offers: the clock sync, an owner name and the
    // automatic sync ticked.
    static void TryEveryWrite(CCameraSettingsDlg& dialog, const wxString& owner)
    {
        // The click writes at once if there is a camera to write to, while the owner name and the
        // tick wait in the controls for OK.
        ClickSync(dialog);
        dialog.m_ownerText->SetValue(owner);
        ASSERT_NE(AutoSyncBox(dialog), nullptr);
        AutoSyncBox(dialog)->SetValue(true);
    }

    // OK with no camera to write to: the window keeps the automatic sync,
    // and nothing has reached a camera.
    void ExpectOkWithoutCameraWrites(const DialogRun& run)
    {
        EXPECT_TRUE(run.Ok()) << run.failure;
        EXPECT_EQ(run.returnCode, wxID_OK);
        EXPECT_TRUE(m_window->m_autoSyncCameraClock);
        EXPECT_TRUE(sdksim::Calls().empty());
    }

    // The camera goes as a switched-off body goes, and the window drops it.
    void ShutDownBody()
    {
        sdksim::ShutDown(kFiveDMarkII);
        // The window may drop the camera some time after the body goes, and the steps that follow
        // rely on the pointer being null.
        EXPECT_TRUE(WaitUntil([&] { return m_window->m_cameraObject == nullptr; }));
    }

    // Both count the calls recorded since the last sdksim::ClearCalls(), so a test clears them
    // just before the part it measures.
    static size_t OwnerWrites() { return sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_OwnerName}); }
    static size_t ClockWrites() { return sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_DateTime}); }

    std::atomic<time_t> m_now{0};
    TimeZoneSwitch m_zone;
};

TEST_F(CameraSettingsDialogTest, FieldsComeFromTheCameraAndOnlyTheOwnerCanBeEdited)
{
    sdksim::AttachCamera(kFiveDMarkII);
    sdksim::SetText(kFiveDMarkII, kEdsPropID_OwnerName, "Studio North");
    for (const bool autoSync : {false, true})
    {
        CloseWindow();
        Open();
        ASSERT_NE(m_window->m_cameraObject, nullptr);
        m_window->m_autoSyncCameraClock = autoSync;
        const DialogRun run = RunFromMenu(
            [&](CCameraSettingsDlg& dialog) {
                const CCamera& camera = *m_window->m_cameraObject;
                EXPECT_EQ(dialog.m_modelText->GetValue(), kFiveDMarkII);
                EXPECT_FALSE(dialog.m_firmwareText->GetValue().empty());
                EXPECT_EQ(dialog.m_firmwareText->GetValue(), camera.m_firmwareVersion);
                EXPECT_EQ(dialog.m_ownerText->GetValue(), "Studio North");
                EXPECT_FALSE(dialog.m_pcTimeText->GetValue().empty());
                EXPECT_FALSE(dialog.m_cameraTimeText->GetValue().empty());
                EXPECT_TRUE(dialog.m_batteryText->GetValue().EndsWith("%"));
                for (wxTextCtrl* greyed : {dialog.m_modelText, dialog.m_firmwareText, dialog.m_batteryText,
                                           dialog.m_cameraTimeText, dialog.m_pcTimeText})
                    EXPECT_FALSE(greyed->IsEnabled()) << greyed->GetId();
                EXPECT_TRUE(dialog.m_ownerText->IsEnabled());
                EXPECT_TRUE(dialog.FindWindow(CCameraSettingsDlg::ID_SYNC_CLOCK_BUTTON)->IsEnabled());
                ASSERT_NE(AutoSyncBox(dialog), nullptr);
                EXPECT_EQ(AutoSyncBox(dialog)->GetValue(), autoSync);
                EXPECT_TRUE(dialog.m_timer.IsRunning());
                EXPECT_EQ(dialog.m_timer.GetInterval(), 1000);
            },
            DialogEnd::Ok);
        EXPECT_TRUE(run.Ok()) << run.failure;
        EXPECT_EQ(run.title, "Camera Settings");
        // OK without touching the box keeps the setting.
        EXPECT_EQ(m_window->m_autoSyncCameraClock, autoSync);
    }
}

TEST_F(CameraSettingsDialogTest, WithoutACameraTheFieldsAreGreyedAndOnlyTheFlagIsKept)
{
    Open();
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    // Drops what opening the window left behind, so the check for no calls at all covers the
    // dialog alone.
    m_boxes.Clear();
    sdksim::ClearCalls();
    const DialogRun run = RunWithoutMenu(
        [&](CCameraSettingsDlg& dialog) {
            for (wxTextCtrl* greyed : {dialog.m_modelText, dialog.m_firmwareText, dialog.m_batteryText,
                                       dialog.m_cameraTimeText, dialog.m_pcTimeText})
            {
                EXPECT_FALSE(greyed->IsEnabled()) << greyed->GetId();
                EXPECT_TRUE(greyed->GetValue().empty()) << greyed->GetId();
            }
            // A tick must not fill in the computer's time either, though reading that needs no
            // camera.
            dialog.m_timer.Notify();
            EXPECT_TRUE(dialog.m_pcTimeText->GetValue().empty());
            TryEveryWrite(dialog, "Nobody");
        },
        DialogEnd::Ok);
    ExpectOkWithoutCameraWrites(run);
}

TEST_F(CameraSettingsDialogTest, BatteryLevelAsTheCameraReportsIt)
{
    OpenConnected();
    // Levels 0 to 100 are percentages, with both ends tried; 101 is the first value past them and
    // reads Unknown. 0xFFFF has a text of its own, so it must not be lumped in with the other
    // values above 100, such as 0xFFFFFFFF.
    const struct { uint32_t level; const char* text; } cases[] = {
        {85, "85%"}, {100, "100%"}, {0, "0%"}, {101, "Unknown"}, {0xFFFF, "A/C power"}, {0xFFFFFFFFu, "Unknown"},
    };
    const DialogRun run = RunFromMenu(
        [&](CCameraSettingsDlg& dialog) {
            for (const auto& c : cases)
            {
                ASSERT_TRUE(sdksim::SetValue(kFiveDMarkII, kEdsPropID_BatteryLevel, c.level));
                // Runs the tick at once instead of waiting a second for the timer.
                dialog.m_timer.Notify();
                EXPECT_EQ(dialog.m_batteryText->GetValue(), c.text) << c.level;
            }
        },
        DialogEnd::Cancel);
    EXPECT_TRUE(run.Ok()) << run.failure;
}

TEST_F(CameraSettingsDialogTest, SyncSetsTheBodyClockToLocalTime)
{
    // Three hours east of UTC, so local time and UTC differ.
    TimeZoneSwitch::Use("VLN-3");
    sdksim::UseSimulatedClock(kStandInClockStart);
    // A clock that moves one second at every reading, so the wait for the
    // next whole second ends at once; the last reading is what was written.
    std::atomic<time_t> next{kStandInClockStart};
    std::atomic<time_t> last{0};
    Clock::SetNowFunction([&] {
        // The reader gets the old value and next moves on: the first reading gives
        // kStandInClockStart, the second one second more. last keeps what was handed out.
        last = next++;
        return last.load();
    });
    OpenConnected();
    const DialogRun run = RunFromMenu(
        [&](CCameraSettingsDlg& dialog) {
            sdksim::ClearCalls();
            ClickSync(dialog);
            EXPECT_EQ(ClockWrites(), 1u);
            // Copied now, because each further reading of the clock changes last, and the tick
            // below may read it.
            const time_t written = last;
            struct tm local = {};
            localtime_r(&written, &local);
            // The zone is three hours ahead, so 14:40 UTC is 17:40 local. A sync that wrote UTC
            // would leave 14 in the body's hour.
            EXPECT_EQ(local.tm_hour, 17);  // 14:40 UTC
            const EdsTime body = sdksim::BodyClockNow(kFiveDMarkII);
            // struct tm counts years from 1900 and months from 0, so both are shifted to match
            // EdsTime's full year and months from 1.
            EXPECT_EQ(int(body.year), local.tm_year + 1900);
            EXPECT_EQ(int(body.month), local.tm_mon + 1);
            EXPECT_EQ(int(body.day), local.tm_mday);
            EXPECT_EQ(int(body.hour), local.tm_hour);
            EXPECT_EQ(int(body.minute), local.tm_min);
            EXPECT_EQ(int(body.second), local.tm_sec);
            // The next tick shows the camera's new clock.
            dialog.m_timer.Notify();
            EXPECT_EQ(dialog.m_cameraTimeText->GetValue(), ComputerClockText(written));
        },
        DialogEnd::Cancel);
    EXPECT_TRUE(run.Ok()) << run.failure;
    // The clock function refers to next and last, locals of this test, so it must go here;
    // TearDown() runs after they are gone.
    Clock::SetNowFunction(nullptr);
}

TEST_F(CameraSettingsDialogTest, OkWritesTheOwnerNameOnceAsTheCameraCanHoldIt)
{
    sdksim::AttachCamera(kFiveDMarkII);
    sdksim::SetText(kFiveDMarkII, kEdsPropID_OwnerName, "Studio North");
    Open();
    const wxString forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    // The cases share one camera and run in order, so each starts from the name the one before it
    // left. Each non-ASCII character becomes one underscore, not one for each of its UTF-8 bytes.
    // The 40 characters are cut to 31: the 26 letters and the digits 0 to 4.
    const struct { const char* what; bool edit; wxString typed; wxString written; } cases[] = {
        {"unchanged", false, "", "Studio North"},
        {"non-ASCII", true, wxString::FromUTF8("Zoë Müller"), "Zo_ M_ller"},
        {"forty characters", true, forty, forty.Left(31)},
        {"empty", true, "", ""},
    };
    for (const auto& c : cases)
    {
        sdksim::ClearCalls();
        // The name the window holds now, which the dialog must show: in the forty characters case
        // that is Zo_ M_ller, as written, not the name as typed.
        const wxString before = m_window->m_cameraObject->m_ownerName;
        const DialogRun run = RunFromMenu(
            [&](CCameraSettingsDlg& dialog) {
                EXPECT_EQ(dialog.m_ownerText->GetValue(), before) << c.what;
                if (c.edit)
                    dialog.m_ownerText->SetValue(c.typed);
                // The field keeps the whole text; the camera takes its first 31.
                EXPECT_EQ(dialog.m_ownerText->GetValue(), c.edit ? c.typed : before) << c.what;
            },
            DialogEnd::Ok);
        EXPECT_TRUE(run.Ok()) << c.what << ": " << run.failure;
        // OK writes the name even when it was not edited, and once in each case.
        EXPECT_EQ(OwnerWrites(), 1u) << c.what;
        EXPECT_EQ(sdksim::Text(kFiveDMarkII, kEdsPropID_OwnerName), c.written.ToStdString()) << c.what;
        // The window's own copy must also hold the shortened text, since the next dialog is filled
        // from it.
        EXPECT_EQ(m_window->m_cameraObject->m_ownerName, c.written) << c.what;
    }
}

TEST_F(CameraSettingsDialogTest, CancelCloseBoxAndEscapeWriteNothingAndKeepTheFlag)
{
    OpenConnected();
    for (const DialogEnd end : kEndsWithoutOk)
    {
        // Starts false while the steps tick the box, so a value copied back would show.
        m_window->m_autoSyncCameraClock = false;
        sdksim::ClearCalls();
        const DialogRun run = RunFromMenu(
            [&](CCameraSettingsDlg& dialog) {
                dialog.m_ownerText->SetValue("Someone Else");
                ASSERT_NE(AutoSyncBox(dialog), nullptr);
                AutoSyncBox(dialog)->SetValue(true);
            },
            end);
        EXPECT_TRUE(run.Ok()) << int(end) << ": " << run.failure;
        EXPECT_EQ(run.returnCode, wxID_CANCEL) << int(end);
        EXPECT_FALSE(m_window->m_autoSyncCameraClock) << int(end);
        EXPECT_EQ(OwnerWrites(), 0u) << int(end);
        EXPECT_NE(m_window->m_cameraObject->m_ownerName, "Someone Else");
    }
}

TEST_F(CameraSettingsDialogTest, AfterTheCameraShutsDownTicksChangeNothingAndOkWritesNothing)
{
    UseTestClock(kStandInClockStart);
    OpenConnected();
    const DialogRun run = RunFromMenu(
        [&](CCameraSettingsDlg& dialog) {
            const wxString battery = dialog.m_batteryText->GetValue();
            const wxString cameraTime = dialog.m_cameraTimeText->GetValue();
            const wxString pcTime = dialog.m_pcTimeText->GetValue();
            ASSERT_FALSE(pcTime.empty());
            ShutDownBody();
            // From here on no call at all may reach the SDK, so those made by the shutdown are
            // dropped first.
            sdksim::ClearCalls();
            // Five seconds on, a tick that still worked would change the computer's time.
            m_now += 5;
            dialog.m_timer.Notify();
            EXPECT_EQ(dialog.m_batteryText->GetValue(), battery);
            EXPECT_EQ(dialog.m_cameraTimeText->GetValue(), cameraTime);
            EXPECT_EQ(dialog.m_pcTimeText->GetValue(), pcTime);
            TryEveryWrite(dialog, "After Shutdown");
        },
        DialogEnd::Ok);
    ExpectOkWithoutCameraWrites(run);
}

TEST_F(CameraSettingsDialogTest, ACameraReconnectedMeanwhileIsNotTheOneShownAndIsNotWritten)
{
    UseTestClock(kStandInClockStart);
    OpenConnected();
    const unsigned connectionAtOpen = m_window->m_connectionCount;
    const DialogRun run = RunFromMenu(
        [&](CCameraSettingsDlg& dialog) {
            // 40% is put on show first, so it differs from the 85 the reconnected body reports and
            // a tick that read the new camera would be seen.
            ASSERT_TRUE(sdksim::SetValue(kFiveDMarkII, kEdsPropID_BatteryLevel, 40));
            dialog.m_timer.Notify();
            ASSERT_EQ(dialog.m_batteryText->GetValue(), "40%");
            ShutDownBody();
            ASSERT_TRUE(sdksim::SwitchOn(kFiveDMarkII));
            m_window->Connect();
            ASSERT_NE(m_window->m_cameraObject, nullptr);
            // The count tells this connection from the one the dialog opened with. The camera
            // pointer could not do so for certain, as a new object may land at the old address.
            EXPECT_EQ(m_window->m_connectionCount, connectionAtOpen + 1);

            ASSERT_TRUE(sdksim::SetValue(kFiveDMarkII, kEdsPropID_BatteryLevel, 85));
            sdksim::ClearCalls();
            m_now += 3;
            dialog.m_timer.Notify();
            EXPECT_EQ(dialog.m_batteryText->GetValue(), "40%");
            ClickSync(dialog);
            dialog.m_ownerText->SetValue("Not For This One");
        },
        DialogEnd::Ok);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(OwnerWrites(), 0u);
    EXPECT_EQ(ClockWrites(), 0u);
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    EXPECT_NE(m_window->m_cameraObject->m_ownerName, "Not For This One");
}

TEST_F(CameraSettingsDialogTest, BothCameraDialogCommandsNeedACamera)
{
    for (const bool connected : {false, true})
    {
        CloseWindow();
        // The window is closed before the simulator is reset under it.
        sdksim::Reset();
        if (connected)
            OpenConnected();
        else
            Open();
        for (const int id : {int(ID_OWNER_STRING_MENU), int(ID_IMAGE_SETTINGS_MENU)})
        {
            wxUpdateUIEvent update(id);
            update.SetEventObject(m_window);
            m_window->GetEventHandler()->ProcessEvent(update);
            // Tells that a handler set the state; without this check an event nobody handled could
            // pass for a disabled item.
            EXPECT_TRUE(update.GetSetEnabled()) << id;
            EXPECT_EQ(update.GetEnabled(), connected) << id;
        }
    }
}

}  // namespace
