// The camera settings panel on the real main window against the simulated
// bodies: what each body shows, writes and their read-back, refreshes from
// the camera's events, enabling by connection, and the camera-screen toggle.
#include "gui/mainwindow_fixture.h"

#include "camera/Camera.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/FixedWidthChoice.h"
#include "mainwindow/SettingsPanelChoices.h"

#include <string>
#include <vector>

namespace {

using Labels = std::vector<std::string>;

// Returns the labels in list order, so a comparison with a Labels literal checks the order and the
// count as well as the text.
Labels Items(const wxChoice* choice)
{
    Labels labels;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        labels.push_back(choice->GetString(i).ToStdString());
    return labels;
}

std::string Selected(const wxChoice* choice)
{
    return choice->GetSelection() == wxNOT_FOUND ? "<none>" : choice->GetStringSelection().ToStdString();
}

// Drives the panel from both ends: Choose acts as the user, ChangeOnBody as the camera. BodyValue
// reads the simulated body directly, so a test can compare the panel with the body without
// trusting the panel's own reading.
class SettingsPanelTest : public MainWindowTest
{
protected:
    // Tests that call sdksim::Reset between bodies switch deterministic events on again after it,
    // so they do not depend on the setting surviving the reset.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Property events wait until a test delivers them, so each test sees
        // exactly what its own call did.
        sdksim::SetDeterministicEvents(true);
    }

    using Handler = void (VarlenWin::*)(wxCommandEvent&);

    // The user picks the item with this label: select it, then the handler
    // runs, as the choice's event would run it.
    void Choose(wxChoice* choice, const std::string& label, Handler handler)
    {
        // Returns wxNOT_FOUND for a label the choice does not list. The assertion then leaves only
        // this helper, not the calling test, so the caller's later checks still run and may fail
        // as well.
        const int index = choice->FindString(label);
        ASSERT_NE(index, wxNOT_FOUND) << label;
        // Selecting from code sends no wxEVT_CHOICE, which is why the handler has to be called
        // explicitly below.
        choice->SetSelection(index);
        // The event carries only the control's id, with neither the index nor the label filled in.
        // A handler therefore has to ask the choice itself what is selected.
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        (m_window->*handler)(event);
    }

    // The name under which the simulator keeps the connected body. It needs a connected camera,
    // because m_cameraObject is dereferenced without a check.
    std::string Product() const { return m_window->m_cameraObject->m_productName.ToStdString(); }

    // A failed lookup is recorded as a failure of its own but does not stop the test, so the
    // comparison that uses the returned value still runs.
    uint32_t BodyValue(EdsPropertyID id)
    {
        uint32_t value = 0;
        EXPECT_TRUE(sdksim::Value(Product(), id, value));
        return value;
    }

    // The camera changes a setting on its own; its event reaches the window.
    void ChangeOnBody(EdsPropertyID id, uint32_t value)
    {
        // The order matters: the value must be in place before the event goes out, since the
        // window reads the property when it handles the event. PumpEvents comes last so that the
        // window has done its work before the test looks at it.
        ASSERT_TRUE(sdksim::SetValue(Product(), id, value));
        sdksim::DeliverEvents();
        PumpEvents();
    }
};

}  // namespace

// ---- What each body shows ----

