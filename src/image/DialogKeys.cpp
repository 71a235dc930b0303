#include "image/DialogKeys.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/pickerbase.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <memory>

namespace {

// The window's controls in tab order. A control counts as one, whatever
// its own parts; panels and static boxes count through what they hold.
void CollectControls(wxWindow& parent, std::vector<wxWindow*>& controls)
{
    for (wxWindow* child : parent.GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (!dynamic_cast<const wxStaticBox*>(child))
            controls.push_back(child);
        if (!dynamic_cast<const wxControl*>(child) || dynamic_cast<const wxStaticBox*>(child))
            CollectControls(*child, controls);
    }
}

// The first control the choice picks; null when none can take the focus.
wxWindow* FocusTarget(wxTopLevelWindow& window)
{
    std::vector<wxWindow*> controls;
    CollectControls(window, controls);
    std::vector<FocusKind> kinds;
    kinds.reserve(controls.size());
    for (const wxWindow* control : controls)
        kinds.push_back(KindOfControl(*control));
    const std::size_t chosen = ChooseFocus(kinds);
    return chosen == kNoFocus ? nullptr : controls[chosen];
}

// The focus a dialog has when it has just been shown: GTK gives it to the
// first control that takes it, before the dialog's own initialisation may
// have disabled that control, so it is looked for here in the same order.
wxWindow* OpeningFocus(wxTopLevelWindow& window)
{
    std::vector<wxWindow*> controls;
    CollectControls(window, controls);
    if (wxWindow* focus = FocusedControlAmong(window, controls))
        return focus;
    for (wxWindow* control : controls)
        if (KindOfControl(*control) != FocusKind::Unusable)
            return control;
    return nullptr;
}

void PlaceOpeningFocus(wxDialog& dialog)
{
    if (!dialog.IsShown())
        return;
    wxWindow* focus = OpeningFocus(dialog);
    if (focus && KeepsOpeningFocus(KindOfControl(*focus)))
    {
        focus->SetFocus();
        return;
    }
    MoveFocusInside(dialog);
}

// Whether a button of the dialog takes Escape, as the library's own
// handling of the key looks for one.
bool ButtonAnswersEscape(wxDialog& dialog)
{
    const int escapeId = dialog.GetEscapeId();
    if (escapeId == wxID_NONE)
        return true;  // the dialog wants no way out by Escape
    const auto present = [&](int id) {
        const wxWindow* button = dynamic_cast<const wxAnyButton*>(dialog.FindWindow(id));
        return button && button->IsEnabled() && button->IsShown();
    };
    if (escapeId == wxID_ANY)
        return present(wxID_CANCEL) || present(dialog.GetAffirmativeId());
    return present(escapeId);
}

}  // namespace

bool KeepsOpeningFocus(FocusKind kind)
{
    switch (kind)
    {
    case FocusKind::PassesReturn:
    case FocusKind::DefaultButton:
    case FocusKind::Other:
        return true;
    case FocusKind::Unusable:
    case FocusKind::TakesReturn:
        return false;
    }
    return false;
}

std::size_t ChooseFocus(const std::vector<FocusKind>& controls)
{
    static constexpr FocusKind kPreference[] = {FocusKind::PassesReturn, FocusKind::DefaultButton,
                                                FocusKind::Other, FocusKind::TakesReturn};
    for (FocusKind wanted : kPreference)
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i] == wanted)
                return i;
    return kNoFocus;
}

wxWindow* FocusedControlAmong(wxWindow& window, const std::vector<wxWindow*>& controls)
{
#ifdef __WXGTK__
    GtkWidget* const top = static_cast<GtkWidget*>(window.GetHandle());
    GtkWidget* const focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    if (!focus)
        return nullptr;
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
    {
        GtkWidget* const widget = static_cast<GtkWidget*>((*control)->GetHandle());
        if (widget && (widget == focus || gtk_widget_is_ancestor(focus, widget)))
            return *control;
    }
    return nullptr;
#else
    wxWindow* const focus = wxWindow::FindFocus();
    return std::find(controls.begin(), controls.end(), focus) != controls.end() ? focus : nullptr;
#endif
}

FocusKind KindOfControl(const wxWindow& control)
{
    if (!control.IsShown() || !control.IsEnabled() || !control.AcceptsFocus())
        return FocusKind::Unusable;
    if (dynamic_cast<const wxAnyButton*>(&control))
    {
        const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&control)));
        return top && top->GetDefaultItem() == &control ? FocusKind::DefaultButton : FocusKind::TakesReturn;
    }
    if (const wxTextCtrl* text = dynamic_cast<const wxTextCtrl*>(&control))
    {
        if (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER))
            return FocusKind::TakesReturn;
        return text->IsEditable() ? FocusKind::PassesReturn : FocusKind::Other;
    }
    if (dynamic_cast<const wxSpinCtrl*>(&control) || dynamic_cast<const wxSpinCtrlDouble*>(&control))
        return control.HasFlag(wxTE_PROCESS_ENTER) ? FocusKind::TakesReturn : FocusKind::PassesReturn;
    if (dynamic_cast<const wxCheckBox*>(&control) || dynamic_cast<const wxRadioButton*>(&control) ||
        dynamic_cast<const wxRadioBox*>(&control) || dynamic_cast<const wxSlider*>(&control))
        return FocusKind::PassesReturn;
    if (dynamic_cast<const wxControlWithItems*>(&control) || dynamic_cast<const wxPickerBase*>(&control))
        return FocusKind::TakesReturn;
    return FocusKind::Other;
}

void KeepDialogKeys(wxDialog& dialog)
{
    // A bound handler runs before the dialog's own; this one has the
    // dialog's handlers run first, so the focus is placed among the
    // controls as they start (some are disabled there).
    auto nested = std::make_shared<bool>(false);
    dialog.Bind(wxEVT_INIT_DIALOG, [&dialog, nested](wxInitDialogEvent& event) {
        if (*nested)
        {
            event.Skip();
            return;
        }
        *nested = true;
        wxInitDialogEvent own(event.GetId());
        own.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(own);
        *nested = false;
        PlaceOpeningFocus(dialog);
    });
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& key) {
        if (key.GetKeyCode() == WXK_ESCAPE && key.GetModifiers() == wxMOD_NONE && !ButtonAnswersEscape(dialog))
        {
            dialog.Close();
            return;
        }
        key.Skip();
    });
}

void MoveFocusInside(wxTopLevelWindow& window)
{
    if (wxWindow* target = FocusTarget(window))
        target->SetFocus();
}

void KeepFocusThrough(wxTopLevelWindow& window, const std::function<void()>& change)
{
    std::vector<wxWindow*> controls;
    CollectControls(window, controls);
    const wxWindow* const focus = FocusedControlAmong(window, controls);
    change();
    if (focus && KindOfControl(*focus) == FocusKind::Unusable)
        MoveFocusInside(window);
}
