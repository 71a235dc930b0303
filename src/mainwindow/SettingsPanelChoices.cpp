/*
 * Carries 32-bit camera values in a wxChoice as untyped client data, so the panel selects and
 * compares items by value. Filling goes through AppendItem, and reading back through ValueAt,
 * which checks nothing itself. The refill functions first compare the list with what is wanted and
 * keep it where it already matches. ReadSetting supplies the camera's current value, which
 * SetCurSelUsingItemData can then turn into a selection.
 */
#include "mainwindow/SettingsPanelChoices.h"

#include "camera/Camera.h"
#include "mainwindow/ValueLookup.h"
#include "sdk/CameraSdk.h"

#include <wx/choice.h>

namespace {

// The value of an item known to exist. GTK's choice counts its items by
// walking them all: loops over the items count once, not per item.
uint32_t ValueAt(const wxChoice* choice, unsigned index)
{
    return uint32_t(reinterpret_cast<uintptr_t>(choice->GetClientData(index)));
}

}  // namespace

bool ItemValue(const wxChoice* choice, int index, uint32_t& value)
{
    // ValueAt has no checks, so null, wxNOT_FOUND (-1) and an index equal to the count must stop
    // here; value then stays as the caller set it.
    if (!choice || index < 0 || unsigned(index) >= choice->GetCount())
        return false;
    value = ValueAt(choice, unsigned(index));
    return true;
}

bool SelectedValue(const wxChoice* choice, uint32_t& value)
{
    return choice && ItemValue(choice, choice->GetSelection(), value);
}

std::vector<uint32_t> ItemValues(const wxChoice* choice)
{
    std::vector<uint32_t> values;
    if (!choice)
        return values;
    const unsigned count = choice->GetCount();
    for (unsigned i = 0; i < count; ++i)
        values.push_back(ValueAt(choice, i));
    return values;
}

void AppendItem(wxChoice* choice, const wxString& label, uint32_t value)
{
    // The pointer is only a carrier for the number and must not be dereferenced. Untyped client
    // data is not owned by the control, so nothing is freed on Clear.
    choice->Append(label, reinterpret_cast<void*>(uintptr_t(value)));
}

void InsertItem(wxChoice* choice, unsigned index, const wxString& label, uint32_t value)
{
    choice->Insert(label, index, reinterpret_cast<void*>(uintptr_t(value)));
}

void AppendItems(wxChoice* choice, const std::vector<ChoiceItem>& items)
{
    for (const ChoiceItem& item : items)
        AppendItem(choice, item.label, item.value);
}

void ShowSingleItem(wxChoice* choice, const wxString& label, uint32_t value)
{
    choice->Clear();
    AppendItem(choice, label, value);
    choice->SetSelection(0);
}

bool HoldsItems(const wxChoice* choice, const std::vector<ChoiceItem>& items)
{
    // Equal counts are settled first, so index i below is valid in both lists.
    if (!choice || choice->GetCount() != items.size())
        return false;
    for (unsigned i = 0; i < items.size(); ++i)
    {
        if (ValueAt(choice, i) != items[i].value || choice->GetString(i) != items[i].label)
            return false;
    }
    return true;
}

void RefillChoice(wxChoice* choice, const std::vector<ChoiceItem>& items)
{
    if (!choice)
        return;
    // Every refill has the control measure all its items again at the next
    // layout: a list that has not changed only loses its selection, as an
    // emptied one would.
    if (HoldsItems(choice, items))
    {
        choice->SetSelection(wxNOT_FOUND);
        return;
    }
    choice->Clear();
    AppendItems(choice, items);
}

void PopulateComboBox(wxChoice* choice, const ValuePairs* table, int count)
{
    RefillChoice(choice, ItemsForTable(ValueTable{table, count}));
}

void PopulateComboBox(wxChoice* choice, const ValuePairs* table, int count, uint32_t value)
{
    if (!choice)
        return;
    // Clearing comes before the lookup, so a value the table lacks leaves the choice empty.
    choice->Clear();
    if (FindValue(value, table, count))
        AppendItem(choice, LabelFor(value, ValueTable{table, count}), value);
}

void PopulateComboBox(wxChoice* choice, const ValuePairs* table, int count, const tagEdsPropertyDesc& desc)
{
    if (!choice)
        return;
    // The long lists keep their items and selection across the refresh
    // after every shot.
    if (ItemsMatchDescription(ItemValues(choice), desc))
        return;
    // Reached also for an empty description, which never counts as a match, so old items do not
    // linger.
    choice->Clear();
    AppendItems(choice, ItemsForDescription(ValueTable{table, count}, desc));
}

bool SetCurSelUsingItemData(wxChoice* choice, uint32_t value)
{
    if (!choice)
        return false;
    const unsigned count = choice->GetCount();
    for (unsigned i = 0; i < count; ++i)
    {
        if (ValueAt(choice, i) == value)
        {
            choice->SetSelection(int(i));
            return true;
        }
    }
    return false;
}

bool ShowsNotAvailable(const wxChoice* choice)
{
    return choice && choice->GetSelection() != wxNOT_FOUND && IsNotAvailableLabel(choice->GetStringSelection());
}

bool ReadSetting(CCamera& camera, uint32_t property, uint32_t& value, ValueSign sign)
{
    auto readUnsigned = [&] { return camera.GetProperty(property, value); };
    auto readSigned = [&] {
        int32_t read = 0;
        if (!camera.GetProperty(property, read))
            return false;
        // The signed read goes through a local, so a failed one leaves value alone. The cast keeps
        // the bits: -1 becomes 0xFFFFFFFF, the form in which items hold it.
        value = uint32_t(read);
        return true;
    };
    if (sign == ValueSign::Signed)
        return readSigned() || readUnsigned();
    return readUnsigned() || readSigned();
}