TEST_F(SettingsPanelTest, EachBodyShowsItsOwnLists)
{
    // One row per body. The lists are written out in full where their order differs between
    // bodies; for white balance the number of items is enough.
    struct Case
    {
        const char* product;
        bool modeChoiceShown;   // else the mode name text
        const char* mode;       // the choice's selection or the name text
        const char* tv;
        const char* sizeQuality;
        // Order counts here: the 1D Mark III lists "Cont. High" before "Cont. Low", while the 1D
        // Mark II lists them the other way round.
        Labels drive;
        const char* driveSelected;
        Labels af;
        const char* afSelected;
        // 13 on the 1D Mark III and 9 on the other bodies in the table.
        size_t whiteBalanceItems;
        bool pictureStyleEnabled;
        bool shutterButtonShown;
        // Expected text of m_shutterReleaseText, empty for the 300D.
        const char* statusLine1;
    };
    const Case cases[] = {
        {"Canon EOS 5D Mark II", false, "Av", "1/60", "Large/fine",
         {"Single shot", "Continuous", "Self-timer"}, "Single shot",
         {"One-Shot AF", "AI Servo AF", "AI Focus AF", "Remote Manual"}, "One-Shot AF",
         9, true, true, "Shutter: Metering + AF start"},
        {"Canon EOS 7D", false, "Manual", "1/250", "Raw+L/fine",
         {"Single shot", "Cont. Low", "Cont. High", "Self-timer 10sec", "Self-timer 2sec"}, "Single shot",
         {"One-Shot AF", "AI Servo AF", "AI Focus AF", "Remote Manual"}, "AI Servo AF",
         9, true, true, "Shutter: Metering + AF start"},
        {"Canon EOS 40D", false, "Tv", "1/30", "Large/fine",
         {"Single shot", "Cont. Low", "Cont. High", "Self-timer 10sec", "Self-timer 2sec"}, "Single shot",
         {"One-Shot AF", "AI Servo AF", "AI Focus AF"}, "One-Shot AF",
         9, true, false, "Shutter: Metering + AF start"},
        {"Canon EOS 20D", false, "Program", "1/60", "Large/fine",
         {"Single shot", "Continuous", "Self-timer"}, "Single shot",
         {"One-Shot AF", "AI Servo AF", "AI Focus AF"}, "One-Shot AF",
         9, false, false, "Shutter release: AF"},
        {"Canon EOS DIGITAL REBEL XSi", false, "Av", "1/60", "Large/fine",
         {"Single shot", "Continuous", "Self-timer", "Self-timer 2sec", "Self-timer cont."}, "Single shot",
         {"One-Shot AF", "AI Servo AF", "AI Focus AF"}, "One-Shot AF",
         9, true, false, "Shutter release: AF"},
        {"Canon EOS-1D Mark III", true, "M", "1/250", "Large JPEG",
         {"Single shot", "Cont. High", "Cont. Low", "Self-timer", "Self-timer 2sec"}, "Cont. High",
         {"One-Shot AF", "AI Servo AF"}, "AI Servo AF",
         13, true, false, "Shutter: Metering + AF start"},
        {"Canon EOS-1D Mark II", true, "M", "1/250", "Large JPEG",
         {"Single shot", "Cont. Low", "Cont. High", "Self-timer 10sec", "Self-timer 2sec"}, "Single shot",
         {"One-Shot AF", "AI Servo AF"}, "AI Servo AF",
         9, false, false, "Shutter release: AF"},
        {"Canon EOS 300D DIGITAL", false, "Program", "1/60", "Large/fine",
         {"Single shot", "Continuous", "Self-timer"}, "Single shot",
         {"One-Shot AF", "AI Servo AF", "AI Focus AF"}, "One-Shot AF",
         9, false, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product);
        // Each body starts from a fresh simulator, so no value or event from the row before can
        // leak into this one.
        sdksim::Reset();
        sdksim::SetDeterministicEvents(true);
        OpenConnected(c.product);
        ASSERT_NE(m_window->m_cameraObject, nullptr);
        VarlenWin& w = *m_window;

        // Exactly one of the two mode widgets is visible: the choice on the bodies where the
        // program can set the mode, otherwise a plain text. The expected mode is then compared
        // with whichever one is shown.
        EXPECT_EQ(w.m_exposureModeChoice->IsShown(), c.modeChoiceShown);
        EXPECT_EQ(w.m_modeNameText->IsShown(), !c.modeChoiceShown);
        EXPECT_EQ(c.modeChoiceShown ? Selected(w.m_exposureModeChoice) : w.m_modeNameText->GetLabel().ToStdString(),
                  c.mode);
        EXPECT_EQ(Selected(w.m_tvChoice), c.tv);
        EXPECT_EQ(Selected(w.m_sizeQualityChoice), c.sizeQuality);
        // Compares the whole list, so an extra, missing or misplaced item fails even when the
        // right one is selected.
        EXPECT_EQ(Items(w.m_driveModeChoice), c.drive);
        EXPECT_EQ(Selected(w.m_driveModeChoice), c.driveSelected);
        EXPECT_EQ(Items(w.m_afModeChoice), c.af);
        EXPECT_EQ(Selected(w.m_afModeChoice), c.afSelected);
        EXPECT_EQ(w.m_whiteBalanceChoice->GetCount(), c.whiteBalanceItems);
        EXPECT_EQ(w.m_pictureStyleChoice->IsEnabled(), c.pictureStyleEnabled);
        EXPECT_EQ(w.m_shutterReleaseButton->IsShown(), c.shutterButtonShown);
        EXPECT_EQ(w.m_shutterReleaseText->GetLabel().ToStdString(), c.statusLine1);
        // The window belongs to this row's body and has to go before the next pass resets the
        // simulator and opens another.
        CloseWindow();
    }
}

// Pins the starting state that later tests on this body rely on, such as ISO "100", aperture "5.6"
// and white balance "Auto".
TEST_F(SettingsPanelTest, FiveDMarkIIInAvModeShowsWhatAPhotographerSetOnIt)
{
    OpenConnected(kFiveDMarkII);
    VarlenWin& w = *m_window;
    EXPECT_EQ(Selected(w.m_avChoice), "5.6");
    EXPECT_EQ(Selected(w.m_isoChoice), "100");
    EXPECT_EQ(Selected(w.m_exposureCompChoice), "None");
    EXPECT_EQ(Selected(w.m_flashExpCompChoice), "None");
    EXPECT_EQ(Selected(w.m_whiteBalanceChoice), "Auto");
    EXPECT_EQ(Selected(w.m_meteringModeChoice), "Evaluative");
    // The complete metering list of this body, in the order shown.
    EXPECT_EQ(Items(w.m_meteringModeChoice), (Labels{"Evaluative", "Partial", "Spot", "Center-weighted"}));
    EXPECT_EQ(Selected(w.m_pictureStyleChoice), "Standard");
    EXPECT_EQ(Selected(w.m_colorTempChoice), "5200");
    EXPECT_EQ(w.m_aeLockText->GetLabel(), "AF-ON button: N/A");
    // Av mode: aperture and compensation are the photographer's, the shutter speed is not.
    EXPECT_FALSE(w.m_tvChoice->IsEnabled());
    EXPECT_TRUE(w.m_avChoice->IsEnabled());
    EXPECT_TRUE(w.m_exposureCompChoice->IsEnabled());
    EXPECT_TRUE(w.m_isoChoice->IsEnabled());
    // The flag behind the enabled exposure settings above; the mode dial test shows it false for a
    // mode outside the creative zone.
    EXPECT_TRUE(w.m_creativeZone);
    EXPECT_FALSE(w.m_colorTempChoice->IsEnabled());  // white balance is not Kelvin
    EXPECT_FALSE(w.m_mirrorLockupText->IsShown());
    EXPECT_FALSE(w.m_cameraObject->m_bulbMode);
}

// Feeds mode numbers through the camera's event and reads the name text. A number without a name,
// here 42, must give "Unknown" and not keep the previous name.
TEST_F(SettingsPanelTest, ModeNameFollowsTheModeDial)
{
    // This body starts in Tv, so even the first row is a real change of mode.
    OpenConnected("Canon EOS 40D");
    const std::pair<uint32_t, const char*> modes[] = {
        {0, "Program"}, {3, "Manual"}, {4, "Bulb"}, {9, "Auto"}, {19, "Creative Auto"}, {42, "Unknown"},
    };
    // The order of the rows matters: the checks after the loop run in the state left by the last
    // one, the unknown mode 42.
    for (const auto& [mode, name] : modes)
    {
        ChangeOnBody(kEdsPropID_AEMode, mode);
        EXPECT_EQ(m_window->m_modeNameText->GetLabel(), name) << mode;
        EXPECT_FALSE(m_window->m_exposureModeChoice->IsShown());
    }
    // Outside the creative zone the exposure settings are the camera's.
    EXPECT_FALSE(m_window->m_creativeZone);
    EXPECT_FALSE(m_window->m_isoChoice->IsEnabled());
    EXPECT_FALSE(m_window->m_whiteBalanceChoice->IsEnabled());
}

