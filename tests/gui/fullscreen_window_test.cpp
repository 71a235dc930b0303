// The full-screen window: commands and keys in each mode, its accelerators,
// the right-click menu, screen images, the review of the main window's
// pictures, and the live-view inset's frames and references.
#include "gui/photobooth_fixture.h"

#include "liveview/EvfDialog.h"

#include <wx/accel.h>
#include <wx/menu.h>

namespace {

const char* const kFortyD = "Canon EOS 40D";

}  // namespace

// Runs the full-screen window without its modal loop, so a test can send it events and look at its
// fields between steps. The fixture owns the window; the main window only holds a pointer, which
// is set and cleared here by hand.
class FullScreenWindowTest : public PhotoboothTest
{
protected:
    // Closing writes to m_window, so it has to come before the base class takes its own things
    // down. A test that has already closed the window loses nothing, as a second close does
    // nothing.
    void TearDown() override
    {
        CloseFullScreen();
        PhotoboothTest::TearDown();
    }

    // The window as the main window keeps it while it runs, not modal.
    CFullScreenDlg* OpenFullScreen(bool photobooth)
    {
        // These two fields make the main window treat the dialog as its running full-screen
        // window. The mode is set before the pointer is handed over, so the main window never sees
        // a window in the wrong mode.
        m_window->m_fullScreenUp = true;
        m_dialog = new CFullScreenDlg(m_window, ID_FULLSCREEN_DIALOG, "CFullScreenDlg");
        m_dialog->m_photoboothMode = photobooth;
        m_window->m_fullScreenDlg = m_dialog;
        return m_dialog;
    }

    void CloseFullScreen()
    {
        if (!m_dialog)
            return;
        // The main window's pointer goes first, so nothing can reach the dialog through it while
        // the destructor runs. Clearing m_dialog afterwards is what makes a repeated call
        // harmless.
        m_window->m_fullScreenDlg = nullptr;
        m_window->m_fullScreenUp = false;
        delete m_dialog;
        m_dialog = nullptr;
    }

    // Waits for each shot to end before releasing the next. The ASSERT leaves only this helper
    // when it fails: the test is marked as failed but carries on with fewer pictures.
    void TakePictures(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Release();
            ASSERT_TRUE(WaitForShotEnd());
        }
    }

    // Sends the command straight to the dialog. ProcessEvent runs the handler before it returns,
    // so its effect can be checked on the next line.
    void Menu(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        m_dialog->GetEventHandler()->ProcessEvent(command);
    }

    CFullScreenDlg* m_dialog = nullptr;
};

TEST_F(FullScreenWindowTest, AcceleratorsNameTheCommands)
{
    OpenBooth();
    OpenFullScreen(false);
    const wxAcceleratorTable* table = m_dialog->GetAcceleratorTable();
    ASSERT_TRUE(table && table->IsOk());
    // Here cmd stands for the modifier that SetControlDown sets. The table is only asked which
    // command a key maps to; nothing is run, so the window's mode plays no part.
    const struct { int key; bool cmd; int command; } keys[] = {
        {WXK_F4, false, ID_PHOTOBOOTH_SHOT},    {WXK_F8, false, ID_RELEASE_BUTTON},
        {WXK_SPACE, false, ID_RELEASE_BUTTON},  {WXK_LEFT, false, ID_PREV_IMAGE_BUTTON},
        {WXK_RIGHT, false, ID_NEXT_IMAGE_BUTTON}, {WXK_DELETE, false, ID_DELETE_MENU},
        {WXK_F9, false, ID_PREVIEW_BUTTON},     {'B', true, ID_MENU_BW},
        {'F', true, ID_MENU_FOCUS_POINTS},      {'G', true, ID_MENU_DISPLAY_GRID},
    };
    for (const auto& k : keys)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = k.key;
        event.SetControlDown(k.cmd);
        EXPECT_EQ(table->GetCommand(event), k.command) << k.key;
    }
}

