// Start-up of the main window: title and status with and without a camera,
// the first connection only once the main loop runs, the hidden windows, the
// help book and the saved window rectangle.
#include "gui/mainwindow_fixture.h"

#include "image/ImagePreviewDlg.h"
#include "liveview/EvfDialog.h"

#include <wx/sizer.h>

TEST_F(MainWindowTest, StartsNotConnectedWithoutCameraAndShowsNoBox)
{
    Open();
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
    EXPECT_EQ(Status(0), "Not connected");
    EXPECT_EQ(Status(1), "RGB:");
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    // A null camera object alone would also fit an attempt still under way; this flag shows that
    // the attempt has ended.
    EXPECT_FALSE(m_window->m_connecting);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(MainWindowTest, ConnectsOnlyOnceTheMainLoopRuns)
{
    // Attached before the window is made, so that a missing camera object further down can only be
    // a matter of timing, not of an absent camera.
    sdksim::AttachCamera(kFiveDMarkII);
    Open(false);
    // Built and shown, but the start-up event is still queued.
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac");
    EXPECT_EQ(m_window->m_cameraObject, nullptr);
    EXPECT_EQ(sdksim::CountCalls("EdsOpenSession"), 0u);
    EXPECT_TRUE(WaitUntil([&] { return m_window->m_cameraObject != nullptr; }));
    // Exactly one session: a start-up that connected twice on its way would fail here, although
    // the camera object would look the same.
    EXPECT_EQ(sdksim::CountCalls("EdsOpenSession"), 1u);
}

TEST_F(MainWindowTest, StartsConnectedToTheAttachedCamera)
{
    sdksim::AttachCamera(kFiveDMarkII);
    Open();
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Connected to Canon EOS 5D Mark II");
    EXPECT_EQ(Status(0), "Connected to Canon EOS 5D Mark II");
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    // Asks the simulated camera itself, since the title and the camera object only show what the
    // window believes.
    EXPECT_TRUE(sdksim::Status(kFiveDMarkII).sessionOpen);
    // The clock is left alone unless asked for.
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_DateTime}), 0u);
}

TEST_F(MainWindowTest, AutoSyncWritesTheCameraClockOnce)
{
    sdksim::AttachCamera(kFiveDMarkII);
    Open(false);
    // Set in the gap that Open(false) leaves between building the window and connecting. The clock
    // is written as part of connecting, so after a plain Open() the flag would come too late.
    m_window->m_autoSyncCameraClock = true;
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_cameraObject != nullptr; }));
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_DateTime}), 1u);
}

TEST_F(MainWindowTest, HiddenWindowsExistFromTheStartWithTheMainWindowAsParent)
{
    // Stops before the start-up event is handled, so whatever is found here was made while the
    // main window was being built.
    Open(false);
    ASSERT_NE(m_window->m_evfDlg, nullptr);
    ASSERT_NE(m_window->m_imagePreviewDlg, nullptr);
    EXPECT_FALSE(m_window->m_evfDlg->IsShown());
    EXPECT_FALSE(m_window->m_imagePreviewDlg->IsShown());
    EXPECT_EQ(m_window->m_evfDlg->GetParent(), m_window);
    EXPECT_EQ(m_window->m_imagePreviewDlg->GetParent(), m_window);
    // The back pointer is a member of its own beside the toolkit's parent, so both are checked.
    EXPECT_EQ(m_window->m_evfDlg->m_mainWindow, m_window);
    EXPECT_FALSE(m_window->m_evfDlg->m_running);
    EXPECT_EQ(m_window->m_evfDlg->GetTitle(), "Live View");
    EXPECT_EQ(m_window->m_imagePreviewDlg->GetTitle(), "Image Preview");
    EXPECT_EQ(m_window->m_imagePreviewDlg->GetId(), ID_IMAGE_PREVIEW_DIALOG);
    EXPECT_EQ(m_window->m_evfDlg->GetSize(), CEvfDialog::ms_windowPos.GetSize());
    EXPECT_TRUE(m_window->m_timer.IsRunning());
    EXPECT_EQ(m_window->m_timer.GetInterval(), 100);
}

