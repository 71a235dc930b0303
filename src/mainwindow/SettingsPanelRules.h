#pragma once
// The camera settings panel's rules that need no window: which value table
// each body uses for each setting, which sections a property change
// refreshes, what an exposure mode allows, the status texts built from the
// custom functions, and how a camera's description becomes choice items.
// The panel's window code calls these; unit tests reach them directly.

#include "mainwindow/ValueTables.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CCamera;
struct tagEdsPropertyDesc;

// A value table passed with its row count.
struct ValueTable
{
    const ValuePairs* rows;
    int count;
};

template <int N>
constexpr ValueTable Table(const ValuePairs (&rows)[N])
{
    return ValueTable{rows, N};
}

// One item of a panel choice: its label and the value it stands for.
struct ChoiceItem
{
    wxString label;
    uint32_t value;
};

// Values with a meaning of their own in the panel.
constexpr uint32_t kTvBulb = 0x0C;
constexpr uint32_t kManualFocus = 3;          // AF mode: the lens is set to MF
constexpr uint32_t kRemoteManualFocus = 0x200; // no camera value; never sent
constexpr uint32_t kKelvinWhiteBalance = 9;

// The packed size/quality value carried by the size/quality choice.
constexpr uint32_t SizeQualityCode(uint32_t quality, uint32_t size)
{
    return (size << 16) | quality;
}

// ---- Refresh sections, in the order they run ----
enum class PanelSection
{
    CustomFunctions,
    ExposureMode,
    Tv,
    Av,
    Iso,
    ExposureCompensation,
    FlashCompensation,
    WhiteBalance,
    ColorTemperature,
    MeteringMode,
    DriveMode,
    AfMode,
    PictureStyle,
    SizeQuality,
};

// 0 and 0xFFFF (every property) refresh every section.
bool SectionRuns(PanelSection section, int propertyId);

// ---- Exposure mode ----
enum class BulbRule
{
    Off,          // not bulb
    WhenTvIsBulb, // bulb when the shutter speed reads bulb
    On,
};

struct ExposureModeRule
{
    const char* modeName;  // untranslated
    bool creativeZone;
    bool tvEnabled;
    bool avEnabled;
    bool compensationEnabled;
    BulbRule bulb;
};

ExposureModeRule RuleForExposureMode(uint32_t mode);

// ---- Tables per body ----
ValueTable SizeQualityTable(const CCamera& camera);
ValueTable WhiteBalanceTable(const CCamera& camera);

// described: only the values the camera's description offers are listed.
struct TableChoice
{
    ValueTable table;
    bool described;
};

TableChoice DriveModeTable(const CCamera& camera);
// The AF list outside live view.
TableChoice AfModeTable(const CCamera& camera);
bool HasPictureStyle(const CCamera& camera);
// Live view on these bodies switches the AF choice to the live-view AF list.
bool UsesLiveViewAfList(const CCamera& camera, bool liveViewShown);

// ---- Custom-function status lines ----
struct ButtonAssignment
{
    wxString shutter;  // status label 1
    wxString aeLock;   // status label 2
};

// From the camera's custom-function table (ReadCustomSettings first).
ButtonAssignment ButtonAssignmentLabels(CCamera& camera);
// Empty when the label is to be hidden.
wxString MirrorLockupLabel(CCamera& camera, bool mirrorLockupOn);
// Steps per stop of Tv/Av and of compensation; left alone for values the
// rule does not know.
void ApplyExposureIncrements(CCamera& camera, int& tvAvStepsPerStop, int& compStepsPerStop);

// ---- Items ----
// The translated label of the first row carrying value, or "" when none.
wxString LabelFor(uint32_t value, ValueTable table);
// Every row of the table, in table order.
std::vector<ChoiceItem> ItemsForTable(ValueTable table);
// The rows for the values the camera describes, in the camera's order;
// described values the table lacks are not offered.
std::vector<ChoiceItem> ItemsForDescription(ValueTable table, const tagEdsPropertyDesc& desc);
// One item per described value, labelled with the number.
std::vector<ChoiceItem> ColorTemperatureItems(const tagEdsPropertyDesc& desc);
// The described values; a count outside 0..128 is held to that range, so a
// bogus count cannot reach past the record.
std::vector<uint32_t> DescribedValues(const tagEdsPropertyDesc& desc);
// The choice's values already are the described ones, value for value (and
// there is at least one): a refill would change nothing.
bool ItemsMatchDescription(const std::vector<uint32_t>& itemValues, const tagEdsPropertyDesc& desc);
// A choice showing this label has nothing to offer.
bool IsNotAvailableLabel(const wxString& label);

// ---- Camera screen ----
// The live-view output with the camera's own screen switched over and the
// computer's output left as it was.
uint32_t ToggledCameraScreen(uint32_t outputDevice);