TEST_F(FullScreenWindowTest, CommandsAndKeysPerMode)
{
    // Each entry pairs an action with a test of whether it took effect. The starting state is two
    // pictures with the second one shown, so image 0 means "previous" worked, and a third picture
    // means a release did. The shot may be over or still running when it is looked at, hence the
    // two alternatives.
    const struct { const char* name; std::function<void()> act;
                   std::function<bool(VarlenWin&)> acted; } commands[] = {
        {"B key flips black and white", [this] { PressKey(*m_dialog, 'B'); },
         [](VarlenWin& w) { return w.m_blackAndWhite; }},
        {"Ctrl+G flips the grid", [this] { PressKey(*m_dialog, 'G', wxMOD_CONTROL); },
         [](VarlenWin& w) { return w.m_displayGrid; }},
        {"focus-points command", [this] { Menu(ID_MENU_FOCUS_POINTS); },
         [](VarlenWin& w) { return w.m_displayFocusPoints; }},
        {"previous image", [this] { Menu(ID_PREV_IMAGE_BUTTON); },
         [](VarlenWin& w) { return w.m_currentImage == 0; }},
        {"Space releases", [this] { PressKey(*m_dialog, WXK_SPACE); },
         [](VarlenWin& w) { return w.m_shotInProgress || w.m_images.GetCount() == 3; }},
        {"F8 command releases", [this] { Menu(ID_RELEASE_BUTTON); },
         [](VarlenWin& w) { return w.m_shotInProgress || w.m_images.GetCount() == 3; }},
        {"F4 starts a sequence", [this] { Menu(ID_PHOTOBOOTH_SHOT); },
         [](VarlenWin& w) { return w.m_photoboothShotsRemaining == 2; }},
    };
    for (bool photobooth : {false, true})
    {
        for (const auto& c : commands)
        {
            const std::string trace = std::string(c.name) + (photobooth ? " (photobooth)" : " (review)");
            SCOPED_TRACE(trace);
            // A new main window for each case: the flags flipped by one command would otherwise
            // spoil the check of the next.
            Reopen();
            OpenBooth();
            TakePictures(2);
            OpenFullScreen(photobooth);
            c.act();
            // Read before waiting for the shot, because the shot-in-progress flag and the
            // remaining count change as the shot goes on.
            const bool acted = c.acted(*m_window);
            // The modes are opposites: the F4 sequence starts only in photobooth mode, and all the
            // other commands here work only in review. The entry is recognised by its name, so the
            // text must go on starting with "F4".
            const bool expected = std::string(c.name).find("F4") == 0 ? photobooth : !photobooth;
            EXPECT_EQ(acted, expected);
            // Lets a started shot finish before the dialog is deleted. The result is ignored
            // because most of the commands take no picture.
            WaitForShotEnd();
            CloseFullScreen();
        }
    }
}

TEST_F(FullScreenWindowTest, EscapeClosesInBothModes)
{
    for (bool photobooth : {false, true})
    {
        Reopen();
        OpenBooth();
        bool ended = false;
        // This test goes through the real menu handler, so the window comes from the main window
        // and the fixture's m_dialog stays null. Dialogs of other kinds are passed over with -1.
        m_boxes.SetHandler([&](wxDialog* dialog) -> int {
            auto* window = dynamic_cast<CFullScreenDlg*>(dialog);
            if (!window)
                return -1;
            window->m_photoboothMode = photobooth;
            // CallAfter queues the key press, so it comes once this handler has returned and
            // events are processed again.
            window->CallAfter([&, window] {
                PressKey(*window, WXK_ESCAPE);
                ended = !window->IsModal();
                // If Escape did not end the window, it is ended here, so that the test fails on
                // `ended` and does not hang in the modal loop.
                if (window->IsModal())
                    window->EndModal(wxID_OK);
            });
            return wxID_NONE;
        });
        wxCommandEvent blank;
        m_window->OnMenuFullScreenClick(blank);
        // The handler holds references to locals of this loop pass, so it must be gone before they
        // are.
        m_boxes.SetHandler(nullptr);
        EXPECT_TRUE(ended) << photobooth;
        EXPECT_EQ(m_window->m_fullScreenDlg, nullptr);
    }
}

TEST_F(FullScreenWindowTest, RightClickMenuFollowsTheImageShown)
{
    OpenBooth();
    OpenFullScreen(false);
    // Builds a new menu on every call, so each list reflects the main window's state at that
    // moment. One string stands for each item: "-" for a separator, with " [x]" added when ticked
    // and " (off)" when disabled.
    const auto items = [&]() {
        std::unique_ptr<wxMenu> menu(m_dialog->BuildPopupMenu());
        std::vector<std::string> shown;
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            // GTK keeps no key hint without a modifier ("Left"): the text only.
            std::string text = item->IsSeparator() ? "-" : item->GetItemLabelText().utf8_string();
            if (item->IsCheckable() && item->IsChecked())
                text += " [x]";
            if (!item->IsSeparator() && !item->IsEnabled())
                text += " (off)";
            shown.push_back(text);
        }
        return shown;
    };
    // With no picture taken, the menu holds just the three display switches; the image commands
    // are not greyed but absent.
    m_window->m_blackAndWhite = true;
    EXPECT_EQ(items(), (std::vector<std::string>{"Focus points", "B&W mode [x]", "Display grid"}));
    m_window->m_blackAndWhite = false;
    CloseFullScreen();
    TakePictures(2);
    OpenFullScreen(true);
    // The first of two pictures has nothing before it, so only "Previous image" is off. The window
    // is in photobooth mode here, and the image commands are listed all the same.
    m_window->DisplayImage(0);
    EXPECT_EQ(items(), (std::vector<std::string>{"Focus points", "B&W mode", "Display grid", "-",
                                                 "Previous image (off)", "Next image", "-",
                                                 "Delete image"}));
    m_window->DisplayImage(1);
    // Positions 0 to 2 are the switches and 3 is the separator, so 4 is "Previous image" and 5
    // "Next image".
    EXPECT_EQ(items()[5], "Next image (off)");
    EXPECT_EQ(items()[4], "Previous image");
}

