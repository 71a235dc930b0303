// The live-view window's keys (Space fires the release, Ctrl+D switches the
// camera's own screen, Escape closes the window), pressed through the X
// server in each focus state a user leaves the window in: as opened, right
// after a click on its Release or Preview button, after a click on the
// picture or a check box, and with the focused Histogram check box
// disabled by the zoom. GTK hands a key only to the focused control.
#include "gui/liveview_fixture.h"

#include "support/RealInput.h"

#include <wx/checkbox.h>

namespace {

enum class LiveViewFocus
{
    AsOpened,
    AfterReleaseClick,
    AfterPreviewClick,
    AfterPictureClick,
    CheckBoxFocused,
    HistogramCheckBoxDisabledByZoom,
};

const struct
{
    const char* name;
    LiveViewFocus state;
} kStates[] = {
    {"as opened", LiveViewFocus::AsOpened},
    {"after a click on Release", LiveViewFocus::AfterReleaseClick},
    {"after a click on Preview", LiveViewFocus::AfterPreviewClick},
    {"after a click on the picture", LiveViewFocus::AfterPictureClick},
    {"with a check box focused", LiveViewFocus::CheckBoxFocused},
    {"with the Histogram check box focused when the zoom disables it", LiveViewFocus::HistogramCheckBoxDisabledByZoom},
};

}  // namespace

class LiveViewKeysTest : public LiveViewTest
{
protected:
    wxWindow* Focused() const { return FocusKeeper::FocusedControl(*m_evf); }

    long CameraScreen() const
    {
        uint32_t output = 0;
        sdksim::Value(kFiveDMarkII, kEdsPropID_Evf_OutputDevice, output);
        return long(output & 1);
    }

    bool ClickAndWaitForShot(int id)
    {
        const size_t shots = ShotCommands();
        wxWindow* button = m_evf->FindWindow(id);
        return button && ClickWithMouse(*button) &&
               WaitUntil([&] { return ShotCommands() > shots && !m_window->m_shotInProgress; });
    }

    void StartIn(LiveViewFocus state)
    {
        StartLiveView();
        ASSERT_TRUE(TickUntilFrameServed());
        ASSERT_TRUE(ActivateWindow(*m_evf));
        ASSERT_TRUE(WaitUntil([&] { return Focused() != nullptr; })) << "as opened";

        switch (state)
        {
        case LiveViewFocus::AsOpened:
            break;
        case LiveViewFocus::AfterReleaseClick:
        case LiveViewFocus::AfterPreviewClick:
        {
            const int id = state == LiveViewFocus::AfterReleaseClick ? ID_EVF_RELEASE_BUTTON : ID_EVF_PREVIEW_BUTTON;
            ASSERT_TRUE(ClickAndWaitForShot(id));
            ExpectShotEnded();
            ASSERT_TRUE(ActivateWindow(*m_evf));
            break;
        }
        case LiveViewFocus::AfterPictureClick:
            ASSERT_TRUE(ClickWithMouse(*m_evf->m_picture));
            break;
        case LiveViewFocus::CheckBoxFocused:
            ASSERT_TRUE(ClickWithMouse(*m_evf->m_dofCheckBox));
            ASSERT_TRUE(WaitUntil([&] { return Focused() == m_evf->m_dofCheckBox; }));
            break;
        case LiveViewFocus::HistogramCheckBoxDisabledByZoom:
            ASSERT_TRUE(ClickWithMouse(*m_evf->m_histogramCheckBox));
            ASSERT_TRUE(WaitUntil([&] { return Focused() == m_evf->m_histogramCheckBox; }));
            SetCheckBox(m_evf->m_zoomCheckBox, true);
            ASSERT_TRUE(TickUntilFrameServed());
            ASSERT_FALSE(m_evf->m_histogramCheckBox->IsEnabled());
            break;
        }
        EXPECT_TRUE(WaitUntil([&] { return Focused() != nullptr && FocusIsInside(*m_evf); }))
            << "the focus stays inside the window";
    }
};

TEST_F(LiveViewKeysTest, SpaceCtrlDAndEscapeWorkInEveryFocusState)
{
    for (const auto& state : kStates)
    {
        SCOPED_TRACE(state.name);
        ResetCamera();
        StartIn(state.state);
        if (HasFatalFailure())
            return;

        const long screen = CameraScreen();
        PressKey('D', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] { return CameraScreen() != screen; })) << "Ctrl+D";

        const size_t shots = ShotCommands();
        PressKey(WXK_SPACE);
        EXPECT_TRUE(WaitUntil([&] { return ShotCommands() > shots && !m_window->m_shotInProgress; })) << "Space";
        EXPECT_EQ(ShotCommands(), shots + 1) << "Space fires one release";
        ExpectShotEnded();

        // The shot leaves live view running with the focus where it was:
        // Escape still reaches the window.
        ASSERT_TRUE(ActivateWindow(*m_evf));
        PressKey(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !m_evf->IsShown(); })) << "Escape";
        EXPECT_FALSE(m_evf->m_running);
    }
}
