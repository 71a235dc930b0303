// The right-click menus of the image and histogram views, built without
// being opened, and the orientation commands.
#include "mainwindow_fixture.h"

#include "image/EosImage.h"
#include "mainwindow/ContextMenus.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TempDir.h"

#include <wx/ffile.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

// Checks the right-click menus by building them for a given window, letting the main window's
// update handlers set their state, and comparing them item by item with tables. Prepare opens the
// window with or without a camera, and ShowListImage then supplies the picture that the image
// view's menu depends on, so the two are called in that order before MenuFor. The orientation
// commands are sent directly. The last test opens a real menu with simulated mouse and key input,
// to see that choosing from it does not move the scrolled column.
struct ItemRow
{
    int id;  // wxID_SEPARATOR for a separator
    const char* label;
    bool checkable;
};

// Rows are in menu order, since the test walks menu and table together. The first five are the
// checkable ones, and the last three, from the second separator on, are there only for a list
// image.
const ItemRow kImageViewItems[] = {
    {ID_MENU_FOCUS_POINTS, "Focus points\tCtrl+F", true},
    {ID_MENU_BW, "B&&W mode\tCtrl+B", true},
    {ID_MENU_DISPLAY_GRID, "Display grid\tCtrl+G", true},
    {ID_MENU_FLASHING_HIGHLIGHTS, "Flashing highlights\tShift+Ctrl+H", true},
    {ID_MENU_SHARPENING, "HQ Sharpening\tCtrl+S", true},
    {wxID_SEPARATOR, "", false},
    {ID_MENU_VIEW_IMAGE, "View image\tCtrl+F7", false},
    {ID_MENU_FULL_SCREEN, "Full screen\tAlt+F", false},
    {wxID_SEPARATOR, "", false},
    {ID_RENAME_MENU, "Rename image\tCtrl+R", false},
    {ID_DELETE_MENU, "Delete image", false},
};

class ContextMenuTest : public MainWindowTest
{
protected:
    void Prepare(bool connected)
    {
        if (connected)
            OpenConnected();
        else
            Open();
        m_window->m_timer.Stop();
        m_boxes.Clear();
    }

    void ShowListImage()
    {
        ListImage(m_folder, "IMG_0001.JPG", FileBuilder::BuildJpeg(FileBuilder::ExifFields()));
        m_window->DisplayImage(0);
        ASSERT_NE(m_window->m_viewBitmap, nullptr);
    }

    // The menu a right click on `window` opens, its state settled by the
    // main window's update handlers as before showing.
    std::unique_ptr<wxMenu> MenuFor(wxWindow* window)
    {
        // The caller owns the built menu, which is never attached to a window here, so the pointer
        // deletes it. Null means that this window has no menu at present.
        std::unique_ptr<wxMenu> menu(BuildContextMenuFor(*m_window, window));
        if (menu)
            menu->UpdateUI(m_window);
        return menu;
    }

    TempDir m_folder;
};

TEST_F(ContextMenuTest, ImageViewMenuListsTheViewCommandsAndRenameDeleteForAListImage)
{
    Prepare(true);
    ShowListImage();
    // Neighbouring flags differ, so an item tied to the wrong flag shows up as a wrong check mark.
    m_window->m_displayFocusPoints = true;
    m_window->m_blackAndWhite = false;
    m_window->m_displayGrid = true;
    m_window->m_highlightBlink = false;
    m_window->m_sharpen = true;
    // Runs parallel to the first five rows of kImageViewItems, and is indexed only for checkable
    // rows.
    const bool checked[] = {true, false, true, false, true};

    std::unique_ptr<wxMenu> menu = MenuFor(m_window->m_imageView);
    ASSERT_TRUE(menu);
    const wxMenuItemList& items = menu->GetMenuItems();
    // The loop below indexes the table by position, so the counts must agree before it starts.
    ASSERT_EQ(items.GetCount(), std::size(kImageViewItems));
    size_t row = 0;
    for (wxMenuItem* item : items)
    {
        const ItemRow& expected = kImageViewItems[row];
        SCOPED_TRACE(testing::Message() << "item " << row + 1);
        if (expected.id == wxID_SEPARATOR)
        {
            EXPECT_TRUE(item->IsSeparator());
        }
        else
        {
            EXPECT_EQ(item->GetId(), expected.id);
            EXPECT_EQ(item->GetItemLabel(), expected.label);
            EXPECT_EQ(item->IsCheckable(), expected.checkable);
            if (expected.checkable)
            {
                EXPECT_EQ(item->IsChecked(), checked[row]);
            }
            // Full screen: its update handler belongs to the full-screen command.
            if (expected.id != ID_MENU_FULL_SCREEN)
            {
                EXPECT_TRUE(item->IsEnabled());
            }
        }
        ++row;
    }
}