TEST_F(FullScreenWindowTest, ScreenImagesAndTheDeletedLastPicture)
{
    OpenBooth();
    OpenFullScreen(true);
    const wxString ready = wxString::FromUTF8(m_screens.File("ready.jpg"));
    m_dialog->PhotoboothImage(ready, true);
    // The path is kept to recognise a repeated request, and the picture, whatever the size of its
    // file, is held at display size.
    EXPECT_EQ(m_dialog->m_screenImagePath, ready);
    EXPECT_EQ(m_dialog->m_screenImage.GetSize(), wxGetDisplaySize());
    // The same path again does nothing, even with the file changed.
    WriteScreen("ready", wxSize(50, 40));
    m_dialog->PhotoboothImage(ready, true);
    EXPECT_EQ(m_dialog->m_screenImage.GetSize(), wxGetDisplaySize());
    // An unreadable file clears the screen image but keeps the last artwork.
    ASSERT_TRUE(photobooth_images::WriteTruncated(m_screens.File("1.jpg"), 50, 40));
    ASSERT_TRUE(photobooth_images::WriteBytes(m_screens.File("bad.jpg"), {1, 2, 3}));
    m_dialog->PhotoboothImage(wxString::FromUTF8(m_screens.File("bad.jpg")), true);
    EXPECT_TRUE(m_dialog->m_screenImagePath.empty());
    EXPECT_EQ(m_dialog->m_screenImage.GetSize(), wxGetDisplaySize());
    // The countdown text draws over what is there, also with no screen image.
    m_dialog->PhotoboothText("3");
    EXPECT_TRUE(m_dialog->m_textBuffer.IsOk());
    m_dialog->PhotoboothText(wxString());
    // Neither the unreadable file nor drawing without a screen image may bring up a message box,
    // which would stop an unattended booth.
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    CloseFullScreen();

    // Review: deleting the last picture leaves black and the product title.
    TakePictures(1);
    OpenFullScreen(false);
    m_window->DisplayImage(0);
    // Checked first, so that the null after the deletion shows a bitmap being dropped and not one
    // that was never there.
    EXPECT_NE(m_dialog->m_previewBitmap, nullptr);
    // Queued before the command, because the question is asked while Menu is still running.
    m_boxes.QueueAnswer(wxID_YES);
    Menu(ID_DELETE_MENU);
    EXPECT_EQ(m_window->m_images.GetCount(), 0u);
    EXPECT_EQ(m_dialog->m_previewBitmap, nullptr);
    EXPECT_EQ(m_window->GetCaption(), "Varlen for Mac");
}

