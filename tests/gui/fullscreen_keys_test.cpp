// varlen-test: sanitize
// The full-screen window's keys and clicks as a user gives them: through the
// X server, to the window as it opens (made active and nothing else) and
// after a click in it, in review and in photobooth mode.
#include "gui/photobooth_fixture.h"

#include "support/RealInput.h"

#include <wx/uiaction.h>

#include <chrono>
#include <sstream>
#include <string>

namespace {

// What the main window shows of every effect a key of the window can have.
struct Seen
{
    bool blackAndWhite = false;
    bool grid = false;
    bool focusPoints = false;
    size_t images = 0;
    int current = -1;
    int sequenceShots = -1;
    size_t deleteQuestions = 0;

    bool operator==(const Seen& other) const
    {
        return blackAndWhite == other.blackAndWhite && grid == other.grid && focusPoints == other.focusPoints &&
               images == other.images && current == other.current && sequenceShots == other.sequenceShots &&
               deleteQuestions == other.deleteQuestions;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{bw " << s.blackAndWhite << ", grid " << s.grid << ", focus points " << s.focusPoints
               << ", images " << s.images << ", current " << s.current << ", sequence " << s.sequenceShots
               << ", delete questions " << s.deleteQuestions << "}";
}

enum class Effect
{
    Nothing,
    Release,        // a picture taken, downloaded and shown
    Preview,        // a preview shot: shown, not listed
    BlackAndWhite,
    FocusPoints,
    Grid,
    Previous,
    Next,
    DeleteQuestion, // the question about deleting the picture shown
    Sequence,       // a photobooth sequence of two shots starts
};

Seen After(Seen seen, Effect effect)
{
    switch (effect)
    {
    case Effect::Nothing:
        break;
    case Effect::Release:
        seen.current = static_cast<int>(seen.images);
        ++seen.images;
        break;
    case Effect::Preview:
        seen.current = -1;
        break;
    case Effect::BlackAndWhite:
        seen.blackAndWhite = !seen.blackAndWhite;
        break;
    case Effect::FocusPoints:
        seen.focusPoints = !seen.focusPoints;
        break;
    case Effect::Grid:
        seen.grid = !seen.grid;
        break;
    case Effect::Previous:
        --seen.current;
        break;
    case Effect::Next:
        ++seen.current;
        break;
    case Effect::DeleteQuestion:
        ++seen.deleteQuestions;
        break;
    case Effect::Sequence:
        seen.sequenceShots = 2;
        break;
    }
    return seen;
}

enum class Mode
{
    Review,
    Photobooth
};

enum class Focus
{
    AsOpened,
    AfterClick
};

struct KeyCase
{
    const char* name;
    int key;
    int modifiers;
    Effect review;
    Effect photobooth;  // every review command is inert here
};

// Escape ends every case; as a case of its own it shows that nothing else
// happens on the way out.
const KeyCase kKeys[] = {
    {"Escape", WXK_ESCAPE, wxMOD_NONE, Effect::Nothing, Effect::Nothing},
    {"Space", WXK_SPACE, wxMOD_NONE, Effect::Release, Effect::Nothing},
    {"F4", WXK_F4, wxMOD_NONE, Effect::Nothing, Effect::Sequence},
    {"F8", WXK_F8, wxMOD_NONE, Effect::Release, Effect::Nothing},
    {"F9", WXK_F9, wxMOD_NONE, Effect::Preview, Effect::Nothing},
    {"B", 'B', wxMOD_NONE, Effect::BlackAndWhite, Effect::Nothing},
    {"F", 'F', wxMOD_NONE, Effect::FocusPoints, Effect::Nothing},
    {"G", 'G', wxMOD_NONE, Effect::Grid, Effect::Nothing},
    {"Ctrl+B", 'B', wxMOD_CONTROL, Effect::BlackAndWhite, Effect::Nothing},
    {"Ctrl+F", 'F', wxMOD_CONTROL, Effect::FocusPoints, Effect::Nothing},
    {"Ctrl+G", 'G', wxMOD_CONTROL, Effect::Grid, Effect::Nothing},
    {"Left", WXK_LEFT, wxMOD_NONE, Effect::Previous, Effect::Nothing},
    {"Right", WXK_RIGHT, wxMOD_NONE, Effect::Next, Effect::Nothing},
    {"Delete", WXK_DELETE, wxMOD_NONE, Effect::DeleteQuestion, Effect::Nothing},
};

const std::chrono::milliseconds kKeyArrives(3000);

}  // namespace

class FullScreenKeysTest : public PhotoboothTest
{
protected:
    void TearDown() override
    {
        m_boxes.SetHandler(nullptr);
        PhotoboothTest::TearDown();
    }