TEST_F(ContextMenuTest, WithoutACameraTheOverlayItemsAreDisabledAndAPreviewHasNoRenameOrDelete)
{
    Prepare(false);
    ShowListImage();
    m_window->m_currentImage = -1;  // as while a preview shot is shown
    std::unique_ptr<wxMenu> menu = MenuFor(m_window->m_imageView);
    ASSERT_TRUE(menu);
    // The eleven rows of the table less the second separator, Rename and Delete.
    EXPECT_EQ(menu->GetMenuItemCount(), 8u);
    EXPECT_EQ(menu->FindItem(ID_RENAME_MENU), nullptr);
    EXPECT_EQ(menu->FindItem(ID_DELETE_MENU), nullptr);
    for (int id : {ID_MENU_FOCUS_POINTS, ID_MENU_DISPLAY_GRID, ID_MENU_FLASHING_HIGHLIGHTS})
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
    // These need only a picture, so they stay enabled without a camera.
    for (int id : {ID_MENU_BW, ID_MENU_SHARPENING, ID_MENU_VIEW_IMAGE})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
}

TEST_F(ContextMenuTest, NoPictureNoImageMenuButTheHistogramMenuAlways)
{
    Prepare(false);
    // No image has been shown in this test, so even the image view gives no menu. The window
    // itself and a button are not places with a menu at all.
    EXPECT_EQ(MenuFor(m_window->m_imageView), nullptr);
    EXPECT_EQ(MenuFor(m_window), nullptr);
    EXPECT_EQ(MenuFor(m_window->m_prevImageButton), nullptr);

    // Alternating values again, to tell the four channels' check marks apart.
    m_window->m_histogramRed = true;
    m_window->m_histogramGreen = false;
    m_window->m_histogramBlue = true;
    m_window->m_histogramIntensity = false;
    std::unique_ptr<wxMenu> menu = MenuFor(m_window->m_histogramView);
    ASSERT_TRUE(menu);
    const struct
    {
        int id;
        const char* label;
        bool checked;
    } rows[] = {{ID_RED_BUTTON, "Red", true},
                {ID_GREEN_BUTTON, "Green", false},
                {ID_BLUE_BUTTON, "Blue", true},
                {ID_INTENSITY_BUTTON, "Intensity", false}};
    ASSERT_EQ(menu->GetMenuItemCount(), 4u);
    size_t row = 0;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        EXPECT_EQ(item->GetId(), rows[row].id);
        EXPECT_EQ(item->GetItemLabel(), rows[row].label);
        EXPECT_TRUE(item->IsCheckable());
        EXPECT_EQ(item->IsChecked(), rows[row].checked) << rows[row].label;
        ++row;
    }

    // A right click elsewhere builds nothing and keeps the last menu.
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.SetEventObject(m_window);
    m_window->OnRightDown(click);
    // Still null because nothing earlier in this test went through OnRightDown; the menus from
    // MenuFor belong to the test.
    EXPECT_EQ(m_window->m_popupMenu, nullptr);
    click.SetEventObject(m_window->m_imageView);
    m_window->OnRightDown(click);  // no picture: no menu
    EXPECT_EQ(m_window->m_popupMenu, nullptr);
}