TEST_F(FullScreenWindowTest, InsetStartsFramesAndReleasesItsReferencesOnce)
{
    OpenBooth(kFortyD);
    // The interval is static and shared with the live-view window, so it is put back at the end
    // for later tests.
    const int saved = CEvfDialog::ms_evfIntervalInMS;
    CEvfDialog::ms_evfIntervalInMS = 30;
    OpenFullScreen(true);
    m_dialog->m_evfMaxHeight = 300;
    m_dialog->EvfOn();
    EXPECT_TRUE(m_dialog->IsEvfOn());
    EXPECT_TRUE(m_dialog->m_timer.IsRunning());
    // The 30 ms set above is too short for the inset: turning it on raises both its own timer and
    // the shared interval to 50.
    EXPECT_EQ(m_dialog->m_timer.GetInterval(), 50);
    EXPECT_EQ(CEvfDialog::ms_evfIntervalInMS, 50);
    EXPECT_TRUE(sdksim::Status(kFortyD).evfOutputDevice & kEdsEvfOutputDevice_PC);

    // No screen image: no frame is fetched.
    wxTimerEvent tick(m_dialog->m_timer);
    // With the timer stopped, frames are fetched only by the OnTimer calls below, so each check
    // belongs to exactly one tick.
    m_dialog->m_timer.Stop();
    m_dialog->OnTimer(tick);
    EXPECT_EQ(m_dialog->m_evfHeight, 0);
    m_dialog->PhotoboothImage(wxString::FromUTF8(m_screens.File("ready.jpg")), true);
    // A damaged frame is skipped.
    sdksim::SetFrameMaker([](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>& jpeg) {
        // Keeps the first third of the JPEG's bytes: the start is genuine, but the picture data
        // breaks off.
        return std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 3);
    });
    m_dialog->OnTimer(tick);
    EXPECT_EQ(m_dialog->m_evfHeight, 0);
    sdksim::SetFrameMaker(nullptr);
    m_dialog->OnTimer(tick);
    // The height reaches m_evfMaxHeight, 300, and the width follows from the frame's shape. A
    // frame wider than it is high therefore comes out wider than 300.
    EXPECT_EQ(m_dialog->m_evfHeight, 300) << "fitted by its height";
    EXPECT_GT(m_dialog->m_evfWidth, 300);

    // Empties the call log, so the two releases counted are those made by closing, not earlier
    // ones.
    sdksim::ClearCalls();
    CloseFullScreen();
    EXPECT_EQ(sdksim::CountCalls("EdsRelease"), 2u);
    EXPECT_FALSE(sdksim::Status(kFortyD).evfOutputDevice & kEdsEvfOutputDevice_PC) << "the inset's live view ends";
    CEvfDialog::ms_evfIntervalInMS = saved;
}

TEST_F(FullScreenWindowTest, ClosingAReviewLeavesTheLiveViewWindowRunning)
{
    OpenBooth(kFortyD);
    m_window->m_evfDlg->ShowEvf();
    ASSERT_TRUE(m_window->m_evfDlg->m_running);
    // A review window does not turn live view on itself. The PC output here belongs to the main
    // window's live-view dialog, so closing the review must leave that bit set on the camera.
    OpenFullScreen(false);
    CloseFullScreen();
    EXPECT_TRUE(sdksim::Status(kFortyD).evfOutputDevice & kEdsEvfOutputDevice_PC);
    m_window->m_evfDlg->Close();
}

TEST_F(FullScreenWindowTest, CountdownBandIsArtworkWhereThereIsSomeAndBlackElsewhere)
{
    OpenBooth();
    // Converts the buffer afresh on each call and looks m_dialog up at that time, so the same
    // lambda serves both windows opened below.
    const auto bufferPixel = [&](int x, int y) {
        const wxImage buffer = m_dialog->m_textBuffer.ConvertToImage();
        return photobooth_images::PixelAt(buffer, x, y);
    };
    // No screen image ever loaded: the band is black, not a blit of nothing.
    OpenFullScreen(true);
    // Taken from the first window and used again for the second, which has the same parent and is
    // opened the same way.
    const wxSize client = m_dialog->GetClientSize();
    m_dialog->PhotoboothText("5");
    ASSERT_TRUE(m_dialog->m_textBuffer.IsOk());
    EXPECT_TRUE(photobooth_images::Near(bufferPixel(5, 5), *wxBLACK, 2));
    CloseFullScreen();

    // Artwork smaller than the screen: it fills its own part, black beyond.
    WriteScreen("small", wxSize(200, 100), photobooth_images::kRed);
    // A second window, because one that has loaded artwork keeps it and could no longer show the
    // case without any.
    OpenFullScreen(true);
    m_dialog->PhotoboothImage(wxString::FromUTF8(m_screens.File("small.jpg")), true);
    m_dialog->PhotoboothText("5");
    EXPECT_TRUE(photobooth_images::Near(bufferPixel(5, 5), photobooth_images::kRed));
    // Five pixels in from the bottom right corner is well outside the 200 x 100 artwork. The
    // colours are compared with a tolerance, since JPEG does not keep them exact.
    EXPECT_TRUE(photobooth_images::Near(bufferPixel(client.x - 5, client.y - 5), *wxBLACK, 2));
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(FullScreenWindowTest, FullScreenCommandNeedsACamera)
{
    Open();
    // A fresh update event reads as disabled, so the enabled state further down, with a camera,
    // can only come from the handler.
    wxUpdateUIEvent without(ID_MENU_FULL_SCREEN);
    m_window->OnMenuFullScreenUpdate(without);
    EXPECT_FALSE(without.GetEnabled());
    CloseWindow();
    OpenBooth();
    wxUpdateUIEvent with(ID_MENU_FULL_SCREEN);
    m_window->OnMenuFullScreenUpdate(with);
    EXPECT_TRUE(with.GetEnabled());
}