// A mode change decides anew which choices are enabled. ISO must come out enabled in Av, but the
// picture style choice has no items on this body and must not be enabled along with it.
TEST_F(SettingsPanelTest, ModeChangeLeavesABodyWithoutPictureStylesDisabled)
{
    OpenConnected("Canon EOS 20D");
    EXPECT_FALSE(m_window->m_pictureStyleChoice->IsEnabled());
    ChangeOnBody(kEdsPropID_AEMode, 2);
    EXPECT_EQ(m_window->m_modeNameText->GetLabel(), "Av");
    EXPECT_TRUE(m_window->m_isoChoice->IsEnabled());
    EXPECT_FALSE(m_window->m_pictureStyleChoice->IsEnabled());
    EXPECT_TRUE(m_window->m_pictureStyleChoice->IsEmpty());
}

// Covers two places where bodies keep the setting and three values of it, including one that shows
// no line at all.
TEST_F(SettingsPanelTest, MirrorLockupShowsItsStatusLine)
{
    struct Case
    {
        const char* product;
        // 12 on the 20D and 6 * 256 + 15 = 1551 on the two newer bodies. Reading the wrong one
        // would leave the status line hidden.
        EdsInt32 parameter;  // where the body keeps mirror lock-up
        uint32_t value;
        const char* label;
    };
    const Case cases[] = {
        {"Canon EOS 20D", 12, 1, "Mirror lockup: ENABLED"},
        {"Canon EOS 5D Mark II", 6 * 256 + 15, 1, "Mirror lockup: ENABLED"},
        {"Canon EOS-1D Mark III", 6 * 256 + 15, 2, "Mirror lockup: Enable, down w. SET"},
        {"Canon EOS-1D Mark III", 6 * 256 + 15, 3, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product);
        sdksim::Reset();
        sdksim::SetDeterministicEvents(true);
        OpenConnected(c.product);
        // The line is hidden after connecting, so its appearance below can only come from the
        // refresh.
        EXPECT_FALSE(m_window->m_mirrorLockupText->IsShown());
        ASSERT_TRUE(sdksim::SetValue(c.product, kEdsPropID_CFn, c.value, c.parameter));
        // Called directly because ChangeOnBody has no argument for the parameter under which a
        // custom function is stored.
        m_window->UpdateSettings(kEdsPropID_CFn);
        EXPECT_EQ(m_window->m_mirrorLockupText->GetLabel(), c.label);
        // Visibility follows the text: a row with a label expects the line shown, while the row
        // with value 3 and an empty label expects it hidden.
        EXPECT_EQ(m_window->m_mirrorLockupText->IsShown(), *c.label != 0);
        CloseWindow();
    }
}

// Either source can set the flag. Shutter speed 0x0C sets it and 0x68, which is 1/60, clears it.
// Mode 4 then sets it although the speed is still 1/60, and mode 2 clears it again.
TEST_F(SettingsPanelTest, BulbFlagFollowsModeAndShutterSpeed)
{
    OpenConnected("Canon EOS 40D");  // Tv mode
    // The reference holds only while the same camera stays connected, so the test must not
    // disconnect or close the window before its last use.
    CCamera& camera = *m_window->m_cameraObject;
    ChangeOnBody(kEdsPropID_Tv, 0x0C);
    EXPECT_TRUE(camera.m_bulbMode);
    EXPECT_EQ(Selected(m_window->m_tvChoice), "bulb");
    ChangeOnBody(kEdsPropID_Tv, 0x68);
    EXPECT_FALSE(camera.m_bulbMode);
    ChangeOnBody(kEdsPropID_AEMode, 4);
    EXPECT_TRUE(camera.m_bulbMode);
    ChangeOnBody(kEdsPropID_AEMode, 2);
    EXPECT_FALSE(camera.m_bulbMode);
}

// Three ways to end up with a single item: a reported value of 0, an empty list on a Tv refresh,
// and an empty list on a full refresh.
TEST_F(SettingsPanelTest, ShutterSpeedAutoAndTheSingleCurrentValue)
{
    OpenConnected(kFiveDMarkII);
    // In Av mode the camera may report no shutter speed at all.
    ChangeOnBody(kEdsPropID_Tv, 0);
    // Value 0 replaces the whole list by one item; the speeds listed before must be gone.
    EXPECT_EQ(Items(m_window->m_tvChoice), (Labels{"Auto"}));
    EXPECT_EQ(Selected(m_window->m_tvChoice), "Auto");

    // An empty list: the Tv event shows the current value, a full refresh "Auto".
    ASSERT_TRUE(sdksim::SetValue(kFiveDMarkII, kEdsPropID_Tv, 0x68));
    // The value 0x68 stays readable while the list is empty, which is what lets the Tv refresh
    // show "1/60".
    ASSERT_TRUE(sdksim::SetAllowedValues(kFiveDMarkII, kEdsPropID_Tv, {}));
    m_window->UpdateSettings(kEdsPropID_Tv);
    EXPECT_EQ(Items(m_window->m_tvChoice), (Labels{"1/60"}));
    EXPECT_EQ(Selected(m_window->m_tvChoice), "1/60");
    // Id 0 asks for a refresh of every setting. The state of the body is the same as for the call
    // before, so only the path taken makes the difference.
    m_window->UpdateSettings(0);
    EXPECT_EQ(Items(m_window->m_tvChoice), (Labels{"Auto"}));
}

// ---- Writes and their read-back ----

