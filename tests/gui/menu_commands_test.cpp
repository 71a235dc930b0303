// The main window's own menu commands: where new pictures are saved (with
// the check marks), Auto Reconnect, Help Contents and the two web commands.
#include "gui/mainwindow_fixture.h"

#include "app/OpenInBrowser.h"
#include "camera/Camera.h"
#include "mainwindow/WebAddresses.h"

#include <wx/fileconf.h>
#include <wx/html/helpfrm.h>

namespace {

// Drives the main window's menu commands and checks both the setting each one changes and what the
// menu shows for it. The save-to tests share one table that ties a command to the stored setting
// and to the camera object's value. TickedSaveTo turns the menu's marks into a list, so comparing
// it with a single id also proves that no other save-to item is ticked. A stored preference has to
// be written while the window is closed, since opening the window is what reads it.
const struct
{
    int id;
    int storeImage;
    int cameraSaveTo;  // what the camera object is set to
} kSaveTo[] = {
    {ID_SAVE_TO_PC_MENU, 1, 2},
    {ID_SAVE_TO_CAMERA_MENU, 2, 13},
    {ID_SAVE_TO_CAMERA_PC_MENU, 3, 14},
};

class MenuCommandsTest : public BrowserRecordingTest
{
protected:
    wxMenuItem* Item(int id) const { return m_window->GetMenuBar()->FindItem(id); }

    // The save-to items ticked, as a menu shows them once opened.
    std::vector<int> TickedSaveTo(bool updated = true) const
    {
        // Refreshing runs the update handlers, which may correct a wrong mark. Passing false reads
        // the marks just as start-up or the command left them.
        if (updated)
            m_window->GetMenuBar()->UpdateMenus();
        std::vector<int> ticked;
        for (const auto& row : kSaveTo)
            if (Item(row.id)->IsChecked())
                ticked.push_back(row.id);
        return ticked;
    }

