// The main window's preferences file: read once while the window is built,
// written once when it is destroyed, with every value checked on the way in.
#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/memconf.h>
#include <wx/utils.h>

#include "camera/SequentialNumbering.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/VarlenWin.h"
#include "photobooth/PhotoboothSettings.h"
#include "support/GuiTestHarness.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Asks wxFileConfig for the per-user path. The name has to match the one the window uses, or the
// fixture would clear and inspect a different file.
wxString PreferencesFile()
{
    return wxFileConfig::GetLocalFileName("Varlen for Mac");
}

// The live-view settings are statics: put back their start values so each
// test starts from a first run.
void ResetLiveViewSettings()
{
    // Position first, then size: left 200, top 100, width 617, height 535.
    CEvfDialog::ms_windowPos = wxRect(200, 100, 617, 535);
    CEvfDialog::ms_evfIntervalInMS = 100;
    CEvfDialog::ms_evfMirror = false;
    CEvfDialog::ms_showControls = true;
    CEvfDialog::ms_evfIntensity = CEvfDialog::ms_evfRed = true;
    CEvfDialog::ms_evfGreen = CEvfDialog::ms_evfBlue = true;
    CEvfDialog::ms_focusStackingNumShots = 10;
    CEvfDialog::ms_focusStackingSteps = 3;
    // Not a member of the dialog, but it outlives a window in the same way and would carry over
    // into the next test.
    gs_sequentialFileNumbering = true;
}

// Gives each test a first run and lets it open and close real main windows. Since construction
// reads the file and destruction writes it, a test that prepares a file must do so before
// OpenWindow, and one that inspects the result must call CloseWindow first. m_window tracks the
// open window, and TearDown closes one that a test left open.
class PreferencesWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        RemovePreferencesFile();
        ResetLiveViewSettings();
    }
    void TearDown() override
    {
        // Closing has to come first: the destructor writes the file again and saves the static
        // settings, so removing or resetting earlier would leave a file behind for the next test.
        CloseWindow();
        RemovePreferencesFile();
        ResetLiveViewSettings();
    }
    static void RemovePreferencesFile()
    {
        // A missing file is the normal case, so it is not treated as a failed removal. A folder of
        // that name does not count as a file and stays.
        if (wxFileExists(PreferencesFile()))
            wxRemoveFile(PreferencesFile());
    }

    // Remembers only the latest window, so an open one must be closed before this is called again.
    VarlenWin* OpenWindow()
    {
        m_window = new VarlenWin(nullptr, 10000, "Varlen", wxDefaultPosition, wxSize(800, 650),
                                 wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                     wxMAXIMIZE_BOX | wxCLOSE_BOX);
        return m_window;
    }
    void CloseWindow()
    {
        // Makes a second call harmless, as when TearDown follows a test that has already closed
        // its window.
        if (!m_window)
            return;
        // Deleting directly, where Destroy() would put a frame off until idle time, means the file
        // has been dealt with when this call returns.
        delete m_window;  // the destructor writes the file
        m_window = nullptr;
        PumpEvents();
    }
    // The file as written at exit, read alone (no system-wide file).
    std::unique_ptr<wxFileConfig> WrittenFile()
    {
        // The file is parsed on construction, so this has to be called after CloseWindow, and
        // later changes on disk do not show up in the returned object.
        return std::make_unique<wxFileConfig>("Varlen for Mac", "", PreferencesFile(), "",
                                              wxCONFIG_USE_LOCAL_FILE);
    }
    void WriteFile(const std::vector<std::pair<const char*, const char*>>& values)
    {
        // Write only changes the entries in memory; they reach the disk when this local object is
        // destroyed at the end of the function.
        wxFileConfig file("Varlen for Mac", "", PreferencesFile(), "", wxCONFIG_USE_LOCAL_FILE);
        for (const auto& [key, value] : values)
            file.Write(key, wxString::FromUTF8(value));
    }

    // As a fixture member it is already in place when SetUp runs, and so before any window is
    // constructed.
    ModalRecorder m_boxes;
    VarlenWin* m_window = nullptr;
};

}  // namespace

