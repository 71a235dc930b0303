#pragma once
// Keeps a top-level window's keyboard focus on one of its own controls.
// GTK hands a key only to the focused control, and drops the focus of a
// control that is disabled or hidden (also through its window): with no
// focused control the window's accelerators and key handlers hear nothing.
// Every enabling, disabling, showing and hiding of the window's controls
// goes through the keeper, which then moves the focus to a control that
// stays usable and gives it back to the control that lost it once that
// one is usable again (FocusRule decides where).

#include <type_traits>  // before the weak reference, which needs it

#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

class wxActivateEvent;

class FocusKeeper
{
public:
    explicit FocusKeeper(wxWindow& window);
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

    // The control (null: nothing) enabled or disabled, shown or hidden,
    // and the focus settled.
    void Enable(wxWindow* control, bool enable);
    void Show(wxWindow* control, bool show);

    // The control of the top-level window that holds its focus (also while
    // the window is not active), or null when none does.
    static wxWindow* FocusedControl(wxWindow& window);

    // Where the focus belongs now: moved when the window lost it or when the
    // control that lent it is usable again. Only the active window can take
    // the focus; an inactive one settles when it is activated.
    void Settle();

    // While one lives, changes settle the focus once, when the last one goes:
    // a run of changes moves the focus at most once.
    class Batch
    {
    public:
        explicit Batch(FocusKeeper& keeper);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        FocusKeeper& m_keeper;
    };

private:
    // Enables or shows (`change`) the control and settles the focus.
    void Change(wxWindow* control, bool (wxWindow::*change)(bool), bool on);
    // Remembers which control holds the focus before a change may drop it.
    void NoteFocus();
    void OnActivate(wxActivateEvent& event);
    std::vector<wxWindow*> TabOrder() const;

    wxWindow& m_window;
    wxWeakRef<wxWindow> m_focus;   // the control last seen holding the focus, or given it
    wxWeakRef<wxWindow> m_lender;  // lost the focus by becoming unusable
    int m_batches = 0;
    bool m_settleLater = false;
};
