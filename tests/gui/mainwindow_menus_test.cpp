// The menu bar after start-up: what the menus hold, that nothing reaches the
// photobooth, printing or the image editor, and what the keys reach.
#include "gui/mainwindow_fixture.h"

#include <wx/accel.h>

#include <memory>
#include <set>
#include <vector>

namespace {

std::vector<int> ItemIds(wxMenu* menu)
{
    std::vector<int> ids;
    for (wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->GetId());
    return ids;
}

wxMenu* MenuNamed(wxMenuBar* bar, const wxString& title)
{
    const int index = bar->FindMenu(title);
    return index == wxNOT_FOUND ? nullptr : bar->GetMenu(index);
}

const int kUnreachable[] = {ID_PHOTOBOOTH_SETUP_MENU, ID_PHOTOBOOTH_SHOT, ID_FULLSCREEN_PHOTOBOOTH_MODE,
                            ID_PRINT_SETUP_MENU, ID_MENU_EDIT_IMAGE, ID_MENU_ARRANGE_WINDOWS};

}  // namespace

TEST_F(MainWindowTest, MenusHoldTheirItemsWithoutTheRemovedOnes)
{
    Open();
    wxMenuBar* bar = m_window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "File");
    EXPECT_EQ(bar->GetMenuLabelText(1), "Camera");
    EXPECT_EQ(bar->GetMenuLabelText(2), "View");
    EXPECT_EQ(bar->GetMenuLabelText(3), "Help");

    EXPECT_EQ(ItemIds(bar->GetMenu(0)),
              (std::vector<int>{ID_RENAME_MENU, ID_DELETE_MENU, wxID_PREFERENCES, wxID_EXIT}));
    for (int id : kUnreachable)
        EXPECT_EQ(bar->FindItem(id), nullptr) << id;

    wxMenu* view = MenuNamed(bar, "View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FindItem(ID_MENU_FULL_SCREEN)->GetItemLabel(), "Full Screen\tAlt+F");
    EXPECT_EQ(view->FindItem(ID_MENU_BW)->GetItemLabelText(), "B&W mode");
    EXPECT_EQ(view->FindItem(ID_MENU_BW)->GetHelp(), "Selects B&W or color display of images");
    EXPECT_TRUE(view->FindItem(ID_MENU_DISPLAY_GRID)->IsCheckable());
    EXPECT_FALSE(view->FindItem(ID_MENU_VIEW_IMAGE)->IsCheckable());

    wxMenu* camera = bar->GetMenu(1);
    EXPECT_EQ(camera->FindItem(ID_SAVE_TO_CAMERA_PC_MENU)->GetItemLabelText(), "Save to Camera & PC");
    EXPECT_EQ(ItemIds(bar->GetMenu(3)), (std::vector<int>{ID_HELP_CONTENTS_MENUITEM, wxID_SEPARATOR,
                                                           ID_HELP_WEBSITE_MENUITEM, ID_HELP_UPDATES_MENUITEM,
                                                           wxID_ABOUT}));

    // No label left in any menu carries the shortcuts of the removed items.
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            for (const char* key : {"\tF4", "\tCtrl+F4", "\tCtrl+A", "\tCtrl+E"})
                EXPECT_FALSE(item->GetItemLabel().EndsWith(key)) << item->GetItemLabel();
}

TEST_F(MainWindowTest, PrintSetupCommandGoesOnToTheCameraScreenToggle)
{
    // Cmd+D sends 10200: its first row passes the command on to the second.
    Open();
    wxCommandEvent event(wxEVT_MENU, ID_PRINT_SETUP_MENU);
    // Only a row that does not pass it on makes the event count as handled.
    EXPECT_TRUE(m_window->GetEventHandler()->ProcessEvent(event));
}

class MainWindowKeysTest : public MainWindowTest
{
protected:
    // Every command reaching the window, in order.
    void Spy()
    {
        m_window->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            m_commands.push_back(event.GetId());
            event.Skip();
        });
    }

    // The key as the toolkit dispatches it, without a keyboard (whose focus
    // a bare X server may never give the window): the shortcut of an item
    // in the menu bar, else the window's own accelerator table, and the
    // command found sent to the window.
    void Press(int key, int modifiers = wxMOD_NONE)
    {
        const int command = CommandForKey(key, modifiers);
        if (command != wxID_NONE)
            Command(command);
    }

    int CommandForKey(int key, int modifiers) const
    {
        // The modifier bits of keys and accelerators are the same.
        wxMenuBar* bar = m_window->GetMenuBar();
        for (size_t m = 0; bar && m < bar->GetMenuCount(); ++m)
            for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            {
                std::unique_ptr<wxAcceleratorEntry> shortcut(item->GetAccel());
                if (shortcut && shortcut->GetKeyCode() == key && shortcut->GetFlags() == modifiers)
                    return item->GetId();
            }
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_altDown = (modifiers & wxMOD_ALT) != 0;
        event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        const wxAcceleratorTable* table = m_window->GetAcceleratorTable();
        const int command = table && table->IsOk() ? table->GetCommand(event) : -1;
        return command == -1 ? wxID_NONE : command;
    }

    std::vector<int> m_commands;
};

TEST_F(MainWindowKeysTest, F11AndTheViewMenuReachTheFullScreenCommand)
{
    Open();
    Spy();
    Press(WXK_F11);
    EXPECT_EQ(m_commands, std::vector<int>{ID_MENU_FULL_SCREEN});
    EXPECT_EQ(m_window->GetMenuBar()->FindItem(ID_MENU_FULL_SCREEN)->GetId(), ID_MENU_FULL_SCREEN);
}

TEST_F(MainWindowKeysTest, ShortcutsOfRemovedItemsDoNothing)
{
    Open();
    Spy();
    // Shortcuts of the items left in the menus do work here.
    Press('G', wxMOD_CONTROL);
    EXPECT_EQ(m_commands, std::vector<int>{ID_MENU_DISPLAY_GRID});
    m_commands.clear();
    Press(WXK_F4);
    Press(WXK_F4, wxMOD_CONTROL);
    Press('A', wxMOD_CONTROL);
    Press('E', wxMOD_CONTROL);
    for (int id : m_commands)
        for (int removed : kUnreachable)
            EXPECT_NE(id, removed);
    EXPECT_TRUE(m_commands.empty());
}
