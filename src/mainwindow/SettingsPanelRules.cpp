/*
 * Turns a camera's body flags, custom functions and property descriptions into what the settings
 * panel shows. Body tests pick a value table, and the item functions turn that table, whole or
 * narrowed to the described values, into labelled choice items. The status-line functions index
 * small text tables with custom-function values and give empty text for values they do not know.
 * Nothing here keeps state between calls: the file's own tables are constant, and their texts are
 * translated when a label is built.
 */
#include "mainwindow/SettingsPanelRules.h"

#include "camera/Camera.h"
#include "mainwindow/ValueLookup.h"
#include "sdk/CameraSdk.h"

#include <wx/intl.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Looked up on each call, so the constant tables can hold plain text and still follow the language
// in use. A text without a translation comes back unchanged.
wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// ---- Sections and the property ids that refresh them ----
struct SectionRow
{
    PanelSection section;
    // An initializer_list refers to its array without owning it; the array lives as long as the
    // static table below, so rows belong there and not in temporaries.
    std::initializer_list<int> properties;
};

// A property may appear in several rows. A change of kEdsPropID_AEMode runs the white balance,
// metering and drive sections as well as the exposure mode section. A section without a row would
// run only on a full refresh.
const SectionRow kSectionProperties[] = {
    {PanelSection::CustomFunctions,      {kEdsPropID_CFn}},
    {PanelSection::ExposureMode,         {kEdsPropID_AEMode}},
    {PanelSection::Tv,                   {kEdsPropID_Tv}},
    {PanelSection::Av,                   {kEdsPropID_Av}},
    {PanelSection::Iso,                  {kEdsPropID_ISOSpeed}},
    {PanelSection::ExposureCompensation, {kEdsPropID_ExposureCompensation}},
    {PanelSection::FlashCompensation,    {kEdsPropID_FlashCompensation}},
    {PanelSection::WhiteBalance,         {kEdsPropID_WhiteBalance, kEdsPropID_AEMode}},
    {PanelSection::ColorTemperature,     {kEdsPropID_ColorTemperature}},
    {PanelSection::MeteringMode,         {kEdsPropID_MeteringMode, kEdsPropID_AEMode}},
    {PanelSection::DriveMode,            {kEdsPropID_DriveMode, kEdsPropID_AEMode}},
    {PanelSection::AfMode,               {kEdsPropID_AFMode}},
    {PanelSection::PictureStyle,         {kEdsPropID_PictureStyle}},
    {PanelSection::SizeQuality,          {kEdsPropID_ImageQuality}},
};

// ---- Exposure modes ----
struct ExposureModeRow
{
    // Compared for equality, not used as an index, so the numbers may have gaps.
    uint32_t mode;
    ExposureModeRule rule;
};

const ExposureModeRow kExposureModes[] = {
    // mode  name             creative  Tv     Av     comp   bulb
    {0,  {"Program",       true,  false, false, true,  BulbRule::Off}},
    {1,  {"Tv",            true,  true,  false, true,  BulbRule::WhenTvIsBulb}},
    {2,  {"Av",            true,  false, true,  true,  BulbRule::Off}},
    {3,  {"Manual",        true,  true,  true,  false, BulbRule::WhenTvIsBulb}},
    {4,  {"Bulb",          true,  false, false, false, BulbRule::On}},
    {5,  {"A-DEP",         true,  false, false, true,  BulbRule::Off}},
    {6,  {"DEP",           true,  false, false, true,  BulbRule::Off}},
    {9,  {"Auto",          false, false, false, false, BulbRule::Off}},
    {10, {"Night scene",   false, false, false, false, BulbRule::Off}},
    {11, {"Sports",        false, false, false, false, BulbRule::Off}},
    {12, {"Portrait",      false, false, false, false, BulbRule::Off}},
    {13, {"Landscape",     false, false, false, false, BulbRule::Off}},
    {14, {"Close up",      false, false, false, false, BulbRule::Off}},
    {15, {"Flash off",     false, false, false, false, BulbRule::Off}},
    {19, {"Creative Auto", false, false, false, false, BulbRule::Off}},
};

