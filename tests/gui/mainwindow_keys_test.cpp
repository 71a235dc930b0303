// The main window's accelerators and menu shortcuts, pressed through the X
// server in each focus state a user leaves the window in: as opened, right
// after a click on a button that its action disables (Release and Preview
// during a shot, Prev and Next at the ends of the list), with a choice
// focused and with the comment field focused. GTK hands a key only to the
// focused control, so a window that lost its focus hears none of its own
// keys; each state also checks that the focus is still inside the window.
#include "gui/shot_workflow_fixture.h"

#include "image/ImagePreviewDlg.h"
#include "sdk/builder/FileBuilder.h"
#include "support/RealInput.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

enum class FocusState
{
    AsOpened,
    AfterReleaseClick,
    AfterPreviewClick,
    AfterPrevReachesFirst,
    AfterNextReachesLast,
    ChoiceFocused,
    CommentFocused,
    ChoiceFocusedThenDisconnected,
};

struct StateCase
{
    const char* name;
    FocusState state;
};

const StateCase kStates[] = {
    {"as opened", FocusState::AsOpened},
    {"after a click on Release", FocusState::AfterReleaseClick},
    {"after a click on Preview", FocusState::AfterPreviewClick},
    {"after Prev reached the first picture", FocusState::AfterPrevReachesFirst},
    {"after Next reached the last picture", FocusState::AfterNextReachesLast},
    {"with a choice focused", FocusState::ChoiceFocused},
    {"with the comment field focused", FocusState::CommentFocused},
    {"with a choice focused when the camera went", FocusState::ChoiceFocusedThenDisconnected},
};

// What a key does, read before and after the press: the key worked when
// the reading changed.
using Reading = std::function<long(VarlenWin&, const ModalRecorder&)>;

long DialogsOf(const ModalRecorder& boxes, const char* className)
{
    long count = 0;
    for (const ModalRecorder::Shown& shown : boxes.Dialogs())
        count += shown.className == className;
    return count;
}

long CameraScreen(VarlenWin&, const ModalRecorder&)
{
    uint32_t output = 0;
    sdksim::Value(kFiveDMarkII, kEdsPropID_Evf_OutputDevice, output);
    return long(output & 1);
}

// Whether the key's command is offered in the window as it stands (its
// menu item enabled).
using Applies = bool (*)(const VarlenWin&);
bool Always(const VarlenWin&)
{
    return true;
}
bool WithCamera(const VarlenWin& w)
{
    return w.m_cameraObject != nullptr;
}
bool WithListedPicture(const VarlenWin& w)
{
    return w.m_currentImage >= 0;
}

struct KeyCase
{
    const char* name;
    int key;
    int modifiers;
    Applies applies;
    Reading reading;
};

const KeyCase kKeys[] = {
    {"F11 (accelerator)", WXK_F11, wxMOD_NONE, Always,
     [](VarlenWin&, const ModalRecorder& boxes) { return DialogsOf(boxes, "CFullScreenDlg"); }},
    {"Ctrl+D (accelerator)", 'D', wxMOD_CONTROL, WithCamera, CameraScreen},
    {"Alt+F", 'F', wxMOD_ALT, WithCamera,
     [](VarlenWin&, const ModalRecorder& boxes) { return DialogsOf(boxes, "CFullScreenDlg"); }},
    {"Ctrl+G", 'G', wxMOD_CONTROL, WithCamera, [](VarlenWin& w, const ModalRecorder&) { return long(w.m_displayGrid); }},
    {"Ctrl+F", 'F', wxMOD_CONTROL, WithCamera,
     [](VarlenWin& w, const ModalRecorder&) { return long(w.m_displayFocusPoints); }},
    {"Shift+Ctrl+H", 'H', wxMOD_CONTROL | wxMOD_SHIFT, WithCamera,
     [](VarlenWin& w, const ModalRecorder&) { return long(w.m_highlightBlink); }},
    {"Ctrl+B", 'B', wxMOD_CONTROL, WithCamera, [](VarlenWin& w, const ModalRecorder&) { return long(w.m_blackAndWhite); }},
    {"Ctrl+S", 'S', wxMOD_CONTROL, Always, [](VarlenWin& w, const ModalRecorder&) { return long(w.m_sharpen); }},
    {"Ctrl+R", 'R', wxMOD_CONTROL, WithListedPicture,
     [](VarlenWin&, const ModalRecorder& boxes) { return DialogsOf(boxes, "CRenameImageDlg"); }},
    {"Ctrl+F7", WXK_F7, wxMOD_CONTROL, Always,
     [](VarlenWin& w, const ModalRecorder&) { return long(w.m_imagePreviewDlg->IsShown()); }},
    {"Ctrl+L", 'L', wxMOD_CONTROL, WithCamera, [](VarlenWin& w, const ModalRecorder&) { return long(w.m_evfDlg->IsShown()); }},
};

}  // namespace

class MainWindowKeysTest : public ShotWorkflowTest
{
protected:
    wxWindow* Control(int id) const { return m_window->FindWindow(id); }