TEST_F(SettingsPanelTest, ChosenValuesReachTheCamera)
{
    OpenConnected("Canon EOS-1D Mark III");
    VarlenWin& w = *m_window;
    struct Case
    {
        wxChoice* choice;
        Handler handler;
        const char* label;
        EdsPropertyID property;
        // The number as the body stores it. Negative compensation is a two's complement byte: +1
        // 2/3 is 0x0D, so -1 2/3 is 256 - 13 = 0xF3. It is expected as 0xF3, not sign-extended to
        // 0xFFFFFFF3.
        uint32_t value;
    };
    const Case cases[] = {
        {w.m_isoChoice, &VarlenWin::OnIsoChoiceSelected, "400", kEdsPropID_ISOSpeed, 0x58},
        {w.m_tvChoice, &VarlenWin::OnTvChoiceSelected, "1/125", kEdsPropID_Tv, 0x70},
        {w.m_avChoice, &VarlenWin::OnAvChoiceSelected, "8.0", kEdsPropID_Av, 0x38},
        {w.m_exposureModeChoice, &VarlenWin::OnExposureModeChoiceSelected, "Av", kEdsPropID_AEMode, 2},
        {w.m_driveModeChoice, &VarlenWin::OnDriveModeChoiceSelected, "Self-timer", kEdsPropID_DriveMode, 0x10},
        {w.m_meteringModeChoice, &VarlenWin::OnMeteringModeChoiceSelected, "Spot", kEdsPropID_MeteringMode, 1},
        {w.m_whiteBalanceChoice, &VarlenWin::OnWhiteBalanceChoiceSelected, "Custom 3", kEdsPropID_WhiteBalance, 0x10},
        {w.m_pictureStyleChoice, &VarlenWin::OnPictureStyleChoiceSelected, "Monochrome", kEdsPropID_PictureStyle, 0x86},
        {w.m_exposureCompChoice, &VarlenWin::OnExposureCompChoiceSelected, "-1 2/3", kEdsPropID_ExposureCompensation, 0xF3},
        {w.m_flashExpCompChoice, &VarlenWin::OnFlashExpCompChoiceSelected, "+2/3", kEdsPropID_FlashCompensation, 0x05},
        {w.m_colorTempChoice, &VarlenWin::OnColorTempChoiceSelected, "3200", kEdsPropID_ColorTemperature, 3200},
    };
    // All rows share one connection, so the values written by earlier rows stay in force for the
    // later ones.
    for (const Case& c : cases)
    {
        Choose(c.choice, c.label, c.handler);
        EXPECT_EQ(BodyValue(c.property), c.value) << c.label;
        // Checked after the handler has run, so a read-back that picked the wrong item or none
        // would show up here.
        EXPECT_EQ(Selected(c.choice), c.label);
    }
}

// When the camera rejects a write, the panel must not keep showing what the user picked. Each row
// picks a listed value, has the write refused, and expects the label of the value the body still
// holds.
TEST_F(SettingsPanelTest, RefusedValueSnapsBackToTheCamerasOwn)
{
    OpenConnected(kFiveDMarkII);
    VarlenWin& w = *m_window;
    struct Case
    {
        wxChoice* choice;
        Handler handler;
        const char* label;
        EdsPropertyID property;
        // The label of the body's current value, which the choice must return to.
        const char* cameraLabel;
    };
    // Drive, metering, picture style and flash compensation are read back
    // signed although the body reports them unsigned: they snap back too.
    const Case cases[] = {
        {w.m_isoChoice, &VarlenWin::OnIsoChoiceSelected, "400", kEdsPropID_ISOSpeed, "100"},
        {w.m_avChoice, &VarlenWin::OnAvChoiceSelected, "11", kEdsPropID_Av, "5.6"},
        {w.m_driveModeChoice, &VarlenWin::OnDriveModeChoiceSelected, "Continuous", kEdsPropID_DriveMode, "Single shot"},
        {w.m_meteringModeChoice, &VarlenWin::OnMeteringModeChoiceSelected, "Spot", kEdsPropID_MeteringMode, "Evaluative"},
        {w.m_pictureStyleChoice, &VarlenWin::OnPictureStyleChoiceSelected, "Neutral", kEdsPropID_PictureStyle, "Standard"},
        {w.m_flashExpCompChoice, &VarlenWin::OnFlashExpCompChoiceSelected, "+1", kEdsPropID_FlashCompensation, "None"},
        {w.m_whiteBalanceChoice, &VarlenWin::OnWhiteBalanceChoiceSelected, "Shade", kEdsPropID_WhiteBalance, "Auto"},
    };
    for (const Case& c : cases)
    {
        // Set for this row's property only and lifted at the end of the pass, so each row meets
        // exactly one refusal.
        sdksim::RefuseWrite(c.property);
        // Taken before the choice is made, so the test needs no table of raw values to prove the
        // body unchanged.
        const uint32_t before = BodyValue(c.property);
        Choose(c.choice, c.label, c.handler);
        EXPECT_EQ(Selected(c.choice), c.cameraLabel) << c.label;
        EXPECT_EQ(BodyValue(c.property), before) << c.label;
        // Shows that the write was really attempted; without it, a handler that sent nothing would
        // pass the checks above. The calls are not cleared between rows, and the count stays at 1
        // because each property occurs only once in the table.
        EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {c.property}), 1u) << c.label;
        sdksim::ClearFaults();
    }
}

// The camera accepts the write but stores another value: 400 is sent as 0x58 and 0x60 is kept,
// which is ISO 800. The panel has to show the stored value, so a successful write alone is no
// reason to skip the read-back.
TEST_F(SettingsPanelTest, ReplacedValueShowsWhatTheCameraKept)
{
    OpenConnected(kFiveDMarkII);
    sdksim::ReplaceWrite(kEdsPropID_ISOSpeed, 0x60, 1);
    Choose(m_window->m_isoChoice, "400", &VarlenWin::OnIsoChoiceSelected);
    EXPECT_EQ(Selected(m_window->m_isoChoice), "800");
}