TEST_F(ContextMenuTest, MenuCommandsActLikeTheViewMenu)
{
    Prepare(true);
    ShowListImage();
    // Only a change from the present value is checked, so the test does not depend on the default.
    const bool grid = m_window->m_displayGrid;
    Command(ID_MENU_DISPLAY_GRID);
    EXPECT_NE(m_window->m_displayGrid, grid);
    const bool red = m_window->m_histogramRed;
    Command(ID_RED_BUTTON);
    EXPECT_NE(m_window->m_histogramRed, red);
}

TEST_F(ContextMenuTest, OrientationCommandsSetTheSettingAndCheckTheirItemOnly)
{
    Prepare(false);
    ShowListImage();
    // The position in this array is the value of the setting: the landscape command stores 0 and
    // the sensor command 4.
    const int ids[] = {ID_MENU_LANDSCAPE, ID_MENU_PORTRAIT_90CCW, ID_MENU_PORTRAIT_90CW, ID_MENU_INVERTED,
                       ID_MENU_USE_ORIENTATION_SENSOR};
    for (int value = 4; value >= 0; --value)
    {
        // Taken anew each round; the same address after the command means that the picture was not
        // rendered again.
        const wxBitmap* rendering = m_window->m_viewBitmap;
        Command(ids[value]);
        EXPECT_EQ(m_window->m_orientationSetting, value);
        EXPECT_EQ(m_window->m_viewBitmap, rendering);  // nothing re-rendered
        for (int i = 0; i < 5; ++i)
        {
            wxUpdateUIEvent update(ids[i]);
            update.SetEventObject(m_window);
            m_window->GetEventHandler()->ProcessEvent(update);
            // All five items are asked after each command, so exactly one may be checked. With
            // setting 3 that is ID_MENU_INVERTED.
            EXPECT_EQ(update.GetChecked(), i == value) << "setting " << value << " item " << i;
        }
    }
}

}  // namespace

// A choice made with the mouse and keys in the image's right-click menu
// leaves the column where it was scrolled.
TEST_F(ContextMenuTest, AChoiceInTheImageMenuKeepsTheColumnWhereItWasScrolled)
{
    Prepare(true);
    m_window->SetSize(800, 420);  // short enough for the column to scroll
    m_window->Layout();
    ShowListImage();
    wxScrolledWindow* column = ControlColumn();
    ASSERT_NE(column, nullptr);
    // The scroll request may be limited by the column's height, so the position really reached is
    // read back below and used for the comparison.
    column->Scroll(0, 20);
    PumpEvents();
    int x = 0, scrolled = 0;
    column->GetViewStart(&x, &scrolled);
    // At position 0 a column that jumped back to the top could not be told from one that stayed.
    ASSERT_GT(scrolled, 0);

    // Once the menu is up, its first item (focus points) is chosen by keys.
    std::vector<int> commands;
    m_window->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        commands.push_back(event.GetId());
        // This handler only records the id. Without Skip the window's own handler would not get
        // the command and the focus points would not change.
        event.Skip();
    });
    m_window->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        // Posting the keys until after this event lets the menu come up first; Down then selects
        // the first item and Return chooses it.
        m_window->CallAfter([] {
            wxUIActionSimulator keys;
            keys.Char(WXK_DOWN);
            keys.Char(WXK_RETURN);
        });
    });
    const wxRect view = m_window->m_imageView->GetScreenRect();
    wxUIActionSimulator mouse;
    // Ten pixels in from the view's top left corner, so that the click lands on the image view and
    // not on its edge.
    mouse.MouseMove(view.GetLeft() + 10, view.GetTop() + 10);
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    // The simulated input is handled asynchronously, so the test waits for the command instead of
    // checking at once.
    ASSERT_TRUE(WaitUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, std::vector<int>{ID_MENU_FOCUS_POINTS});
    EXPECT_TRUE(m_window->m_displayFocusPoints);
    // Let the focus and layout that follow the menu's close settle.
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_popupMenu && !m_window->m_popupMenu->GetInvokingWindow(); }));
    PumpEvents();
    int now = 0;
    column->GetViewStart(&x, &now);
    EXPECT_EQ(now, scrolled);
}