// Covers numbers missing from the table, such as 7 or 16, and disables the same controls as the
// fully automatic modes.
const ExposureModeRule kUnknownExposureMode = {"Unknown", false, false, false, false, BulbRule::Off};

// ---- Custom-function texts ----
struct ButtonRow
{
    const char* shutter;
    const char* aeLock;
};

// The bodies with an AF-ON button: C.Fn IV-1.
const ButtonRow kAfOnButtonRows[] = {
    {"Shutter: Metering + AF start", "AF-ON button: N/A"},
    {"Shutter: Metering + AF start", "AF-ON button: AF stop"},
    {"Shutter: Metering start",      "AF-ON button: Metering + AF start"},
    {"Shutter: AE lock",             "AF-ON button: Metering + AF start"},
    {"Shutter: Metering + AF start", "AF-ON button: disable"},
};

// The other bodies: shutter button and AE lock button.
const ButtonRow kAeLockButtonRows[] = {
    {"Shutter release: AF",      "AE lock button: AE lock"},
    {"Shutter release: AE lock", "AE lock button: AF"},
    {"Shutter release: AF",      "AE lock button: AF lock, no AE lock"},
    {"Shutter release: AE",      "AE lock button: AF, no AE lock"},
};
// Replaces the AE lock text of the last row above on the older professional bodies.
const char* const kProfessionalAeLockRow3 = "AE lock button: AF lock, no AE lock";

// Decides both which text table applies and that its index is read from C.Fn(4, 1).
bool HasAfOnButtonTable(const CCamera& c)
{
    return c.m_is1DMkIV || c.m_is1DMkIII || c.m_is1DsMkIII || c.m_is40D || c.m_is50D || c.m_is5DMkII;
}

bool IsOlderProfessional(const CCamera& c)
{
    return c.m_is1D || c.m_is1DMkII || c.m_is1DMkIIN || c.m_is1Ds || c.m_is1DsMkII;
}

// These bodies keep mirror lockup and exposure increments in other custom functions than the rest,
// so both rules below ask this first.
bool IsLiveViewProfessional(const CCamera& c)
{
    return c.m_is1DMkIV || c.m_is1DMkIII || c.m_is1DsMkIII;
}

}  // namespace

bool SectionRuns(PanelSection section, int propertyId)
{
    // Answered before the table is searched, so a full refresh does not depend on a section having
    // a row.
    if (propertyId == 0 || propertyId == kEdsPropID_All)
        return true;
    for (const SectionRow& row : kSectionProperties)
        if (row.section == section)
            return std::find(row.properties.begin(), row.properties.end(), propertyId) != row.properties.end();
    return false;
}

ExposureModeRule RuleForExposureMode(uint32_t mode)
{
    for (const ExposureModeRow& row : kExposureModes)
        if (row.mode == mode)
            return row.rule;
    // Callers get a usable rule for every number and need no failure check.
    return kUnknownExposureMode;
}

// ---- Tables per body: the first matching line decides ----

ValueTable SizeQualityTable(const CCamera& c)
{
    if (c.m_is1DMkII || c.m_is1DMkIIN || c.m_is1DsMkII)
        return Table(Eos1D2_Size_Quality);
    if (c.m_is1DMkIII || c.m_is1DsMkIII)
        return Table(Eos1D3_Size_Quality);
    if (c.m_is1DMkIV)
        return Table(Eos1D4_Size_Quality);
    if (c.m_is40D)
        return Table(Eos40D_Size_Quality);
    if (c.m_is50D || c.m_is5DMkII)
        return Table(Eos50D_Size_Quality);
    if (c.m_is7D)
        return Table(Eos7D_Size_Quality);
    if (c.m_is450D || c.m_is1000D)
        return Table(Eos450D_Size_Quality);
    // The fallback for every body not named above. A new body whose list differs needs its own
    // line before this one.
    return Table(Eos20D_Size_Quality);
}

ValueTable WhiteBalanceTable(const CCamera& c)
{
    if (c.m_is350D || c.m_is400D)
        return Table(Eos300D_White_Balance);
    if (IsLiveViewProfessional(c))
        return Table(Eos1D3_White_Balance);
    return Table(Eos10D_White_Balance);
}

