#pragma once
// The panel's choices and the camera values they carry. Each item holds its
// 32-bit value as client data through uintptr_t (pointers are 64-bit here,
// the values are not). Selecting "the item of value v" always means the
// first item, in list order, that carries v.

#include "mainwindow/SettingsPanelRules.h"

#include <cstdint>
#include <vector>

class wxChoice;
class CCamera;
struct tagEdsPropertyDesc;

// The value carried by item `index`; false for an index outside the list
// (asking a choice for wxNOT_FOUND's data would assert).
bool ItemValue(const wxChoice* choice, int index, uint32_t& value);
// The selected item's value; false when there is no choice or no selection.
bool SelectedValue(const wxChoice* choice, uint32_t& value);
std::vector<uint32_t> ItemValues(const wxChoice* choice);

void AppendItem(wxChoice* choice, const wxString& label, uint32_t value);
void InsertItem(wxChoice* choice, unsigned index, const wxString& label, uint32_t value);
void AppendItems(wxChoice* choice, const std::vector<ChoiceItem>& items);
// Empties the choice and shows the one item, selected.
void ShowSingleItem(wxChoice* choice, const wxString& label, uint32_t value);
// The choice lists exactly these items, labels and values, in this order.
bool HoldsItems(const wxChoice* choice, const std::vector<ChoiceItem>& items);
// Leaves the choice listing these items with none selected; a choice that
// already lists them keeps them rather than being emptied and filled again.
void RefillChoice(wxChoice* choice, const std::vector<ChoiceItem>& items);

// Lists every row of the table, none selected (RefillChoice).
void PopulateComboBox(wxChoice* choice, const ValuePairs* table, int count);
// Empties the choice, then lists the one row carrying value, if any.
void PopulateComboBox(wxChoice* choice, const ValuePairs* table, int count, uint32_t value);
// Lists the rows for the values the camera describes; a choice that already
// carries exactly those values keeps its items and selection.
void PopulateComboBox(wxChoice* choice, const ValuePairs* table, int count, const tagEdsPropertyDesc& desc);

// Selects the first item carrying value; false, selection untouched, when
// no item carries it.
bool SetCurSelUsingItemData(wxChoice* choice, uint32_t value);

// The selected item's label shows "N/A".
bool ShowsNotAvailable(const wxChoice* choice);

// Reads a 32-bit setting. The camera reports each property with a fixed
// type; when it is not the one asked for, the other 32-bit type is read, so
// a value can always be read back after a write.
enum class ValueSign
{
    Unsigned,
    Signed,
};
bool ReadSetting(CCamera& camera, uint32_t property, uint32_t& value, ValueSign sign = ValueSign::Unsigned);