TEST_F(MainWindowTest, MissingHelpBookWarnsOnceAndTheWindowIsBuiltAnyway)
{
    // Has to come before Open(), because the book is looked for during start-up.
    RemoveHelpBook();
    Open();
    // An assertion rather than an expectation, as the lines after it index the first box and must
    // not run on an empty list.
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message, "Warning: help file not found");
    EXPECT_EQ(m_boxes.Dialogs()[0].title, "Varlen for Mac");
    // Tests the one bit, since the style may carry button flags as well.
    EXPECT_TRUE(m_boxes.Dialogs()[0].style & wxICON_WARNING);
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
}

TEST_F(MainWindowTest, CorruptHelpBookWarnsWithoutAnErrorBoxOfItsOwn)
{
    {
        // The inner block closes the stream, so the bytes are in the file before Open() looks at
        // it.
        wxFFileOutputStream file(VarlenWin::HelpBookPath());
        // 17 is the length of the text without its terminating zero. The file exists, so this
        // takes a different path from a missing book, yet has to end in the same single warning.
        file.Write("not a zip archive", 17);
    }
    Open();
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message, "Warning: help file not found");
}

TEST_F(MainWindowTest, HelpViewerReadsTheBookOnceTheWindowIsUp)
{
    Open(false);
    // Not while the window is made: reading it loads the MIME database.
    EXPECT_EQ(m_window->m_helpController.GetHelpData()->GetBookRecArray().size(), 0u);
    // The book list goes from 0 to 1 while events are handled. The further pumping below then
    // shows that later events do not add the same book again.
    EXPECT_TRUE(WaitUntil([&] { return m_window->m_helpController.GetHelpData()->GetBookRecArray().size() == 1; }));
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Not connected");
    PumpEvents();
    EXPECT_EQ(m_window->m_helpController.GetHelpData()->GetBookRecArray().size(), 1u);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

// The window as the application makes it, connected and past its idle
// moments but not shown, so never drawn.
class HelpBookTest : public MainWindowTest
{
protected:
    // Number of books the help controller has loaded: 0 until the book is read, 1 afterwards, and
    // 2 if it were read twice.
    size_t BooksRead() const { return m_window->m_helpController.GetHelpData()->GetBookRecArray().size(); }

    // Builds the window directly because Open() also shows it, which would bring on the first
    // paint. It returns void since a failing ASSERT leaves the function without a value.
    void OpenConnectedUndrawn()
    {
        sdksim::AttachCamera(kFiveDMarkII);
        m_window = new VarlenWin(nullptr, ID_MAIN_WINDOW, "Varlen", wxDefaultPosition, wxSize(800, 650),
                                 SYMBOL_VARLENWIN_STYLE);
        // Waits for both conditions, as the camera object alone does not tell that connecting has
        // finished.
        ASSERT_TRUE(WaitUntil([&] { return m_window->m_cameraObject != nullptr && !m_window->m_connecting; }));
        // Several rounds give idle handling repeated chances to read the book too early, so that a
        // count of 0 afterwards means something.
        for (int i = 0; i < 5; ++i)
            PumpEvents();
    }
};

TEST_F(HelpBookTest, ViewerReadsTheBookOnlyOnceTheConnectedWindowIsDrawn)
{
    OpenConnectedUndrawn();
    EXPECT_EQ(BooksRead(), 0u);
    m_window->Show(true);
    EXPECT_TRUE(WaitUntil([&] { return BooksRead() == 1; }));
    PumpEvents();
    EXPECT_EQ(BooksRead(), 1u);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(HelpBookTest, HelpContentsBeforeTheFirstPaintReadsTheBookFirstAndOnce)
{
    OpenConnectedUndrawn();
    Command(ID_HELP_CONTENTS_MENUITEM);
    // Checked without waiting: the command itself must have read the book by the time it returns,
    // because the viewer needs it at once.
    EXPECT_EQ(BooksRead(), 1u);
    wxHtmlHelpFrame* viewer = m_window->m_helpController.GetFrame();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->IsShown());
    // Forced, so the viewer cannot veto the close.
    viewer->Close(true);
    // The first paint comes later and reads nothing more.
    bool painted = false;
    // A handler bound at run time is called before those of the window's event table. Skip()
    // passes the paint on to them; without it the window's own paint handling would not run and
    // the count below would prove nothing.
    m_window->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    });
    m_window->Show(true);
    // Waits for the paint itself, not for the book count, which is already 1 and would end the
    // wait at once.
    ASSERT_TRUE(WaitUntil([&] { return painted; }));
    PumpEvents();
    EXPECT_EQ(BooksRead(), 1u);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(MainWindowTest, HelpBookLiesBesideTheProgram)
{
    // The extension is added to the whole program path: a program at /opt/app/varlen has its book
    // at /opt/app/varlen.htb.
    EXPECT_EQ(VarlenWin::HelpBookPath(), wxStandardPaths::Get().GetExecutablePath() + ".htb");
}