TableChoice DriveModeTable(const CCamera& c)
{
    // A 5D Mark II also carries the 5D flag and so takes the 5D's list.
    if (c.m_is20D || c.m_is5D || c.m_is350D || c.m_is400D)
        return {Table(Eos10D_Drive_Mode), false};
    if (c.m_is1DMkII || c.m_is1DMkIIN || c.m_is1DsMkII || c.m_is40D || c.m_is50D || c.m_is7D)
        return {Table(Eos1D2_Drive_Mode), false};
    // With described set to true, the table only supplies labels and the camera's description
    // decides which rows are offered; the two returns above ask for their whole list.
    return {Table(Eos450D_Drive_Mode), true};
}

TableChoice AfModeTable(const CCamera& c)
{
    if (c.m_is40D)
        return {Table(Eos40D_AF_Mode), false};
    // Outside the 40D the list is narrowed to what the camera describes.
    return {Table(Eos10D_AF_Mode), true};
}

bool HasPictureStyle(const CCamera& c)
{
    return c.m_is30D || c.m_is40D || c.m_is50D || c.m_is7D || c.m_is400D || c.m_is450D || c.m_is1000D ||
           c.m_is500D || c.m_is550D || c.m_is5D || c.m_is1DMkIV || c.m_is1DMkIII || c.m_is1DsMkIII ||
           c.m_is5DMkII;
}

bool UsesLiveViewAfList(const CCamera& c, bool liveViewShown)
{
    // Both must hold: an older body keeps its ordinary AF list even while live view is shown.
    return liveViewShown && c.NewerLiveViewModels();
}

// ---- Custom-function status lines ----

ButtonAssignment ButtonAssignmentLabels(CCamera& c)
{
    auto fromRow = [](const ButtonRow& row) { return ButtonAssignment{Translated(row.shutter), Translated(row.aeLock)}; };

    if (HasAfOnButtonTable(c))
    {
        // The value is the row index. Five rows accept 0 to 4; a 5 gives two empty labels instead
        // of a read past the table.
        const unsigned value = c.CFn(4, 1);
        if (value < std::size(kAfOnButtonRows))
            return fromRow(kAfOnButtonRows[value]);
        return {};
    }
    if (c.m_is7D)
    {
        // Joined first, then looked up whole.
        return {wxGetTranslation(wxString("Shutter: ") + c.m_buttonFunction1),
                wxGetTranslation(wxString("AF-ON button: ") + c.m_buttonFunction2)};
    }
    if (c.m_is300D)
        return {};

    // The same kind of setting sits in different custom functions: C.Fn(4, 1) on the three bodies
    // named here, C.Fn(0, 4) on those that remain.
    const unsigned value = (c.m_is1000D || c.m_is500D || c.m_is550D) ? c.CFn(4, 1) : c.CFn(0, 4);
    if (value >= std::size(kAeLockButtonRows))
        return {};
    ButtonAssignment labels = fromRow(kAeLockButtonRows[value]);
    // Only the AE lock half changes; the shutter text of row 3 stays.
    if (value == 3 && IsOlderProfessional(c))
        labels.aeLock = Translated(kProfessionalAeLockRow3);
    return labels;
}

wxString MirrorLockupLabel(CCamera& c, bool mirrorLockupOn)
{
    // With lockup off the custom function is not consulted.
    if (!mirrorLockupOn)
        return wxString();
    if (IsLiveViewProfessional(c))
    {
        // These bodies tell two enabled settings apart; for any other value the label stays hidden
        // even though lockup was reported on.
        switch (c.CFn(3, 15))
        {
        case 1:
            return Translated("Mirror lockup: ENABLED");
        case 2:
            return Translated("Mirror lockup: Enable, down w. SET");
        default:
            return wxString();
        }
    }
    return Translated("Mirror lockup: ENABLED");
}