TEST_F(SettingsPanelTest, SizeQualityIsWrittenInTheCamerasCodingAndNeverWithoutASelection)
{
    OpenConnected(kFiveDMarkII);
    Choose(m_window->m_sizeQualityChoice, "Raw+L/fine", &VarlenWin::OnSizeQualityChoiceSelected);
    // The item stands for one combined 32-bit code; the body must receive it whole, upper half
    // included.
    EXPECT_EQ(BodyValue(kEdsPropID_ImageQuality), 0x00640013u);
    EXPECT_EQ(Selected(m_window->m_sizeQualityChoice), "Raw+L/fine");

    // Nothing selected: no code to write, and image quality 0 must not reach the camera.
    sdksim::ClearCalls();
    // Takes the selection away from a choice that still has its items, so the handler meets a full
    // list with nothing picked.
    m_window->m_sizeQualityChoice->SetSelection(wxNOT_FOUND);
    wxCommandEvent event(wxEVT_CHOICE, ID_SIZE_QUALITY_CHOICE);
    m_window->OnSizeQualityChoiceSelected(event);
    // Counts writes of any property. The write from the first half was dropped by ClearCalls and
    // does not count.
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
    EXPECT_EQ(BodyValue(kEdsPropID_ImageQuality), 0x00640013u);
}

// Each handler must check for a selection before it asks for an item's value, because index
// wxNOT_FOUND carries no data.
TEST_F(SettingsPanelTest, HandlersWithNothingSelectedSendNothing)
{
    OpenConnected(kFiveDMarkII);
    VarlenWin& w = *m_window;
    const std::pair<wxChoice*, Handler> handlers[] = {
        {w.m_tvChoice, &VarlenWin::OnTvChoiceSelected},
        {w.m_isoChoice, &VarlenWin::OnIsoChoiceSelected},
        {w.m_afModeChoice, &VarlenWin::OnAfModeChoiceSelected},
        {w.m_colorTempChoice, &VarlenWin::OnColorTempChoiceSelected},
        {w.m_sizeQualityChoice, &VarlenWin::OnSizeQualityChoiceSelected},
    };
    // Cleared once before the loop, so the single count at the end covers all the handlers
    // together.
    sdksim::ClearCalls();
    for (const auto& [choice, handler] : handlers)
    {
        choice->SetSelection(wxNOT_FOUND);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        (w.*handler)(event);
    }
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
}

// ---- Refreshes ----

TEST_F(SettingsPanelTest, SettingTurnedOnTheBodyShowsInThePanel)
{
    OpenConnected(kFiveDMarkII);
    ChangeOnBody(kEdsPropID_ISOSpeed, 0x70);
    EXPECT_EQ(Selected(m_window->m_isoChoice), "3200");
    ChangeOnBody(kEdsPropID_WhiteBalance, 9);
    EXPECT_EQ(Selected(m_window->m_whiteBalanceChoice), "Kelvin");
    // The colour temperature is disabled while white balance is "Auto", so the white balance event
    // must also enable this second choice.
    EXPECT_TRUE(m_window->m_colorTempChoice->IsEnabled());
}

// A refill drops the selection, so a refresh whose list is unchanged must not touch the items.
TEST_F(SettingsPanelTest, UnchangedRefreshLeavesTheChoiceAlone)
{
    OpenConnected(kFiveDMarkII);
    wxChoice* iso = m_window->m_isoChoice;
    const Labels items = Items(iso);
    // A selection the camera did not make, with the value unreadable: only a
    // refill would lose it.
    iso->SetSelection(3);
    // With the read failing, the refresh has no camera value to select. Index 3 can therefore
    // survive only if the list was not emptied and filled again.
    sdksim::FailRead(kEdsPropID_ISOSpeed);
    m_window->UpdateSettings(kEdsPropID_ISOSpeed);
    EXPECT_EQ(iso->GetSelection(), 3);
    EXPECT_EQ(Items(iso), items);
    sdksim::ClearFaults();

    // A new list from the camera is taken over.
    ASSERT_TRUE(sdksim::SetAllowedValues(kFiveDMarkII, kEdsPropID_ISOSpeed, {0x48, 0x50, 0x58}));
    m_window->UpdateSettings(kEdsPropID_ISOSpeed);
    EXPECT_EQ(Items(iso), (Labels{"100", "200", "400"}));
    EXPECT_EQ(Selected(iso), "100");
}

// An id the panel does not show must refresh nothing, while 0xFFFF refreshes everything, as 0
// does.
TEST_F(SettingsPanelTest, FullRefreshAndUnlistedIds)
{
    OpenConnected(kFiveDMarkII);
    // The events for these two changes are held back, so the panel goes on showing the old values
    // until a refresh reads the new ones.
    ASSERT_TRUE(sdksim::SetValue(kFiveDMarkII, kEdsPropID_ISOSpeed, 0x60));
    ASSERT_TRUE(sdksim::SetValue(kFiveDMarkII, kEdsPropID_Av, 0x40));
    m_window->UpdateSettings(0x10D);  // colour space: nothing of the panel
    // Still the old value although the body already holds 0x60: the unrelated id did not set off a
    // wider refresh.
    EXPECT_EQ(Selected(m_window->m_isoChoice), "100");
    m_window->UpdateSettings(0xFFFF);
    EXPECT_EQ(Selected(m_window->m_isoChoice), "800");
    EXPECT_EQ(Selected(m_window->m_avChoice), "11");
}

TEST_F(SettingsPanelTest, FlashCompensationWithoutAListShowsNotAvailableDisabled)
{
    OpenConnected(kFiveDMarkII);
    // Usable right after connecting, not only from the next refresh.
    EXPECT_EQ(Selected(m_window->m_flashExpCompChoice), "None");
    EXPECT_TRUE(m_window->m_flashExpCompChoice->IsEnabled());
    // A full refresh has to reach the same state as connecting did while the list still has
    // entries.
    m_window->UpdateSettings(0);
    EXPECT_TRUE(m_window->m_flashExpCompChoice->IsEnabled());
    ASSERT_TRUE(sdksim::SetAllowedValues(kFiveDMarkII, kEdsPropID_FlashCompensation, {}));
    m_window->UpdateSettings(0);
    EXPECT_EQ(Items(m_window->m_flashExpCompChoice), (Labels{"N/A"}));
    // The "N/A" item only fills the gap and stands for no value the camera would take, so it must
    // not be selectable.
    EXPECT_FALSE(m_window->m_flashExpCompChoice->IsEnabled());
    // The next mode refresh judges by the one item left: still disabled.
    m_window->UpdateSettings(kEdsPropID_AEMode);
    EXPECT_FALSE(m_window->m_flashExpCompChoice->IsEnabled());
}