// The saved rectangle is restored only when both its x and y were saved.
struct SavedRectCase
{
    // In the order x, y, width, height, where -1 means that the value was not saved.
    wxRect saved;
    bool restored;
};

// Adds only the parameter interface, because the fixture already brings the test base class and
// TestWithParam would bring a second one.
class SavedWindowRectTest : public MainWindowTest, public testing::WithParamInterface<SavedRectCase>
{
};

TEST_P(SavedWindowRectTest, RestoresPositionAndSizeOnlyWithBothCoordinates)
{
    const SavedRectCase& c = GetParam();
    // Made in two steps: the default constructor creates no window yet, so the rectangle can be
    // set before Create() reads it. The 800 by 650 passed to Create() is the size to fall back on.
    m_window = new VarlenWin;
    m_window->m_savedWindowRect = c.saved;
    m_window->Create(nullptr, ID_MAIN_WINDOW, "Varlen", wxDefaultPosition, wxSize(800, 650),
                     SYMBOL_VARLENWIN_STYLE);
    if (c.restored)
    {
        EXPECT_EQ(m_window->GetPosition(), c.saved.GetPosition());
        // With 30, 40, -1, -1 the position is restored but there is no size to compare with.
        if (c.saved.width != -1)
        {
            EXPECT_EQ(m_window->GetSize(), c.saved.GetSize());
        }
    }
    else
    {
        // The first start's size: the default width, tall enough for the column.
        EXPECT_EQ(m_window->GetSize().GetWidth(), 800);
        EXPECT_GE(m_window->GetSize().GetHeight(), 650);
    }
}

// The second and third cases lack one coordinate each and so show that neither x nor y is enough
// alone, even with a full size. The last shows that a missing size does not hold back the
// position.
INSTANTIATE_TEST_SUITE_P(Rules, SavedWindowRectTest,
                         testing::Values(SavedRectCase{wxRect(-1, -1, -1, -1), false},
                                         SavedRectCase{wxRect(-1, 40, 640, 480), false},
                                         SavedRectCase{wxRect(30, -1, 640, 480), false},
                                         SavedRectCase{wxRect(30, 40, 640, 480), true},
                                         SavedRectCase{wxRect(30, 40, -1, -1), true}));