TEST_F(PreferencesWindow, FirstStartHoldsEveryDefaultAndExitWritesAllKeys)
{
    // The reference dangles once CloseWindow has run, so all checks through w stand before that
    // call.
    VarlenWin& w = *OpenWindow();
    EXPECT_FALSE(w.m_autoSyncCameraClock);
    EXPECT_FALSE(w.m_displayFocusPoints);
    EXPECT_FALSE(w.m_displayGrid);
    EXPECT_EQ(w.m_gridColour, wxColour(0, 255, 0));
    EXPECT_EQ(w.m_gridHorizontalDivisions, 9);
    EXPECT_EQ(w.m_gridVerticalDivisions, 9);
    EXPECT_FALSE(w.m_gridDisplayCrop);
    EXPECT_EQ(w.m_gridCropWidth, 10);
    EXPECT_EQ(w.m_gridCropHeight, 8);
    EXPECT_EQ(w.m_timeLapseNumFrames, 10);
    EXPECT_EQ(w.m_timeLapseInterval, 30);
    EXPECT_EQ(w.m_timeLapseBulbExpTime, 1);
    EXPECT_FALSE(w.m_highlightBlink);
    EXPECT_EQ(w.m_highlightBlinkMethod, 0);
    EXPECT_EQ(w.m_highlightBlinkThreshold, 250);
    EXPECT_EQ(w.m_fullscreenCaption, "");
    EXPECT_FALSE(w.m_prefixWithComment);
    EXPECT_TRUE(gs_sequentialFileNumbering);
    EXPECT_FALSE(w.m_appendLetterDuringAEB);
    EXPECT_TRUE(w.m_dateFolderYear);
    EXPECT_TRUE(w.m_dateFolderMonth);
    EXPECT_TRUE(w.m_dateFolderDay);
    EXPECT_TRUE(w.m_flattenDate);
    EXPECT_EQ(w.m_storeImage, 1);
    EXPECT_TRUE(w.m_histogramIntensity);
    EXPECT_FALSE(w.m_histogramRed);
    EXPECT_FALSE(w.m_histogramGreen);
    EXPECT_FALSE(w.m_histogramBlue);
    EXPECT_EQ(w.m_orientationSetting, 0);
    EXPECT_FALSE(w.m_autoReconnect);
    EXPECT_FALSE(w.m_sharpen);
    EXPECT_EQ(w.m_sharpenAmount, 75);
    EXPECT_FALSE(w.m_autoBracket);
    EXPECT_EQ(w.m_autoBracketNumShots, 3);
    EXPECT_EQ(w.m_autoBracketInterval, 3);
    EXPECT_TRUE(w.m_autoBracketUsingTv);
    EXPECT_FALSE(w.m_autoBracketCmdEnable);
    EXPECT_FALSE(w.m_remoteManualFocus);
    EXPECT_EQ(CEvfDialog::ms_windowPos, wxRect(200, 100, 617, 535));
    // Four times -1 means that no geometry has been stored yet.
    EXPECT_EQ(w.m_savedWindowRect, wxRect(-1, -1, -1, -1));
    EXPECT_TRUE(CEvfDialog::ms_evfIntensity && CEvfDialog::ms_evfRed);
    EXPECT_TRUE(CEvfDialog::ms_evfGreen && CEvfDialog::ms_evfBlue);
    EXPECT_EQ(CEvfDialog::ms_evfIntervalInMS, 100);
    EXPECT_TRUE(CEvfDialog::ms_showControls);
    EXPECT_FALSE(CEvfDialog::ms_evfMirror);
    EXPECT_EQ(CEvfDialog::ms_focusStackingNumShots, 10);
    EXPECT_EQ(CEvfDialog::ms_focusStackingSteps, 3);
    EXPECT_EQ(w.m_filenamePrefix, "");
    EXPECT_EQ(w.m_downloadDirectory, wxGetHomeDir() + "/Varlen");
    EXPECT_FALSE(w.m_useSmallJpegForPreviews);
    EXPECT_EQ(w.m_photobooth.numberOfImages, 4);
    EXPECT_EQ(w.m_photobooth.imageDir, wxGetHomeDir() + "/PhotoboothImages");
    EXPECT_EQ(w.m_photobooth.caption1.font.GetPointSize(), 28);
    EXPECT_FALSE(wxFileExists(PreferencesFile()));  // reading writes nothing

    CloseWindow();
    ASSERT_TRUE(wxFileExists(PreferencesFile()));
    auto file = WrittenFile();
    // Counts the photobooth entries together with the window's own. A new preference changes this
    // number and the one in the LoadAndSaveWorkOnAnyConfiguration test.
    EXPECT_EQ(file->GetNumberOfEntries(), 97u);
    EXPECT_EQ(file->Read("Directory", wxString()), wxGetHomeDir() + "/Varlen");
    EXPECT_EQ(file->Read("GridColour", wxString()), "#00FF00");
    EXPECT_EQ(file->Read("SequentialFileNumbering", wxString()), "1");
    // The fallback differs from the expected 617, so a missing key fails here too.
    EXPECT_EQ(file->Read("EvfDlgWidth", 0L), 617);
    // The window's geometry at exit, though -1 was stored at start.
    EXPECT_GT(file->Read("MainWindowWidth", -1L), 0);
    EXPECT_GT(file->Read("MainWindowHeight", -1L), 0);
    EXPECT_NE(file->Read("MainWindowXpos", -1L), -1);
}