    // The control with the window's focus as GTK keeps it: wx does not
    // learn of a focused choice (its inner button tells wx nothing).
    wxWindow* Focused() const { return FocusKeeper::FocusedControl(*m_window); }

    // The window has a focused control, and wx knows it too where it can.
    bool FocusInside() const
    {
        const wxWindow* focused = Focused();
        return focused && (dynamic_cast<const wxChoice*>(focused) || FocusIsInside(*m_window));
    }

    // A click opens the choice's list and Escape closes it: the choice keeps
    // the focus, as a user leaves it after looking at the values.
    bool FocusByClick(wxChoice& choice)
    {
        if (!ClickWithMouse(choice))
            return false;
        PumpEvents();
        PressKey(WXK_ESCAPE);
        return WaitUntil([&] { return Focused() == &choice; });
    }

    bool Click(int id)
    {
        wxWindow* control = Control(id);
        return control && ClickWithMouse(*control);
    }

    // Opens on the body with two listed pictures, the last one shown, and
    // leaves the window in the state.
    void OpenIn(FocusState state)
    {
        OpenOn(kFiveDMarkII);
        ListImage(m_downloads, "first.jpg", FileBuilder::BuildJpeg({}));
        ListImage(m_downloads, "second.jpg", FileBuilder::BuildJpeg({}));
        m_window->DisplayImage(1);
        ASSERT_TRUE(ActivateWindow(*m_window));
        ASSERT_TRUE(WaitUntil([&] { return FocusInside(); })) << "as opened";

        switch (state)
        {
        case FocusState::AsOpened:
            break;
        case FocusState::AfterReleaseClick:
        case FocusState::AfterPreviewClick:
        {
            const size_t shots = ShotCommands();
            const int button = state == FocusState::AfterReleaseClick ? ID_RELEASE_BUTTON : ID_PREVIEW_BUTTON;
            ASSERT_TRUE(Click(button));
            ASSERT_TRUE(WaitUntil([&] { return ShotCommands() > shots && !m_window->m_shotInProgress; }));
            ExpectShotEnded();
            EXPECT_TRUE(WaitUntil([&] { return Focused() == Control(button); }))
                << "the focus goes back to the button clicked";
            break;
        }
        case FocusState::AfterPrevReachesFirst:
            ASSERT_TRUE(Click(ID_PREV_IMAGE_BUTTON));
            ASSERT_TRUE(WaitUntil([&] { return m_window->m_currentImage == 0; }));
            EXPECT_FALSE(Control(ID_PREV_IMAGE_BUTTON)->IsEnabled());
            break;
        case FocusState::AfterNextReachesLast:
            m_window->DisplayImage(0);
            ASSERT_TRUE(Click(ID_NEXT_IMAGE_BUTTON));
            ASSERT_TRUE(WaitUntil([&] { return m_window->m_currentImage == 1; }));
            EXPECT_FALSE(Control(ID_NEXT_IMAGE_BUTTON)->IsEnabled());
            break;
        case FocusState::ChoiceFocused:
            ASSERT_TRUE(FocusByClick(*m_window->m_isoChoice));
            break;
        case FocusState::CommentFocused:
            ASSERT_TRUE(ClickWithMouse(*m_window->m_commentTextCtrl));
            ASSERT_TRUE(WaitUntil([&] { return Focused() == m_window->m_commentTextCtrl; }));
            break;
        case FocusState::ChoiceFocusedThenDisconnected:
            ASSERT_TRUE(FocusByClick(*m_window->m_isoChoice));
            Command(ID_MENU_CONNECT);
            ASSERT_EQ(m_window->m_cameraObject, nullptr);
            EXPECT_FALSE(m_window->m_isoChoice->IsEnabled());
            break;
        }
        EXPECT_TRUE(WaitUntil([&] { return FocusInside(); })) << "the focus stays inside the window";
    }

    // Windows a key opened are put away, and the main window made active
    // again, as a user would go back to it.
    void PutAwayOpenedWindows()
    {
        if (m_window->m_evfDlg->IsShown())
            m_window->m_evfDlg->Close(false);
        if (m_window->m_imagePreviewDlg->IsShown())
            m_window->m_imagePreviewDlg->Hide();
        PumpEvents();
        ASSERT_TRUE(ActivateWindow(*m_window));
    }
};

TEST_F(MainWindowKeysTest, EveryKeyWorksInEveryFocusState)
{
    for (const StateCase& state : kStates)
    {
        SCOPED_TRACE(state.name);
        ResetCamera();
        OpenIn(state.state);
        if (HasFatalFailure())
            return;
        for (const KeyCase& key : kKeys)
        {
            if (!key.applies(*m_window))
                continue;
            SCOPED_TRACE(key.name);
            const wxWindow* focusBefore = Focused();
            const long before = key.reading(*m_window, m_boxes);
            PressKey(key.key, key.modifiers);
            EXPECT_TRUE(WaitUntil([&] { return key.reading(*m_window, m_boxes) != before; }));
            PutAwayOpenedWindows();
            EXPECT_TRUE(WaitUntil([&] { return Focused() == focusBefore; })) << "the key leaves the focus where it was";
        }
    }
}