TEST_F(MainWindowTest, InitialControlStates)
{
    Open(false);
    VarlenWin& w = *m_window;
    EXPECT_FALSE(w.m_releaseGauge->IsShown());
    EXPECT_EQ(w.m_releaseGauge->GetRange(), 100);
    EXPECT_FALSE(w.m_mirrorLockupText->IsShown());
    EXPECT_FALSE(w.m_modeNameText->IsShown());
    EXPECT_FALSE(w.m_shutterReleaseButton->IsShown());
    EXPECT_FALSE(w.m_commentTextCtrl->IsEnabled());
    EXPECT_EQ(w.m_shutterReleaseButton->GetLabel(), "Shutter Release: OFF");
    for (int id : {ID_RED_BUTTON, ID_GREEN_BUTTON, ID_BLUE_BUTTON, ID_INTENSITY_BUTTON})
    {
        wxWindow* channel = w.FindWindow(id);
        ASSERT_NE(channel, nullptr) << id;
        EXPECT_EQ(channel->GetParent(), static_cast<wxWindow*>(w.m_imageView));
        EXPECT_FALSE(channel->IsShown());
        EXPECT_FALSE(channel->IsEnabled());
    }
    // The cast gives null both when no window has this id and when it is not a check box, so one
    // assertion covers both.
    wxCheckBox* autoBracket = dynamic_cast<wxCheckBox*>(w.FindWindow(ID_AUTO_BRACKET_CHECKBOX));
    ASSERT_NE(autoBracket, nullptr);
    EXPECT_FALSE(autoBracket->GetValue());
    // The lists hold nothing before a connection.
    for (wxChoice* choice : {w.m_tvChoice, w.m_avChoice, w.m_exposureModeChoice, w.m_isoChoice,
                             w.m_exposureCompChoice, w.m_flashExpCompChoice, w.m_sizeQualityChoice,
                             w.m_whiteBalanceChoice, w.m_colorTempChoice, w.m_meteringModeChoice,
                             w.m_driveModeChoice, w.m_afModeChoice, w.m_pictureStyleChoice})
        EXPECT_EQ(choice->GetCount(), 0u);
    // The status text says this from the start, whereas the title gains its "Not connected" ending
    // only once the start-up event has been handled.
    EXPECT_EQ(Status(0), "Not connected");
    EXPECT_EQ(Status(1), "RGB:");
    EXPECT_EQ(w.m_statusBar->GetFieldsCount(), 2);
    // A child placed by the sizer, not the frame's own status bar.
    EXPECT_EQ(w.GetStatusBar(), nullptr);
    EXPECT_EQ(w.m_statusBar->GetParent(), &w);
    EXPECT_EQ(w.m_histogramView->GetSize(), wxSize(256, 128));
    EXPECT_EQ(w.GetSize().GetWidth(), 800);
    EXPECT_GE(w.GetSize().GetHeight(), 650);  // taller when the column needs it
    EXPECT_EQ(w.GetId(), ID_MAIN_WINDOW);
}

TEST_F(MainWindowTest, ResizingGivesTheSpareRoomToThePictureAndTheStatusBar)
{
    Open(false);
    // Settles the layout first, because the checks below compare differences from these
    // measurements.
    m_window->Layout();
    const wxRect view = m_window->m_imageView->GetRect();
    ASSERT_NE(ControlColumn(), nullptr);
    const int column = ControlColumn()->GetSize().GetWidth();
    const wxSize start = m_window->GetSize();
    m_window->SetSize(start.GetWidth() + 200, start.GetHeight() + 50);
    m_window->Layout();
    // The column keeps its width, so all 200 extra pixels must turn up in the picture, whose left
    // edge stays put.
    EXPECT_EQ(ControlColumn()->GetSize().GetWidth(), column);
    EXPECT_EQ(m_window->m_imageView->GetRect().x, view.x);
    EXPECT_EQ(m_window->m_imageView->GetSize().GetWidth(), view.width + 200);
    EXPECT_EQ(m_window->m_imageView->GetSize().GetHeight(), view.height + 50);
    // The window is now 1000 wide, 800 plus 200, so a bar that had kept its old width would fail.
    EXPECT_GT(m_window->m_statusBar->GetSize().GetWidth(), 900);
}

TEST_F(MainWindowTest, AutoBracketCheckboxTakesTheSetting)
{
    m_window = new VarlenWin;
    // Set between construction and Create(), which makes the check box and gives it its first
    // value.
    m_window->m_autoBracket = true;
    m_window->Create(nullptr, ID_MAIN_WINDOW, "Varlen");
    wxCheckBox* autoBracket = dynamic_cast<wxCheckBox*>(m_window->FindWindow(ID_AUTO_BRACKET_CHECKBOX));
    ASSERT_NE(autoBracket, nullptr);
    EXPECT_TRUE(autoBracket->GetValue());
}

TEST_F(MainWindowTest, FiveDInPrintModeIsToldToSwitchToPcConnectAndStaysConnected)
{
    // The size/quality setting cannot be read, so the choice stays empty.
    sdksim::AttachCamera("Canon EOS 5D");
    // Arranged before Open(), since the setting is read while connecting. The failed read is what
    // brings up the message, and it must not end the connection.
    sdksim::FailRead(kEdsPropID_ImageQuality);
    Open();
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    EXPECT_EQ(m_window->GetTitle(), "Varlen for Mac - Connected to Canon EOS 5D");
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message,
              "ERROR: The camera communication setting is set to 'Print/PTP'\nPlease disconnect the camera and "
              "change the setting to 'PC Connect.' and then try again");
    EXPECT_TRUE(m_boxes.Dialogs()[0].style & wxICON_ERROR);
}