// When the camera offers no values, the choice shows one substitute item, and which one depends on
// the setting.
TEST_F(SettingsPanelTest, EmptyCameraListsGetTheirStandInItem)
{
    OpenConnected("Canon EOS 450D");
    struct Case
    {
        EdsPropertyID property;
        wxChoice* choice;
        const char* label;
    };
    const Case cases[] = {
        {kEdsPropID_ISOSpeed, m_window->m_isoChoice, "Auto"},
        {kEdsPropID_ExposureCompensation, m_window->m_exposureCompChoice, "N/A"},
        {kEdsPropID_MeteringMode, m_window->m_meteringModeChoice, "Evaluative"},
        {kEdsPropID_DriveMode, m_window->m_driveModeChoice, "N/A"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(sdksim::SetAllowedValues("Canon EOS 450D", c.property, {}));
    // All four lists are emptied first and read in one full refresh, so the substitute of one
    // setting cannot disturb another.
    m_window->UpdateSettings(0);
    for (const Case& c : cases)
    {
        EXPECT_EQ(Items(c.choice), (Labels{c.label})) << std::hex << c.property;
        EXPECT_EQ(Selected(c.choice), c.label);
    }
    // The 450D has no colour temperature at all.
    EXPECT_EQ(Items(m_window->m_colorTempChoice), (Labels{"N/A"}));
}

// The body reports drive value 1, which its own list does not contain. "Continuous" takes the
// place of "Single shot" at the top, so the list keeps its five items and the other four stay
// where they were.
TEST_F(SettingsPanelTest, ContinuousTheListLacksTakesTheFirstPlace)
{
    OpenConnected("Canon EOS-1D Mark III");
    ChangeOnBody(kEdsPropID_DriveMode, 1);
    EXPECT_EQ(Items(m_window->m_driveModeChoice),
              (Labels{"Continuous", "Cont. High", "Cont. Low", "Self-timer", "Self-timer 2sec"}));
    EXPECT_EQ(Selected(m_window->m_driveModeChoice), "Continuous");
}

TEST_F(SettingsPanelTest, ColourTemperatureListHasOneItemPerValueAcrossRefreshes)
{
    OpenConnected(kFiveDMarkII);
    // The expected count comes from the simulated body, so the test holds whatever number of
    // temperatures that body describes.
    const size_t described = sdksim::AllowedValues(kFiveDMarkII, kEdsPropID_ColorTemperature).size();
    // Two refreshes in a row: filling without emptying first would leave each value in the list
    // several times.
    m_window->UpdateSettings(0);
    m_window->UpdateSettings(0);
    EXPECT_EQ(m_window->m_colorTempChoice->GetCount(), described);
    EXPECT_EQ(m_window->m_colorTempChoice->GetString(0), "2500");
}

// ---- AF mode ----

TEST_F(SettingsPanelTest, LensSwitchedToManualFocusDisablesTheAfChoice)
{
    OpenConnected("Canon EOS 40D");
    ChangeOnBody(kEdsPropID_AFMode, 3);
    EXPECT_EQ(Items(m_window->m_afModeChoice), (Labels{"One-Shot AF", "AI Servo AF", "AI Focus AF", "Manual Focus"}));
    EXPECT_EQ(Selected(m_window->m_afModeChoice), "Manual Focus");
    EXPECT_FALSE(m_window->m_afModeChoice->IsEnabled());
}

TEST_F(SettingsPanelTest, LiveViewSwitchesTheAfListOnNewerBodiesOnly)
{
    struct Case
    {
        const char* product;
        // The list expected while live view runs. For the 40D it is the normal list, so that row
        // proves nothing changes there.
        Labels liveViewList;
    };
    const Case cases[] = {
        {"Canon EOS 7D", {"Quick Mode", "Live Mode", "Face Detect", "Remote Manual"}},
        {"Canon EOS 40D", {"One-Shot AF", "AI Servo AF", "AI Focus AF"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product);
        sdksim::Reset();
        sdksim::SetDeterministicEvents(true);
        OpenConnected(c.product);
        // Sets the dialog's flag without starting live view; the refresh that follows chooses its
        // list by this flag.
        m_window->m_evfDlg->m_running = true;
        m_window->UpdateSettings(kEdsPropID_AFMode);
        EXPECT_EQ(Items(m_window->m_afModeChoice), c.liveViewList);
        EXPECT_TRUE(m_window->m_afModeChoice->IsEnabled());
        // Put back before closing, since no live view was started that the window could end.
        m_window->m_evfDlg->m_running = false;
        CloseWindow();
    }
}

// While live view runs, the one AF choice serves another property. "Face Detect" must arrive there
// as 2, and the normal AF mode must keep the 1 it had on connecting, which is "AI Servo AF".
TEST_F(SettingsPanelTest, LiveViewAfChoiceGoesToTheLiveViewAfProperty)
{
    OpenConnected("Canon EOS 7D");
    m_window->m_evfDlg->m_running = true;
    m_window->UpdateSettings(kEdsPropID_AFMode);
    EXPECT_EQ(Selected(m_window->m_afModeChoice), "Quick Mode");
    Choose(m_window->m_afModeChoice, "Face Detect", &VarlenWin::OnAfModeChoiceSelected);
    EXPECT_EQ(BodyValue(kEdsPropID_Evf_AFMode), 2u);
    EXPECT_EQ(BodyValue(kEdsPropID_AFMode), 1u);
    m_window->m_evfDlg->m_running = false;
}

// "Remote Manual" has no value on the camera. The program keeps it in m_remoteManualFocus, and
// each refresh has to select the item from that flag and not from the AF mode the body reports.
TEST_F(SettingsPanelTest, RemoteManualIsKeptByTheProgramAndNeverSent)
{
    OpenConnected(kFiveDMarkII);
    sdksim::ClearCalls();
    Choose(m_window->m_afModeChoice, "Remote Manual", &VarlenWin::OnAfModeChoiceSelected);
    EXPECT_TRUE(m_window->m_remoteManualFocus);
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
    // The body still reports its own AF mode here, so a refresh that ignored the flag would move
    // the selection away.
    m_window->UpdateSettings(0);
    EXPECT_EQ(Selected(m_window->m_afModeChoice), "Remote Manual");

    // Another AF item clears it, except that the lens reporting MF keeps it.
    Choose(m_window->m_afModeChoice, "AI Servo AF", &VarlenWin::OnAfModeChoiceSelected);
    EXPECT_FALSE(m_window->m_remoteManualFocus);
    EXPECT_EQ(BodyValue(kEdsPropID_AFMode), 1u);
    // Set directly to return to the flagged state without another pass through the handler.
    m_window->m_remoteManualFocus = true;
    // The write of "One-Shot AF" is stored as 3, the manual focus value, as if the lens were
    // switched to MF. The handler must judge by what it reads back, not by the item chosen.
    sdksim::ReplaceWrite(kEdsPropID_AFMode, 3, 1);
    Choose(m_window->m_afModeChoice, "One-Shot AF", &VarlenWin::OnAfModeChoiceSelected);
    EXPECT_TRUE(m_window->m_remoteManualFocus);
}

// The handler must release the camera's UI lock exactly once: a missing call would leave a level
// held, and a second one would give back a level it did not take.
TEST_F(SettingsPanelTest, AfChoiceOnAnOlderBodyGivesBackOneUiLockLevel)
{
    OpenConnected("Canon EOS 20D");
    sdksim::ClearCalls();
    Choose(m_window->m_afModeChoice, "AI Focus AF", &VarlenWin::OnAfModeChoiceSelected);
    EXPECT_EQ(BodyValue(kEdsPropID_AFMode), 2u);
    EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UIUnLock}), 1u);
}

