#pragma once
// Keys of the program's dialogs on GTK, which hands a key only to the
// widget that has the focus. A dialog whose focused control is disabled
// hears no key at all; a focused choice or list opens on Return and a
// focused button presses itself, so Return never reaches the default
// button. These keep the focus where both Return and Escape work.

#include <cstddef>
#include <functional>
#include <vector>

class wxDialog;
class wxTopLevelWindow;
class wxWindow;

// What a control does with Return when it has the focus.
enum class FocusKind
{
    Unusable,       // hidden, disabled or never focused
    PassesReturn,   // an editable one-line field, a spin control, a check box or
                    // a radio button: Return goes on to the default button
    DefaultButton,  // the dialog's default button itself
    Other,          // a control of its own kind (a picture, a page): Return does nothing there
    TakesReturn,    // a choice, a list or another button: Return is its own
};

inline constexpr std::size_t kNoFocus = std::size_t(-1);

// Whether a control of this kind may keep the focus a dialog opens with.
bool KeepsOpeningFocus(FocusKind kind);

// Where the focus goes among controls in tab order: the first control that
// passes Return on, else the default button, else the first control of its
// own kind, else anything that takes the focus at all (keys still reach
// the dialog). kNoFocus when none does.
std::size_t ChooseFocus(const std::vector<FocusKind>& controls);

// The control of `controls` (the window's own) that holds the top-level
// window's keyboard focus, the innermost when one lies inside another; null
// when none does. Read from GTK, which keeps one focused widget per window,
// also while the window is not active: wx hears of the focus only from the
// widget's own focus event, which a choice's inner button never sends.
wxWindow* FocusedControlAmong(wxWindow& window, const std::vector<wxWindow*>& controls);

// How the control treats Return, by its kind and state.
FocusKind KindOfControl(const wxWindow& control);

// Installs the dialog's keys: each time the dialog is shown, once its own
// initialisation has run, the focus stays where it is when its control
// keeps the opening focus and goes where ChooseFocus puts it otherwise;
// Escape, when no button of the dialog answers it, does what the close box
// does.
void KeepDialogKeys(wxDialog& dialog);

// Gives the focus to the control ChooseFocus picks among the window's.
void MoveFocusInside(wxTopLevelWindow& window);

// Runs `change`, which enables and disables the window's controls; when it
// disabled the control that had the focus, the focus moves on as
// MoveFocusInside moves it, so the window keeps hearing its keys.
void KeepFocusThrough(wxTopLevelWindow& window, const std::function<void()>& change);
