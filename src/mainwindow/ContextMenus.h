#pragma once
// The main window's two right-click menus, built apart from showing them so
// their items can be looked at. Labels are used as written. The main
// window's update handlers decide the items' enabled state when a menu is
// shown (or when UpdateUI is run on it with the main window as source).

class VarlenWin;
class wxMenu;
class wxObject;

struct ImageViewMenuState
{
    bool focusPoints = false;
    bool blackAndWhite = false;
    bool grid = false;
    bool flashingHighlights = false;
    bool sharpening = false;
    bool listImageShown = false;  // adds Rename and Delete
};

struct HistogramMenuState
{
    bool red = false;
    bool green = false;
    bool blue = false;
    bool intensity = false;
};

// New menus owned by the caller.
wxMenu* BuildImageViewMenu(const ImageViewMenuState& state);
wxMenu* BuildHistogramMenu(const HistogramMenuState& state);

ImageViewMenuState ImageViewMenuStateOf(const VarlenWin& window);
HistogramMenuState HistogramMenuStateOf(const VarlenWin& window);

// The menu a right click on `clicked` opens: the image view's while a
// picture is shown, the histogram view's always, none (null) elsewhere.
wxMenu* BuildContextMenuFor(const VarlenWin& window, const wxObject* clicked);