// ---- Enabling by connection ----

TEST_F(SettingsPanelTest, EverythingIsDisabledWithoutACamera)
{
    // Takes the window as an argument because the test opens two, one after the other, and the
    // controls of the first are gone once it is closed.
    auto cameraChoices = [](VarlenWin& w) {
        return std::vector<wxChoice*>{w.m_exposureModeChoice, w.m_tvChoice,          w.m_avChoice,
                                      w.m_exposureCompChoice, w.m_flashExpCompChoice, w.m_sizeQualityChoice,
                                      w.m_meteringModeChoice, w.m_whiteBalanceChoice, w.m_driveModeChoice,
                                      w.m_isoChoice,          w.m_pictureStyleChoice, w.m_colorTempChoice,
                                      w.m_afModeChoice};
    };

    Open();
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    for (wxChoice* choice : cameraChoices(*m_window))
    {
        EXPECT_FALSE(choice->IsEnabled()) << choice->GetId();
        EXPECT_TRUE(choice->IsEmpty()) << choice->GetId();
    }
    EXPECT_FALSE(m_window->m_shutterReleaseButton->IsShown());
    // The comment field does not depend on a camera, so it stays usable.
    EXPECT_TRUE(m_window->m_commentTextCtrl->IsEnabled());
    m_window->UpdateSettings(0);  // no camera: nothing to read
    EXPECT_TRUE(m_window->m_tvChoice->IsEmpty());
    CloseWindow();

    // Disconnecting disables them again, keeping the last values shown.
    OpenConnected(kFiveDMarkII);
    EXPECT_TRUE(m_window->m_shutterReleaseButton->IsShown());
    EXPECT_TRUE(m_window->m_sizeQualityChoice->IsEnabled());
    // The same menu command connects and disconnects; with a camera connected it disconnects, as
    // the next assertion confirms.
    Command(ID_MENU_CONNECT);
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    for (wxChoice* choice : cameraChoices(*m_window))
        EXPECT_FALSE(choice->IsEnabled()) << choice->GetId();
    EXPECT_FALSE(m_window->m_shutterReleaseButton->IsShown());
    // Only the enabling changes on disconnect; the items and the selection stay.
    EXPECT_EQ(Selected(m_window->m_isoChoice), "100");
}

// ---- Camera screen ----

TEST_F(SettingsPanelTest, CameraScreenToggleFlipsOnlyItsBit)
{
    OpenConnected("Canon EOS 50D");
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 50D", kEdsPropID_Evf_OutputDevice, kEdsEvfOutputDevice_PC));
    // Through the event table, as the Cmd+D accelerator sends it.
    Command(ID_PRINT_SETUP_MENU);
    EXPECT_EQ(BodyValue(kEdsPropID_Evf_OutputDevice), 3u);
    Command(ID_PRINT_SETUP_MENU);
    EXPECT_EQ(BodyValue(kEdsPropID_Evf_OutputDevice), 2u);
    Command(ID_PRINT_SETUP_MENU);
    EXPECT_EQ(BodyValue(kEdsPropID_Evf_OutputDevice), 3u);
}

// On this body the command must end before it even reads the output device, which is why reads are
// counted as well as writes.
TEST_F(SettingsPanelTest, CameraScreenToggleDoesNothingOnOlderLiveViewBodies)
{
    OpenConnected("Canon EOS 40D");
    sdksim::ClearCalls();
    Command(ID_PRINT_SETUP_MENU);
    EXPECT_EQ(sdksim::CountCalls("EdsGetPropertyData", {kEdsPropID_Evf_OutputDevice}), 0u);
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData"), 0u);
}

// ---- The choices' own helpers ----