    // A fresh window with three pictures, the middle one shown, so that
    // each way through the pictures shows.
    void OpenWithPictures()
    {
        Reopen();
        OpenBooth();
        for (int i = 0; i < 3; ++i)
        {
            FileBuilder::ExifFields fields;
            fields.model = kFiveDMarkII;
            fields.imageCounter = uint32_t(i + 1);
            ListImage(m_downloads, "IMG_000" + std::to_string(i + 1) + ".JPG", FileBuilder::BuildJpeg(fields));
        }
        m_window->DisplayImage(1);
        // The deletion is asked about, not carried out.
        m_boxes.QueueAnswer(wxID_NO);
    }

    Seen Look() const
    {
        Seen seen;
        seen.blackAndWhite = m_window->m_blackAndWhite;
        seen.grid = m_window->m_displayGrid;
        seen.focusPoints = m_window->m_displayFocusPoints;
        seen.images = m_window->m_images.GetCount();
        seen.current = m_window->m_currentImage;
        seen.sequenceShots = m_window->m_photoboothShotsRemaining;
        for (const wxString& message : m_boxes.Messages())
            if (message.StartsWith("Are you sure you wish to delete"))
                ++seen.deleteQuestions;
        return seen;
    }

    // What the run of the window saw, for the test to judge afterwards.
    struct Run
    {
        bool shown = false;
        bool active = false;
        bool focusInside = false;  // when the modal run started
        bool closedByEscape = false;
        bool over = false;
    };

    // Opens the window as the user does: review mode by the main window's
    // F11 key (the main window made active first), photobooth mode by its
    // launcher. `inside` runs in the modal run once the window is active;
    // then Escape ends it (a run Escape cannot end is ended here).
    Run OpenAndDrive(Mode mode, int openKey, int openModifiers, const std::function<void(CFullScreenDlg&)>& inside)
    {
        Run run;
        m_boxes.SetHandler([&](wxDialog* dialog) -> int {
            auto* window = dynamic_cast<CFullScreenDlg*>(dialog);
            if (!window)
                return -1;
            run.shown = true;
            window->CallAfter([&, window] {
                run.active = ActivateWindow(*window);
                run.focusInside = FocusIsInside(*window);
                if (run.active)
                    inside(*window);
                ::PressKey(WXK_ESCAPE);
                run.closedByEscape = WaitUntil([&] { return !window->IsModal(); }, kKeyArrives);
                if (window->IsModal())
                    window->EndModal(wxID_CANCEL);
            });
            return wxID_NONE;
        });
        if (mode == Mode::Review)
        {
            EXPECT_TRUE(ActivateWindow(*m_window));
            ::PressKey(openKey, openModifiers);
            WaitUntil([&] { return run.shown && !m_window->m_fullScreenDlg; }, kKeyArrives);
        }
        else
        {
            wxCommandEvent blank;
            m_window->OnFullscreenPhotoboothModeClick(blank);
        }
        m_boxes.SetHandler(nullptr);
        run.over = !m_window->m_fullScreenDlg;
        return run;
    }

    // A left click in the middle of the window, once it has arrived; true
    // when it did and the keyboard focus stayed inside.
    static bool ClickIn(CFullScreenDlg& window)
    {
        bool arrived = false;
        const auto seen = [&](wxMouseEvent& event) {
            arrived = true;
            event.Skip();
        };
        // A click soon after the last case's, at the same place, comes as
        // a double click.
        window.m_canvas->Bind(wxEVT_LEFT_DOWN, seen);
        window.m_canvas->Bind(wxEVT_LEFT_DCLICK, seen);
        const bool clicked = ClickWithMouse(window) && WaitUntil([&] { return arrived; }, kKeyArrives);
        // The handler refers to this frame: it must not outlive it.
        const bool unbound =
            window.m_canvas->Unbind(wxEVT_LEFT_DOWN, seen) && window.m_canvas->Unbind(wxEVT_LEFT_DCLICK, seen);
        return clicked && unbound && FocusIsInside(window);
    }

