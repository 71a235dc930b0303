#include "mainwindow/FocusKeeper.h"

#include "image/DialogKeys.h"
#include "mainwindow/FocusRule.h"

#include <wx/event.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

bool Usable(const wxWindow* control)
{
    return control && control->IsShownOnScreen() && control->IsEnabled();
}

int IndexOf(const std::vector<wxWindow*>& order, const wxWindow* control)
{
    const auto found = std::find(order.begin(), order.end(), control);
    return found == order.end() ? -1 : int(found - order.begin());
}

// Children in creation order, which is the tab order; other top-level
// windows (dialogs owned by this one) keep their own focus.
void CollectFocusable(const wxWindow& parent, std::vector<wxWindow*>& order)
{
    for (wxWindow* child : parent.GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (child->AcceptsFocusFromKeyboard())
            order.push_back(child);
        CollectFocusable(*child, order);
    }
}

}  // namespace

FocusKeeper::FocusKeeper(wxWindow& window) : m_window(window)
{
    m_window.Bind(wxEVT_ACTIVATE, &FocusKeeper::OnActivate, this);
}

FocusKeeper::~FocusKeeper()
{
    m_window.Unbind(wxEVT_ACTIVATE, &FocusKeeper::OnActivate, this);
}

wxWindow* FocusKeeper::FocusedControl(wxWindow& window)
{
    std::vector<wxWindow*> order;
    CollectFocusable(window, order);
    return FocusedControlAmong(window, order);
}

void FocusKeeper::Enable(wxWindow* control, bool enable)
{
    Change(control, &wxWindow::Enable, enable);
}

void FocusKeeper::Show(wxWindow* control, bool show)
{
    Change(control, &wxWindow::Show, show);
}

void FocusKeeper::Change(wxWindow* control, bool (wxWindow::*change)(bool), bool on)
{
    if (!control)
        return;
    if (m_batches == 0)
        NoteFocus();
    (control->*change)(on);
    Settle();
}

FocusKeeper::Batch::Batch(FocusKeeper& keeper) : m_keeper(keeper)
{
    if (m_keeper.m_batches++ == 0)
        m_keeper.NoteFocus();
}

FocusKeeper::Batch::~Batch()
{
    if (--m_keeper.m_batches == 0 && m_keeper.m_settleLater)
    {
        m_keeper.m_settleLater = false;
        m_keeper.Settle();
    }
}

std::vector<wxWindow*> FocusKeeper::TabOrder() const
{
    std::vector<wxWindow*> order;
    CollectFocusable(m_window, order);
    return order;
}

void FocusKeeper::NoteFocus()
{
    if (!m_window.GetHandle())
        return;
    wxWindow* const focus = FocusedControl(m_window);
    if (!focus)
        return;
    // The user may have put the focus elsewhere since the last change: then
    // the control that lent it has lost its claim.
    if (focus != m_focus)
        m_lender = nullptr;
    m_focus = focus;
}

void FocusKeeper::Settle()
{
    if (m_batches > 0)
    {
        m_settleLater = true;
        return;
    }
    // Only the active window can be given the focus; an inactive one is
    // settled when it is activated.
    auto* top = dynamic_cast<wxTopLevelWindow*>(&m_window);
    if (!top || !top->IsActive() || !m_window.GetHandle())
        return;

    const std::vector<wxWindow*> order = TabOrder();
    wxWindow* const focus = FocusedControlAmong(m_window, order);
    if (focus)
    {
        if (focus != m_focus)
            m_lender = nullptr;
        m_focus = focus;
        if (!Usable(m_lender))
            return;
    }
    else if (m_focus && !m_lender)
    {
        m_lender = m_focus.get();
    }

    std::vector<bool> usable;
    usable.reserve(order.size());
    for (const wxWindow* control : order)
        usable.push_back(Usable(control));
    const int holder = FocusHolder(usable, IndexOf(order, m_focus), IndexOf(order, m_lender));
    if (holder < 0)
        return;  // nothing can take the focus now; the lender waits for its turn

    wxWindow* const target = order[size_t(holder)];
    if (target == m_lender)
        m_lender = nullptr;
    if (target == focus)
        return;
    m_focus = target;
    target->SetFocus();
}

void FocusKeeper::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    // GTK gives the window's focused widget its focus after this event.
    if (event.GetActive())
        m_window.CallAfter([this] { Settle(); });
}