// Results are steps per stop: 3 means third stops, 2 half stops, 1 whole stops. Both arguments
// must hold sensible values beforehand, since an unknown setting leaves them untouched.
void ApplyExposureIncrements(CCamera& c, int& tvAv, int& comp)
{
    const unsigned value = IsLiveViewProfessional(c) ? c.CFn(1, 1) : c.CFn(0, 6);
    switch (value)
    {
    case 0:
        tvAv = comp = 3;
        break;
    case 2:
        tvAv = comp = 2;
        break;
    case 1:
        // The professional bodies: whole-stop Tv/Av, third-stop compensation.
        if (c.m_is1DMkIV || c.m_is1DMkII || c.m_is1DMkIIN || c.m_is1DsMkII || c.m_is1DMkIII || c.m_is1DsMkIII)
        {
            tvAv = 1;
            comp = 3;
        }
        else
        {
            tvAv = comp = 2;
        }
        break;
    default:
        break;
    }
    const bool blockOneSetsHalfStops = c.m_is450D || c.m_is500D || c.m_is550D || c.m_is1000D || c.m_is40D ||
                                       c.m_is50D || c.m_is7D || c.m_is5DMkII;
    // Must follow the switch, because it overrides it. A 50D with C.Fn(0, 6) at 0 gets 3 and 3
    // there, then 2 and 2 here if C.Fn(1, 1) is 1.
    if (blockOneSetsHalfStops && c.CFn(1, 1) != 0)
        tvAv = comp = 2;
}

// ---- Items ----

wxString LabelFor(uint32_t value, ValueTable table)
{
    const ValuePairs* row = FindValue(value, table.rows, table.count);
    // FindValue gives null when no row carries the value, so the row is tested before its label is
    // read.
    return row ? Translated(row->label) : wxString();
}

std::vector<ChoiceItem> ItemsForTable(ValueTable table)
{
    std::vector<ChoiceItem> items;
    for (int i = 0; i < table.count; ++i)
        items.push_back({Translated(table.rows[i].label), table.rows[i].value});
    return items;
}

std::vector<uint32_t> DescribedValues(const tagEdsPropertyDesc& desc)
{
    // Clamped before use: a count of -1 becomes 0, where the cast in reserve would otherwise turn
    // it into an enormous size.
    const int count = std::clamp<int>(desc.numElements, 0, int(std::size(desc.propDesc)));
    std::vector<uint32_t> values;
    values.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        values.push_back(uint32_t(desc.propDesc[i]));
    return values;
}

std::vector<ChoiceItem> ItemsForDescription(ValueTable table, const tagEdsPropertyDesc& desc)
{
    const std::vector<uint32_t> values = DescribedValues(desc);
    std::vector<ChoiceItem> items;
    // The row search gets the raw array, so its length must be the clamped values.size() and not
    // desc.numElements.
    for (const ValuePairs* row : RowsForValues(table.rows, table.count,
                                               desc.propDesc, int(values.size())))
        items.push_back({Translated(row->label), row->value});
    return items;
}

std::vector<ChoiceItem> ColorTemperatureItems(const tagEdsPropertyDesc& desc)
{
    std::vector<ChoiceItem> items;
    // The label shows the number as signed while the item keeps the same bits unsigned, ready to
    // be written back.
    for (uint32_t value : DescribedValues(desc))
        items.push_back({wxString::Format("%d", int(int32_t(value))), value});
    return items;
}

bool ItemsMatchDescription(const std::vector<uint32_t>& itemValues, const tagEdsPropertyDesc& desc)
{
    const std::vector<uint32_t> values = DescribedValues(desc);
    // Order counts: 1, 2 does not match 2, 1. Two empty lists do not match either, which makes the
    // caller clear and refill.
    return !values.empty() && itemValues == values;
}

bool IsNotAvailableLabel(const wxString& label)
{
    // Both sides must be in the same language: a label made before a language change would no
    // longer compare equal.
    return label == Translated("N/A");
}

uint32_t ToggledCameraScreen(uint32_t outputDevice)
{
    // Exclusive or flips this one bit and keeps the others, so a second toggle restores the first
    // value.
    return outputDevice ^ uint32_t(kEdsEvfOutputDevice_TFT);
}