TEST_F(PreferencesWindow, SavedSettingsComeBackAtTheNextStart)
{
    {
        VarlenWin& w = *OpenWindow();
        w.m_gridColour = wxColour(255, 0, 0);
        w.m_highlightBlinkMethod = 1;
        w.m_highlightBlinkThreshold = 200;
        w.m_downloadDirectory = "/tmp/shoot day";
        // A line break, quotes, a backslash and a trailing space are what a line-based text file
        // loses most easily unless they are escaped or quoted.
        w.m_photobooth.caption2.text = "Anna & Ben\n\"2026\" \\ ";
        w.m_photobooth.caption1.font = wxFont(wxFontInfo(14).FaceName("Serif"));
        w.m_autoBracketNumShots = 7;
        CEvfDialog::ms_evfMirror = true;
        CEvfDialog::ms_evfIntervalInMS = 250;
        gs_sequentialFileNumbering = false;
        CloseWindow();
    }
    // The statics still hold the changed values after the window is gone. Without this reset the
    // checks on them would pass even if nothing had been read from the file.
    ResetLiveViewSettings();
    VarlenWin& w = *OpenWindow();
    EXPECT_EQ(w.m_gridColour, wxColour(255, 0, 0));
    EXPECT_EQ(w.m_highlightBlinkMethod, 1);
    EXPECT_EQ(w.m_highlightBlinkThreshold, 200);
    EXPECT_EQ(w.m_downloadDirectory, "/tmp/shoot day");
    EXPECT_EQ(w.m_photobooth.caption2.text, "Anna & Ben\n\"2026\" \\ ");
    EXPECT_EQ(w.m_photobooth.caption1.font.GetPointSize(), 14);
    EXPECT_EQ(w.m_photobooth.caption1.font.GetFaceName(), "Serif");
    EXPECT_EQ(w.m_autoBracketNumShots, 7);
    EXPECT_TRUE(CEvfDialog::ms_evfMirror);
    EXPECT_EQ(CEvfDialog::ms_evfIntervalInMS, 250);
    EXPECT_FALSE(gs_sequentialFileNumbering);
    // The first window started without a stored position and wrote its real one at exit, which the
    // second window has now read.
    EXPECT_NE(w.m_savedWindowRect.x, -1);
}