TEST_F(SettingsPanelTest, ChoiceItemsCarryFull32BitValues)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "choices");
    wxChoice* choice = new wxChoice(frame, wxID_ANY);
    AppendItem(choice, "top", 0xFFFFFFFF);
    AppendItem(choice, "auto", 0xFFFF);
    AppendItem(choice, "auto again", 0xFFFF);
    uint32_t value = 0;
    EXPECT_FALSE(SelectedValue(choice, value));  // no selection: no data asked for
    // Three items have the indexes 0 to 2, so 3 is just past the end and must be refused.
    EXPECT_FALSE(ItemValue(choice, 3, value));
    EXPECT_TRUE(SetCurSelUsingItemData(choice, 0xFFFFFFFF));
    ASSERT_TRUE(SelectedValue(choice, value));
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_TRUE(SetCurSelUsingItemData(choice, 0xFFFF));
    EXPECT_EQ(choice->GetSelection(), 1);  // the first item carrying it
    // A value no item carries reports false and leaves the earlier selection in place, which the
    // next line checks.
    EXPECT_FALSE(SetCurSelUsingItemData(choice, 7));
    EXPECT_EQ(choice->GetSelection(), 1);

    // The filter value matches no entry of the table, so nothing is added and the three items from
    // before are gone too.
    PopulateComboBox(choice, Eos30D_Tv, int(std::size(Eos30D_Tv)), 0x12345u);
    EXPECT_TRUE(choice->IsEmpty());
    // Only the entry with value 0x10 is taken over from the table, which gives the single label
    // for 30 seconds.
    PopulateComboBox(choice, Eos30D_Tv, int(std::size(Eos30D_Tv)), 0x10u);
    EXPECT_EQ(Items(choice), (Labels{"30\""}));
    // Destroying the frame also destroys the choice inside it, so the choice needs no call of its
    // own.
    frame->Destroy();
}

// A refill with the items the choice already lists leaves it as an emptied
// and refilled one would be; any difference in a label or value refills it.
TEST_F(SettingsPanelTest, RefillLeavesWhatEmptyingAndFillingWould)
{
    const std::vector<ChoiceItem> listed = {{"One", 1}, {"Two", 2}, {"Three", 3}};
    const struct
    {
        const char* change;
        std::vector<ChoiceItem> items;
        Labels expected;
    } cases[] = {
        {"the same items", listed, {"One", "Two", "Three"}},
        {"one label differs", {{"One", 1}, {"Deux", 2}, {"Three", 3}}, {"One", "Deux", "Three"}},
        {"one value differs", {{"One", 1}, {"Two", 20}, {"Three", 3}}, {"One", "Two", "Three"}},
        {"one item fewer", {{"One", 1}, {"Two", 2}}, {"One", "Two"}},
        {"one item more", {{"One", 1}, {"Two", 2}, {"Three", 3}, {"Four", 4}}, {"One", "Two", "Three", "Four"}},
        {"nothing", {}, {}},
    };
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "choices");
    wxChoice* choice = new wxChoice(frame, wxID_ANY);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        RefillChoice(choice, listed);
        // Gives the refill a selection to lose. Even in the row with the same items, where the
        // list may stay as it is, the selection must be gone afterwards.
        choice->SetSelection(1);
        RefillChoice(choice, c.items);
        EXPECT_EQ(Items(choice), c.expected);
        EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
        std::vector<uint32_t> values;
        for (const ChoiceItem& item : c.items)
            values.push_back(item.value);
        // The row that changes 2 to 20 keeps its labels, so only this comparison of the values can
        // tell whether the refill took place.
        EXPECT_EQ(ItemValues(choice), values);
        // Checks the comparison helper against the state just verified, including the empty list.
        EXPECT_TRUE(HoldsItems(choice, c.items));
    }
    frame->Destroy();
}

// A choice of set width takes in every layout the room a stock choice of
// that width would, whatever items it lists: the same width, and the
// toolkit's height.
TEST_F(SettingsPanelTest, FixedWidthChoiceTakesTheRoomOfAStockChoiceOfItsWidth)
{
    const int width = 50;
    const struct
    {
        const char* list;
        std::vector<wxString> items;
    } cases[] = {
        {"no items", {}},
        {"short labels", {"1/8000", "30\"", "Bulb"}},
        {"a label far wider than the choice", {"Evaluative metering with a long name", "+1 2/3"}},
        {"accents and descenders", {wxString::FromUTF8("\xC3\x84\xC3\x96gjpq"), "ygq"}},
    };
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "choices");
    wxPanel* panel = new wxPanel(frame);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        wxChoice* fixed = new FixedWidthChoice(panel, wxID_ANY, width);
        // A height of -1 leaves the height to the toolkit, so this choice supplies the size the
        // other one is measured against.
        wxChoice* stock = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxSize(width, -1));
        for (const wxString& item : c.items)
        {
            fixed->Append(item);
            stock->Append(item);
        }
        // An empty choice has no item 0 to select, so that row leaves both without a selection.
        fixed->SetSelection(c.items.empty() ? wxNOT_FOUND : 0);
        stock->SetSelection(c.items.empty() ? wxNOT_FOUND : 0);
        // This is the size sizers use for a control, so equal values here mean equal room in a
        // layout.
        EXPECT_EQ(fixed->GetEffectiveMinSize(), stock->GetEffectiveMinSize());
        // Also checks the numbers themselves: the width is exactly 50 even for a label far wider
        // than that, and the height is the best height of the stock choice.
        EXPECT_EQ(fixed->GetEffectiveMinSize(), wxSize(width, stock->GetBestSize().GetHeight()));
        // Emptied and filled again, as the panel refills its lists.
        fixed->Clear();
        stock->Clear();
        for (const wxString& item : c.items)
        {
            fixed->Append(item);
            stock->Append(item);
        }
        // Repeated after the refill, so a size remembered from the first filling or from the
        // emptied state would show up.
        EXPECT_EQ(fixed->GetEffectiveMinSize(), stock->GetEffectiveMinSize());
        // Both controls go at the end of each row, so the panel holds only the pair being
        // compared.
        fixed->Destroy();
        stock->Destroy();
    }
    frame->Destroy();
}