    static void StorePreference(const char* key, long value)
    {
        wxFileConfig file("Varlen for Mac", "", wxFileConfig::GetLocalFileName("Varlen for Mac"), "",
                          wxCONFIG_USE_LOCAL_FILE);
        file.Write(key, value);
        // Write changes the config in memory; the flush puts it on disk before the next Open reads
        // it.
        file.Flush();
    }
};

TEST_F(MenuCommandsTest, RightAfterStartUpTheStoredSaveToIsTheOneTicked)
{
    for (const auto& row : kSaveTo)
    {
        // Close, clear, store, open: in this order each round is a start-up that finds this row's
        // value and nothing left by the round before.
        CloseWindow();
        RemovePreferences();
        StorePreference("StoreImage", row.storeImage);
        Open();
        EXPECT_EQ(m_window->m_storeImage, row.storeImage);
        // The unrefreshed marks are read first, because the refresh on the next line would hide a
        // mark that start-up had set wrongly.
        EXPECT_EQ(TickedSaveTo(false), std::vector<int>{row.id}) << row.storeImage;
        EXPECT_EQ(TickedSaveTo(), std::vector<int>{row.id}) << row.storeImage;
    }
}

TEST_F(MenuCommandsTest, SaveToWithoutACameraOnlyChangesTheSettingUntilOneConnects)
{
    Open();
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    for (const auto& row : kSaveTo)
    {
        Command(row.id);
        EXPECT_EQ(m_window->m_storeImage, row.storeImage);
        EXPECT_EQ(TickedSaveTo(false), std::vector<int>{row.id});
        EXPECT_EQ(TickedSaveTo(), std::vector<int>{row.id});
    }
    // Connecting applies the last choice.
    Command(ID_SAVE_TO_CAMERA_MENU);
    sdksim::AttachCamera(kFiveDMarkII);
    m_window->Connect();
    ASSERT_NE(m_window->m_cameraObject, nullptr);
    // The loop ended on the third row, so the command above took the setting from 3 to 2; 13 is
    // the camera value of that second row.
    EXPECT_EQ(m_window->m_cameraObject->m_saveTo, 13);
}

TEST_F(MenuCommandsTest, SaveToWithACameraTellsTheCamera)
{
    OpenConnected();
    const bool newGeneration = m_window->m_cameraObject->m_newGeneration;
    // The body's own setting after each command, the computer last so that
    // every command changes it.
    const struct
    {
        // An index into kSaveTo, not a stored setting: step row 1 is the entry with storeImage 2.
        int row;
        uint32_t body;
    } steps[] = {
        {1, newGeneration ? uint32_t(kEdsSaveTo_Camera) : uint32_t(kEdsSaveTo_Both)},
        {2, kEdsSaveTo_Both},
        {0, kEdsSaveTo_Host},
    };
    for (const auto& step : steps)
    {
        const auto& row = kSaveTo[step.row];
        Command(row.id);
        EXPECT_EQ(m_window->m_storeImage, row.storeImage);
        EXPECT_EQ(m_window->m_cameraObject->m_saveTo, row.cameraSaveTo) << row.storeImage;
        uint32_t body = 0;
        // Read from the simulated body, whose numbering is separate from the m_saveTo checked
        // above; both have to follow the command.
        ASSERT_TRUE(sdksim::Value(kFiveDMarkII, kEdsPropID_SaveTo, body));
        EXPECT_EQ(body, step.body) << row.storeImage;
        EXPECT_EQ(TickedSaveTo(), std::vector<int>{row.id});
    }
}

TEST_F(MenuCommandsTest, AutoReconnectTogglesWithItsCheckMark)
{
    Open();
    const bool before = m_window->m_autoReconnect;
    // Three flips from whatever value was loaded: starting at true they give false, true, false,
    // so both directions are covered.
    for (bool expected : {!before, before, !before})
    {
        Command(ID_AUTO_RECONNECT_MENU);
        EXPECT_EQ(m_window->m_autoReconnect, expected);
        m_window->GetMenuBar()->UpdateMenus();
        EXPECT_EQ(Item(ID_AUTO_RECONNECT_MENU)->IsChecked(), expected);
    }
}

TEST_F(MenuCommandsTest, HelpContentsShowsTheHelpViewer)
{
    Open();
    // No frame may exist yet, otherwise the one found below would not prove that the command
    // created it.
    ASSERT_EQ(m_window->m_helpController.GetFrame(), nullptr);
    Command(ID_HELP_CONTENTS_MENUITEM);
    wxHtmlHelpFrame* viewer = m_window->m_helpController.GetFrame();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->IsShown());
    // The forced close cannot be vetoed, and pumping events lets the deferred destruction finish
    // before the window is torn down.
    viewer->Close(true);
    PumpEvents();
}

TEST_F(MenuCommandsTest, TheWebCommandsOpenTheMakersAddressesAlone)
{
    Open();
    Command(ID_HELP_WEBSITE_MENUITEM);
    Command(ID_HELP_UPDATES_MENUITEM);
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0], kMakerWebSite);
    EXPECT_EQ(m_opened[1], UpdateCheckAddress(BuildDateText(__DATE__)));
    EXPECT_TRUE(m_opened[1].StartsWith(wxString(kMakerWebSite) + "/upgrade.php?id=x&build="));
    // The compiler's date text has spaces between month, day and year, which must not end up in an
    // address.
    EXPECT_FALSE(m_opened[1].Contains(" "));
}

TEST_F(MenuCommandsTest, SettingsCommandsNeedNoCamera)
{
    Open();
    ASSERT_EQ(m_window->m_cameraObject, nullptr);
    m_window->GetMenuBar()->UpdateMenus();
    const int ids[] = {ID_MENU_GRID_SETTINGS, ID_MENU_HIGHLIGHT_SETTINGS, ID_MENU_SHARPENING_SETTINGS, int(wxID_ABOUT),
                   ID_HELP_CONTENTS_MENUITEM, ID_HELP_WEBSITE_MENUITEM, ID_HELP_UPDATES_MENUITEM, ID_SAVE_TO_PC_MENU,
                   ID_SAVE_TO_CAMERA_MENU, ID_SAVE_TO_CAMERA_PC_MENU, ID_AUTO_RECONNECT_MENU};
    for (int id : ids)
    {
        // FindItem gives null for an id that is not in the menu bar, so this has to stop the test
        // before IsEnabled is called.
        ASSERT_NE(Item(id), nullptr) << id;
        EXPECT_TRUE(Item(id)->IsEnabled()) << id;
    }
}

}  // namespace