TEST_F(PreferencesWindow, DamagedFileValuesAreReadSafely)
{
    WriteFile({
        {"DisplayGrid", "2"},
        {"AutoReconnect", "-1"},
        {"Year", "abc"},
        {"GridColour", "nonsense"},
        {"PhotoboothMsgFont", "abc"},
        {"AutoBracketNumShots", "60"},
        {"AutoBracketInterval", "0"},
        {"GridCropWidth", "0"},
        {"GridCropHeight", "-8"},
        {"NumberOfHorizontalGridDivisions", "9999999999"},
        {"OrientationSetting", "9"},
        {"StoreImage", "0"},
        {"HighlightBlinkMethod", "4"},
        {"HighlightBlinkThreshold", "10"},
        {"SharpenAmount", "0"},
        {"EvfIntervalInMS", "5"},
        {"FocusStackingSteps", "6"},
        {"FocusStackingNumShots", "1"},
        {"EvfDlgWidth", "0"},
        {"MainWindowHeight", "-20"},
        {"PhotoboothEvfMaxHeight", "50"},
        {"TimeLapseInterval", "0"},
    });
    VarlenWin& w = *OpenWindow();
    // A flag counts as set for a number other than zero, so both 2 and -1 read as true.
    EXPECT_TRUE(w.m_displayGrid);
    EXPECT_TRUE(w.m_autoReconnect);
    // Text that is no number leaves the default, which is true for this setting.
    EXPECT_TRUE(w.m_dateFolderYear);
    EXPECT_EQ(w.m_gridColour, wxColour(0, 255, 0));
    EXPECT_EQ(w.m_photobooth.msgFont, DefaultPhotoboothFont());
    // Numbers outside their range move to the nearer limit: 60 becomes 15 here, and an interval of
    // 0 becomes 1.
    EXPECT_EQ(w.m_autoBracketNumShots, 15);
    EXPECT_EQ(w.m_autoBracketInterval, 1);
    EXPECT_EQ(w.m_gridCropWidth, 1);
    EXPECT_EQ(w.m_gridCropHeight, 1);
    // 9999999999 does not fit a 32-bit int, so it has to be limited before it is narrowed; a
    // wrapped value could land anywhere.
    EXPECT_EQ(w.m_gridHorizontalDivisions, 50);
    EXPECT_EQ(w.m_orientationSetting, 4);
    EXPECT_EQ(w.m_storeImage, 1);
    EXPECT_EQ(w.m_highlightBlinkMethod, 1);
    EXPECT_EQ(w.m_highlightBlinkThreshold, 50);
    EXPECT_EQ(w.m_sharpenAmount, 1);
    EXPECT_EQ(CEvfDialog::ms_evfIntervalInMS, 50);
    EXPECT_EQ(CEvfDialog::ms_focusStackingSteps, 5);
    EXPECT_EQ(CEvfDialog::ms_focusStackingNumShots, 2);
    // Sizes follow another rule than the counts: zero or less becomes -1, the wxWidgets mark for a
    // default size, and not the smallest allowed value.
    EXPECT_EQ(CEvfDialog::ms_windowPos.width, -1);
    EXPECT_EQ(w.m_savedWindowRect.height, -1);
    EXPECT_EQ(w.m_photobooth.evfMaxHeight, 100);
    EXPECT_EQ(w.m_timeLapseInterval, 1);
    // Nothing is reported about the file (the help book is not here).
    for (const wxString& message : m_boxes.Messages())
        EXPECT_EQ(message, "Warning: help file not found");
}

// A line without "=" (a typo made by hand) is skipped without a word: the
// library's error box would come up at every start and again at exit.
TEST_F(PreferencesWindow, ADamagedLineIsSkippedSilentlyAndTheRestIsRead)
{
    {
        // Written as raw text because wxFileConfig would not produce a line without an equals
        // sign. The block closes the file before the window reads it.
        wxFile file(PreferencesFile(), wxFile::write);
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.Write("DisplayGrid=1\nthis line has no equals sign\nSharpenAmount=40\n"));
    }
    // Set up before the window opens and kept until after it closes, so it hears both the parsing
    // at start and the writing at exit.
    LogRecorder logged;
    VarlenWin& w = *OpenWindow();
    EXPECT_TRUE(w.m_displayGrid);
    EXPECT_EQ(w.m_sharpenAmount, 40);
    CloseWindow();
    EXPECT_EQ(logged.Problems(), std::vector<std::string>{});
    EXPECT_EQ(WrittenFile()->ReadLong("SharpenAmount", 0), 40);
}

// Exit never waits on a box: a preferences file that cannot be written (a
// folder in its place, which stops root too) is given up silently.
TEST_F(PreferencesWindow, AFileThatCannotBeWrittenAtExitIsGivenUpSilently)
{
    OpenWindow();
    // Made only after the window has opened, so reading at start meets no obstacle and just the
    // write at exit fails.
    ASSERT_TRUE(wxFileName::Mkdir(PreferencesFile()));
    {
        LogRecorder logged;
        CloseWindow();
        EXPECT_EQ(logged.Problems(), std::vector<std::string>{});
    }
    EXPECT_TRUE(wxFileName::DirExists(PreferencesFile()));
    // The fixture's clean-up removes files only, so a folder left here would block the preferences
    // file in the tests that follow.
    EXPECT_TRUE(wxFileName::Rmdir(PreferencesFile()));
}

TEST_F(PreferencesWindow, LoadAndSaveWorkOnAnyConfiguration)
{
    VarlenWin& w = *OpenWindow();
    // Nothing here touches the disk: the same two methods that serve the file are handed a
    // configuration in memory.
    wxMemoryConfig saved;
    w.m_sharpenAmount = 40;
    w.m_photobooth.caption2.text = "two\nlines";
    w.SavePreferences(saved);
    EXPECT_EQ(saved.GetNumberOfEntries(), 97u);

    // Both values are moved away from what was saved, so only LoadPreferences can bring them back.
    w.m_sharpenAmount = 75;
    w.m_photobooth.caption2.text.clear();
    w.LoadPreferences(saved);
    EXPECT_EQ(w.m_sharpenAmount, 40);
    EXPECT_EQ(w.m_photobooth.caption2.text, "two\nlines");
}