    static std::string Describe(Mode mode, Focus focus, const char* what)
    {
        std::ostringstream out;
        out << what << (mode == Mode::Review ? " in review" : " in photobooth mode")
            << (focus == Focus::AsOpened ? ", as opened" : ", after a click");
        return out.str();
    }
};

TEST_F(FullScreenKeysTest, EveryKeyInEachModeAsOpenedAndAfterAClick)
{
    for (Mode mode : {Mode::Review, Mode::Photobooth})
    {
        for (Focus focus : {Focus::AsOpened, Focus::AfterClick})
        {
            for (const KeyCase& c : kKeys)
            {
                SCOPED_TRACE(Describe(mode, focus, c.name));
                OpenWithPictures();
                const Seen before = Look();
                const Run run = OpenAndDrive(mode, WXK_F11, wxMOD_NONE, [&](CFullScreenDlg& window) {
                    if (focus == Focus::AfterClick)
                    {
                        EXPECT_TRUE(ClickIn(window));
                    }
                    if (c.key != WXK_ESCAPE)
                        ::PressKey(c.key, c.modifiers);
                });
                ASSERT_TRUE(run.shown);
                EXPECT_TRUE(run.active);
                EXPECT_TRUE(run.focusInside);
                EXPECT_TRUE(run.closedByEscape);
                EXPECT_TRUE(run.over);
                EXPECT_TRUE(WaitForShotEnd());
                PumpEvents();
                EXPECT_EQ(Look(), After(before, mode == Mode::Review ? c.review : c.photobooth));
                CloseWindow();
            }
        }
    }
}

TEST_F(FullScreenKeysTest, MainWindowKeysOpenTheReviewWithTheFocusInside)
{
    const struct
    {
        const char* name;
        int key;
        int modifiers;
    } openers[] = {
        {"F11", WXK_F11, wxMOD_NONE},
        {"Alt+F (the View menu's shortcut)", 'F', wxMOD_ALT},
    };
    for (const auto& opener : openers)
    {
        SCOPED_TRACE(opener.name);
        OpenWithPictures();
        bool focusOnCanvas = false;
        wxSize canvas;
        wxSize client;
        const Run run = OpenAndDrive(Mode::Review, opener.key, opener.modifiers, [&](CFullScreenDlg& window) {
            focusOnCanvas = wxWindow::FindFocus() == window.m_canvas;
            canvas = window.m_canvas->GetSize();
            client = window.GetClientSize();
        });
        ASSERT_TRUE(run.shown);
        EXPECT_TRUE(run.active);
        EXPECT_TRUE(run.focusInside);
        EXPECT_TRUE(focusOnCanvas);
        // What has the focus covers the window: a click anywhere lands on it.
        EXPECT_EQ(canvas, client);
        EXPECT_EQ(client, wxGetDisplaySize());
        EXPECT_TRUE(run.closedByEscape);
        EXPECT_TRUE(run.over);
        CloseWindow();
    }
}

// The right-click menu opens with a real click in both modes and, chosen
// from the keyboard as a user does, each item acts only in review.
TEST_F(FullScreenKeysTest, RightClickMenuItemsChosenFromTheKeyboard)
{
    const struct
    {
        const char* item;
        int downs;  // from no item selected; separators are passed over
        Effect review;
    } items[] = {
        {"Focus points", 1, Effect::FocusPoints},     {"B&W mode", 2, Effect::BlackAndWhite},
        {"Display grid", 3, Effect::Grid},            {"Previous image", 4, Effect::Previous},
        {"Next image", 5, Effect::Next},              {"Delete image", 6, Effect::DeleteQuestion},
    };
    for (Mode mode : {Mode::Review, Mode::Photobooth})
    {
        for (const auto& item : items)
        {
            SCOPED_TRACE(Describe(mode, Focus::AsOpened, item.item));
            OpenWithPictures();
            const Seen before = Look();
            bool menuOpened = false;
            const Run run = OpenAndDrive(mode, WXK_F11, wxMOD_NONE, [&](CFullScreenDlg& window) {
                window.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
                    event.Skip();
                    if (menuOpened)
                        return;
                    menuOpened = true;
                    // The menu takes the keyboard once its popup has returned
                    // to the loop, after it was mapped.
                    window.CallAfter([&] {
                        for (int i = 0; i < item.downs; ++i)
                            ::PressKey(WXK_DOWN);
                        ::PressKey(WXK_RETURN);
                    });
                });
                const wxRect rect = window.GetScreenRect();
                wxUIActionSimulator mouse;
                mouse.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
                WaitUntil([&] { return wxGetMousePosition() == rect.GetPosition() + rect.GetSize() / 2; });
                mouse.MouseClick(wxMOUSE_BTN_RIGHT);
                WaitUntil([&] { return menuOpened && !window.m_popupMenu->GetInvokingWindow(); }, kKeyArrives);
            });
            ASSERT_TRUE(run.shown);
            EXPECT_TRUE(menuOpened);
            EXPECT_TRUE(run.closedByEscape);
            EXPECT_TRUE(WaitForShotEnd());
            PumpEvents();
            EXPECT_EQ(Look(), After(before, mode == Mode::Review ? item.review : Effect::Nothing));
            CloseWindow();
        }
    }
}