TEST_F(MainWindowTest, StoredSettingsAreInForceBeforeTheHiddenWindowsAndTheConnection)
{
    {
        wxFFileOutputStream file(wxGetHomeDir() + "/.Varlen for Mac");
        const std::string text =
            "AutoSyncCameraClock=1\nEvfDlgXpos=50\nEvfDlgYpos=60\nEvfDlgWidth=900\nEvfDlgHeight=700\n";
        file.Write(text.data(), text.size());
    }
    sdksim::AttachCamera(kFiveDMarkII);
    Open();
    EXPECT_EQ(m_window->m_evfDlg->GetSize(), wxSize(900, 700));
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    // Nothing in the test sets the flag on the window, so the one clock write proves that the file
    // was read before the camera was connected.
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_DateTime}), 1u);
    CloseWindow();
}

TEST_F(MainWindowTest, AStoredLiveViewSizeNeverCutsOffTheWindowsControls)
{
    {
        wxFFileOutputStream file(wxGetHomeDir() + "/.Varlen for Mac");
        // Chosen too small on purpose; the window has to open larger than stored.
        const std::string text = "EvfDlgWidth=300\nEvfDlgHeight=200\n";
        file.Write(text.data(), text.size());
    }
    Open();
    // The sizer's minimum describes the area inside the frame, so it is compared with the client
    // size and not with the full window size.
    const wxSize needed = m_window->m_evfDlg->GetSizer()->CalcMin();
    const wxSize client = m_window->m_evfDlg->GetClientSize();
    EXPECT_GE(client.x, needed.x);
    EXPECT_GE(client.y, needed.y);
    CloseWindow();
}

TEST_F(MainWindowTest, WindowGeometryIsSavedAtExitAndRestoredAtTheNextStart)
{
    Open();
    m_window->SetSize(700, 500);
    CloseWindow();
    // The restored size is in place as soon as the window is built, so there is no need to wait
    // for start-up to finish.
    Open(false);
    EXPECT_EQ(m_window->GetSize(), wxSize(700, 500));
}

// The pixel readout shows its widest reading whole, beside the size grip
// that shares its field.
TEST_F(MainWindowTest, PixelReadoutFieldHoldsItsWidestReading)
{
    Open(false);
    m_window->Layout();
    wxStatusBar* bar = m_window->m_statusBar;
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(1, field));
    // Three digits in each channel make the longest text. It is measured in the bar's own font, so
    // the check does not depend on the font installed.
    const int widest = bar->GetTextExtent("RGB: 255,255,255").GetWidth();
    // The grip is taken to be a square as high as the bar.
    const int sizeGrip = bar->GetSize().GetHeight();
    // With a text of 110, a bar 24 high and a border of 2, the field must be at least 110 + 24 + 4
    // = 138 wide, and by the limit below at most 110 + 48 = 158.
    EXPECT_GE(field.GetWidth() - sizeGrip - 2 * bar->GetBorderX(), widest);
    // And no wider than it needs: the status text keeps the rest.
    EXPECT_LE(field.GetWidth(), widest + 2 * sizeGrip);
}

// A first start opens the window tall enough for the whole column, the
// on-screen shutter of a 5D Mark II included: nothing to scroll.
TEST_F(MainWindowTest, FirstStartShowsTheWholeColumnWithoutScrolling)
{
    OpenConnected();
    PumpEvents();
    // Without the shutter button the column would be shorter and the height check could pass for
    // the wrong reason.
    ASSERT_TRUE(m_window->m_shutterReleaseButton->IsShown());
    wxScrolledWindow* column = ControlColumn();
    ASSERT_NE(column, nullptr);
    // The virtual height is that of the whole content, the client height that of the visible part;
    // nothing scrolls while the first fits into the second.
    EXPECT_LE(column->GetVirtualSize().GetHeight(), column->GetClientSize().GetHeight())
        << "window " << m_window->GetSize().GetHeight();
    EXPECT_GE(m_window->GetSize().GetHeight(), 650);
    EXPECT_EQ(m_window->GetSize().GetWidth(), 800);
}
