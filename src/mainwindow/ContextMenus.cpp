/*
 * Turns the main window's display flags into check marks on freshly built popup menus.
 * BuildContextMenuFor picks a menu by comparing the clicked object's address with the window's two
 * views, has the matching StateOf function copy the flags into a plain struct, and passes that
 * struct to a builder that never sees the window. Nothing here shows a menu or acts on a choice.
 */
#include "mainwindow/ContextMenus.h"

#include "image/MyBitmapStatic.h"
#include "mainwindow/VarlenWin.h"

#include <wx/menu.h>

wxMenu* BuildImageViewMenu(const ImageViewMenuState& state)
{
    wxMenu* menu = new wxMenu;
    menu->AppendCheckItem(ID_MENU_FOCUS_POINTS, "Focus points\tCtrl+F")->Check(state.focusPoints);
    // The doubled ampersand gives one literal & in the label, as a single one would mark the
    // mnemonic letter. The text after the tab is the shortcut.
    menu->AppendCheckItem(ID_MENU_BW, "B&&W mode\tCtrl+B")->Check(state.blackAndWhite);
    menu->AppendCheckItem(ID_MENU_DISPLAY_GRID, "Display grid\tCtrl+G")->Check(state.grid);
    menu->AppendCheckItem(ID_MENU_FLASHING_HIGHLIGHTS, "Flashing highlights\tShift+Ctrl+H")
        ->Check(state.flashingHighlights);
    menu->AppendCheckItem(ID_MENU_SHARPENING, "HQ Sharpening\tCtrl+S")->Check(state.sharpening);
    menu->AppendSeparator();
    menu->Append(ID_MENU_VIEW_IMAGE, "View image\tCtrl+F7");
    menu->Append(ID_MENU_FULL_SCREEN, "Full screen\tAlt+F");
    if (state.listImageShown)
    {
        menu->AppendSeparator();
        menu->Append(ID_RENAME_MENU, "Rename image\tCtrl+R");
        menu->Append(ID_DELETE_MENU, "Delete image");
    }
    return menu;
}

wxMenu* BuildHistogramMenu(const HistogramMenuState& state)
{
    wxMenu* menu = new wxMenu;
    menu->AppendCheckItem(ID_RED_BUTTON, "Red")->Check(state.red);
    menu->AppendCheckItem(ID_GREEN_BUTTON, "Green")->Check(state.green);
    menu->AppendCheckItem(ID_BLUE_BUTTON, "Blue")->Check(state.blue);
    menu->AppendCheckItem(ID_INTENSITY_BUTTON, "Intensity")->Check(state.intensity);
    return menu;
}

ImageViewMenuState ImageViewMenuStateOf(const VarlenWin& window)
{
    ImageViewMenuState state;
    state.focusPoints = window.m_displayFocusPoints;
    state.blackAndWhite = window.m_blackAndWhite;
    state.grid = window.m_displayGrid;
    state.flashingHighlights = window.m_highlightBlink;
    state.sharpening = window.m_sharpen;
    // Only an index inside the list counts: with 3 images 0 to 2 pass, while -1 fails the first
    // test and 3 the second, so the menu then has no Rename or Delete.
    state.listImageShown =
        window.m_currentImage >= 0 && static_cast<size_t>(window.m_currentImage) < window.m_images.GetCount();
    return state;
}

HistogramMenuState HistogramMenuStateOf(const VarlenWin& window)
{
    HistogramMenuState state;
    state.red = window.m_histogramRed;
    state.green = window.m_histogramGreen;
    state.blue = window.m_histogramBlue;
    state.intensity = window.m_histogramIntensity;
    return state;
}

wxMenu* BuildContextMenuFor(const VarlenWin& window, const wxObject* clicked)
{
    if (!clicked)
        return nullptr;
    // The image view gives null too while it has no bitmap, so a caller must test the result even
    // for a click on a known view.
    if (clicked == window.m_imageView)
        return window.m_viewBitmap ? BuildImageViewMenu(ImageViewMenuStateOf(window)) : nullptr;
    if (clicked == window.m_histogramView)
        return BuildHistogramMenu(HistogramMenuStateOf(window));
    return nullptr;
}
