// varlen-test: sanitize
// The settings panel's rules without a window: sections per property id,
// tables per body, exposure modes, the custom-function status texts and the
// handling of the camera's descriptions.
#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "camera/ModelIdentification.h"
#include "mainwindow/SettingsPanelRules.h"
#include "sdk/CameraSdk.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the panel's free rule functions with hand-built input and compares their results with
// tables of expected values. A camera comes from Body, which constructs it with two null pointers,
// stores the product name and then runs IdentifyBody, so the model-dependent rules see the same
// identification result as for a connected body. Tests that need a custom-function setting write
// it into m_customFunctions after that and before calling the rule. Description fakes the record
// in which a camera lists its allowed values, and Labels reduces the resulting items to plain
// strings for comparison. Cameras are built anew for each table row, so no setting leaks from one
// row into the next.
std::unique_ptr<CCamera> Body(const char* productName)
{
    auto camera = std::make_unique<CCamera>(nullptr, nullptr);
    camera->m_productName = productName;
    IdentifyBody(productName, *camera);
    return camera;
}

// Marks "no count given". It has to be a value that no test passes as a claimed count, and small
// negative numbers are taken: -3 is used as a real claim further down.
constexpr int32_t kCountOfValues = INT32_MIN;

// The values, with the count the camera claims (by default their number).
EdsPropertyDesc Description(const std::vector<int32_t>& values, int32_t count = kCountOfValues)
{
    EdsPropertyDesc desc;
    // Zeroes the whole record first, so slots beyond the supplied values read as 0 instead of
    // being indeterminate.
    std::memset(&desc, 0, sizeof desc);
    // The claimed count is stored as given, even when it disagrees with the number of values.
    // Three values with a count of 2 leave the third in the record but outside the claim.
    desc.numElements = count == kCountOfValues ? int32_t(values.size()) : count;
    // Bounded by the 128 slots and by the supplied values, never by the claimed count, so a claim
    // of 500 does not make this helper write past the array.
    for (size_t i = 0; i < values.size() && i < 128; ++i)
        desc.propDesc[i] = values[i];
    return desc;
}

// Keeps the order of the items, so comparing the result with a literal list checks the sequence as
// well as the texts.
std::vector<std::string> Labels(const std::vector<ChoiceItem>& items)
{
    std::vector<std::string> labels;
    for (const ChoiceItem& item : items)
        labels.push_back(item.label.ToStdString());
    return labels;
}

}  // namespace

// ---- Which sections a property change refreshes ----

TEST(SettingsPanelSections, PropertyIdsRefreshTheirSections)
{
    using S = PanelSection;
    // One changed property and the full set of sections that must react to it. A section missing
    // from runs is expected to stay untouched.
    struct Case
    {
        int property;
        std::vector<S> runs;
    };
    // Serves twice: as the expected set for 0 and 0xFFFF, and as the range of the inner loop
    // below. A new PanelSection value has to be added here, or no property is checked against it.
    const std::vector<S> all = {S::CustomFunctions, S::ExposureMode, S::Tv, S::Av, S::Iso,
                                S::ExposureCompensation, S::FlashCompensation, S::WhiteBalance,
                                S::ColorTemperature, S::MeteringMode, S::DriveMode, S::AfMode,
                                S::PictureStyle, S::SizeQuality};
    // 0 and 0xFFFF act as "everything changed". The other ids name one section, apart from 0x400
    // with its four and 0x10D with none.
    const Case cases[] = {
        {0, all},
        {0xFFFF, all},
        {0x009, {S::CustomFunctions}},
        // A mode change also refreshes the lists that depend on the mode.
        {0x400, {S::ExposureMode, S::WhiteBalance, S::MeteringMode, S::DriveMode}},
        {0x406, {S::Tv}},
        {0x405, {S::Av}},
        {0x402, {S::Iso}},
        {0x407, {S::ExposureCompensation}},
        {0x408, {S::FlashCompensation}},
        {0x106, {S::WhiteBalance}},
        {0x107, {S::ColorTemperature}},
        {0x403, {S::MeteringMode}},
        {0x401, {S::DriveMode}},
        {0x404, {S::AfMode}},
        {0x114, {S::PictureStyle}},
        {0x100, {S::SizeQuality}},
        {0x10D, {}},  // colour space: only the layout
    };
    // Tests the full cross product, 17 properties by 14 sections, so a section that refreshes
    // needlessly fails just as one that is forgotten does.
    for (const Case& c : cases)
        for (S section : all)
        {
            // With an empty runs list the search ends at once and false is expected for all
            // sections, which is how the 0x10D row works.
            const bool expected = std::find(c.runs.begin(), c.runs.end(), section) != c.runs.end();
            EXPECT_EQ(SectionRuns(section, c.property), expected)
                << "property 0x" << std::hex << c.property << " section " << std::dec << int(section);
        }
}

// ---- Exposure modes ----

TEST(SettingsPanelExposureMode, EachModeNamesItselfAndEnablesItsControls)
{
    // The mode code and the complete rule expected for it: name, four enable flags and the bulb
    // behaviour.
    struct Case
    {
        // Unsigned and 32 bits wide, so the all-ones code 0xFFFFFFFF can be passed as it stands;
        // it must come out as "Unknown".
        uint32_t mode;
        const char* name;
        bool creative, tv, av, comp;
        // Three states are needed because Tv and Manual reach bulb through the chosen shutter
        // value, while mode 4 is bulb whatever that value is.
        BulbRule bulb;
    };
    // Manual is the one mode here with both Tv and Av enabled, and it has compensation off. Codes
    // without a name, such as 7, fall back to "Unknown" with all controls off, the same flags as
    // the automatic modes.
    const Case cases[] = {
        {0, "Program", true, false, false, true, BulbRule::Off},
        {1, "Tv", true, true, false, true, BulbRule::WhenTvIsBulb},
        {2, "Av", true, false, true, true, BulbRule::Off},
        {3, "Manual", true, true, true, false, BulbRule::WhenTvIsBulb},
        {4, "Bulb", true, false, false, false, BulbRule::On},
        {5, "A-DEP", true, false, false, true, BulbRule::Off},
        {6, "DEP", true, false, false, true, BulbRule::Off},
        {9, "Auto", false, false, false, false, BulbRule::Off},
        {13, "Landscape", false, false, false, false, BulbRule::Off},
        {19, "Creative Auto", false, false, false, false, BulbRule::Off},
        {7, "Unknown", false, false, false, false, BulbRule::Off},
        {0xFFFFFFFF, "Unknown", false, false, false, false, BulbRule::Off},
    };
    for (const Case& c : cases)
    {
        const ExposureModeRule rule = RuleForExposureMode(c.mode);
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses. The
        // message shows the code instead of the name, since "Unknown" stands for more than one
        // row.
        EXPECT_STREQ(rule.modeName, c.name) << c.mode;
        EXPECT_EQ(rule.creativeZone, c.creative) << c.name;
        EXPECT_EQ(rule.tvEnabled, c.tv) << c.name;
        EXPECT_EQ(rule.avEnabled, c.av) << c.name;
        EXPECT_EQ(rule.compensationEnabled, c.comp) << c.name;
        EXPECT_EQ(rule.bulb, c.bulb) << c.name;
    }
}

// ---- Tables per body ----

TEST(SettingsPanelTables, EachBodyGetsItsLists)
{
    // The tables are held as pointers to their first rows, because the test asks which table was
    // picked, not what it contains.
    struct Case
    {
        const char* product;
        const ValuePairs* sizeQuality;
        const ValuePairs* whiteBalance;
        const ValuePairs* drive;
        // Checked apart from the rows because a rule returns both. In this table the flag is true
        // exactly where the drive list is Eos450D_Drive_Mode.
        bool driveDescribed;
        const ValuePairs* af;
        // False just for the 40D, which is also the one body here with Eos40D_AF_Mode.
        bool afDescribed;
        bool pictureStyle;
    };
    // Table names do not tell which bodies use them: Eos300D_White_Balance goes to the 400D and
    // the 350D, while the 300D itself gets Eos10D_White_Balance. The REBEL XSi row checks that a
    // regional product name leads to the 450D's lists.
    const Case cases[] = {
        // The 5D Mark II also carries the 5D flag: the 5D's drive list.
        {"Canon EOS 5D Mark II", Eos50D_Size_Quality, Eos10D_White_Balance, Eos10D_Drive_Mode, false, Eos10D_AF_Mode, true, true},
        {"Canon EOS 5D", Eos20D_Size_Quality, Eos10D_White_Balance, Eos10D_Drive_Mode, false, Eos10D_AF_Mode, true, true},
        {"Canon EOS 7D", Eos7D_Size_Quality, Eos10D_White_Balance, Eos1D2_Drive_Mode, false, Eos10D_AF_Mode, true, true},
        {"Canon EOS 50D", Eos50D_Size_Quality, Eos10D_White_Balance, Eos1D2_Drive_Mode, false, Eos10D_AF_Mode, true, true},
        {"Canon EOS 40D", Eos40D_Size_Quality, Eos10D_White_Balance, Eos1D2_Drive_Mode, false, Eos40D_AF_Mode, false, true},
        {"Canon EOS 30D", Eos20D_Size_Quality, Eos10D_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, true},
        {"Canon EOS 20D", Eos20D_Size_Quality, Eos10D_White_Balance, Eos10D_Drive_Mode, false, Eos10D_AF_Mode, true, false},
        {"Canon EOS 10D", Eos20D_Size_Quality, Eos10D_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, false},
        {"Canon EOS DIGITAL REBEL XSi", Eos450D_Size_Quality, Eos10D_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, true},
        {"Canon EOS 1000D", Eos450D_Size_Quality, Eos10D_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, true},
        {"Canon EOS 500D", Eos20D_Size_Quality, Eos10D_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, true},
        {"Canon EOS 400D DIGITAL", Eos20D_Size_Quality, Eos300D_White_Balance, Eos10D_Drive_Mode, false, Eos10D_AF_Mode, true, true},
        {"Canon EOS 350D DIGITAL", Eos20D_Size_Quality, Eos300D_White_Balance, Eos10D_Drive_Mode, false, Eos10D_AF_Mode, true, false},
        {"Canon EOS 300D DIGITAL", Eos20D_Size_Quality, Eos10D_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, false},
        {"Canon EOS-1D Mark II", Eos1D2_Size_Quality, Eos10D_White_Balance, Eos1D2_Drive_Mode, false, Eos10D_AF_Mode, true, false},
        {"Canon EOS-1D Mark II N", Eos1D2_Size_Quality, Eos10D_White_Balance, Eos1D2_Drive_Mode, false, Eos10D_AF_Mode, true, false},
        {"Canon EOS-1D Mark III", Eos1D3_Size_Quality, Eos1D3_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, true},
        {"Canon EOS-1Ds Mark III", Eos1D3_Size_Quality, Eos1D3_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, true},
        {"Canon EOS-1D Mark IV", Eos1D4_Size_Quality, Eos1D3_White_Balance, Eos450D_Drive_Mode, true, Eos10D_AF_Mode, true, true},
    };
    for (const Case& c : cases)
    {
        auto camera = Body(c.product);
        // An address comparison: a copy of the right table with identical rows would still fail.
        EXPECT_EQ(SizeQualityTable(*camera).rows, c.sizeQuality) << c.product;
        EXPECT_EQ(WhiteBalanceTable(*camera).rows, c.whiteBalance) << c.product;
        EXPECT_EQ(DriveModeTable(*camera).table.rows, c.drive) << c.product;
        EXPECT_EQ(DriveModeTable(*camera).described, c.driveDescribed) << c.product;
        EXPECT_EQ(AfModeTable(*camera).table.rows, c.af) << c.product;
        EXPECT_EQ(AfModeTable(*camera).described, c.afDescribed) << c.product;
        EXPECT_EQ(HasPictureStyle(*camera), c.pictureStyle) << c.product;
    }
}

// A table's row pointer carries no length, so the count beside it is what bounds a walk over the
// rows. Adding or removing a row in one of these tables means changing the number here too.
TEST(SettingsPanelTables, TableCountsTravelWithTheirRows)
{
    auto camera = Body("Canon EOS 7D");
    EXPECT_EQ(SizeQualityTable(*camera).count, 27);
    EXPECT_EQ(DriveModeTable(*camera).table.count, 5);
    // The temporary camera lives until the end of the full expression, so dereferencing it inside
    // the call is valid. The returned table must not be expected to keep the camera alive.
    EXPECT_EQ(WhiteBalanceTable(*Body("Canon EOS-1D Mark III")).count, 13);
    EXPECT_EQ(WhiteBalanceTable(*Body("Canon EOS 400D DIGITAL")).count, 8);
}

// Two conditions have to hold together: live view is on and the body is a newer one. The 40D fails
// the second even with live view on, and the 7D fails the first when it is off.
TEST(SettingsPanelTables, LiveViewAfListOnlyOnNewerBodiesInLiveView)
{
    EXPECT_TRUE(UsesLiveViewAfList(*Body("Canon EOS 7D"), true));
    EXPECT_FALSE(UsesLiveViewAfList(*Body("Canon EOS 7D"), false));
    EXPECT_FALSE(UsesLiveViewAfList(*Body("Canon EOS 40D"), true));
    EXPECT_TRUE(UsesLiveViewAfList(*Body("Canon EOS 5D Mark II"), true));
}

// ---- Custom-function status lines ----

TEST(SettingsPanelStatusLines, ButtonAssignmentFollowsTheBodysCustomFunction)
{
    // One custom-function entry, the value put into it, and the two label texts that must follow.
    struct Case
    {
        const char* product;
        // Indexes into m_customFunctions: first the row, then the entry. They say where the test
        // writes, which is not necessarily where the body reads.
        int row, entry;
        uint16_t value;
        const char* shutter;
        const char* aeLock;
    };
    // The same number means different things per group: 3 gives "AF, no AE lock" on the 20D but
    // "AF lock, no AE lock" on the 1D Mark II. A value past the known ones, such as 5 on the 40D
    // or 4 on the 20D, empties both labels. The second 500D row writes 2 into row 0, which that
    // body ignores, so the text for 0 appears; the 450D row shows that body reading row 0.
    const Case cases[] = {
        {"Canon EOS 5D Mark II", 4, 1, 0, "Shutter: Metering + AF start", "AF-ON button: N/A"},
        {"Canon EOS 5D Mark II", 4, 1, 3, "Shutter: AE lock", "AF-ON button: Metering + AF start"},
        {"Canon EOS 50D", 4, 1, 4, "Shutter: Metering + AF start", "AF-ON button: disable"},
        {"Canon EOS-1D Mark III", 4, 1, 2, "Shutter: Metering start", "AF-ON button: Metering + AF start"},
        {"Canon EOS 40D", 4, 1, 5, "", ""},
        {"Canon EOS 20D", 0, 4, 0, "Shutter release: AF", "AE lock button: AE lock"},
        {"Canon EOS 20D", 0, 4, 1, "Shutter release: AE lock", "AE lock button: AF"},
        {"Canon EOS 20D", 0, 4, 3, "Shutter release: AE", "AE lock button: AF, no AE lock"},
        {"Canon EOS 20D", 0, 4, 4, "", ""},
        {"Canon EOS-1D Mark II", 0, 4, 3, "Shutter release: AE", "AE lock button: AF lock, no AE lock"},
        {"Canon EOS-1Ds", 0, 4, 3, "Shutter release: AE", "AE lock button: AF lock, no AE lock"},
        // The small live-view bodies keep it in block 1's row 4 entry 1.
        {"Canon EOS 500D", 4, 1, 2, "Shutter release: AF", "AE lock button: AF lock, no AE lock"},
        {"Canon EOS 500D", 0, 4, 2, "Shutter release: AF", "AE lock button: AE lock"},
        {"Canon EOS 450D", 0, 4, 1, "Shutter release: AE lock", "AE lock button: AF"},
        {"Canon EOS 300D DIGITAL", 0, 4, 1, "", ""},
    };
    for (const Case& c : cases)
    {
        auto camera = Body(c.product);
        // Written after identification. The remaining entries keep the values of a new camera, and
        // the rows that write to an ignored entry depend on those being 0.
        camera->m_customFunctions[c.row][c.entry] = c.value;
        const ButtonAssignment labels = ButtonAssignmentLabels(*camera);
        EXPECT_EQ(labels.shutter, c.shutter) << c.product << " value " << c.value;
        EXPECT_EQ(labels.aeLock, c.aeLock) << c.product << " value " << c.value;
    }
}

// The 7D takes its labels from two text members instead of a custom-function number. The rule adds
// the "Shutter: " and "AF-ON button: " prefixes, so the members hold the bare function names.
TEST(SettingsPanelStatusLines, SevenDShowsItsButtonTexts)
{
    auto camera = Body("Canon EOS 7D");
    camera->m_buttonFunction1 = "Metering start";
    camera->m_buttonFunction2 = "FE lock";
    const ButtonAssignment labels = ButtonAssignmentLabels(*camera);
    EXPECT_EQ(labels.shutter, "Shutter: Metering start");
    EXPECT_EQ(labels.aeLock, "AF-ON button: FE lock");
}

// Whether lock-up is on arrives as an argument, and the custom function merely refines the
// wording. Off therefore gives an empty label even when the entry holds 2.
TEST(SettingsPanelStatusLines, MirrorLockupLabel)
{
    struct Case
    {
        const char* product;
        bool on;
        uint16_t cfn3_15;
        const char* label;
    };
    // The 20D row has the entry at 0 and still reads ENABLED, so the entry does not matter there.
    // On the 1D Mark IV, 2 selects the longer text, and on the 1Ds Mark III the unknown value 3
    // yields an empty label although lock-up is on.
    const Case cases[] = {
        {"Canon EOS 20D", false, 0, ""},
        {"Canon EOS 20D", true, 0, "Mirror lockup: ENABLED"},
        {"Canon EOS 5D Mark II", true, 1, "Mirror lockup: ENABLED"},
        {"Canon EOS-1D Mark III", true, 1, "Mirror lockup: ENABLED"},
        {"Canon EOS-1D Mark IV", true, 2, "Mirror lockup: Enable, down w. SET"},
        {"Canon EOS-1Ds Mark III", true, 3, ""},
        {"Canon EOS-1D Mark III", false, 2, ""},
    };
    for (const Case& c : cases)
    {
        auto camera = Body(c.product);
        camera->m_customFunctions[3][15] = c.cfn3_15;
        EXPECT_EQ(MirrorLockupLabel(*camera, c.on), c.label) << c.product << " " << c.cfn3_15;
    }
}

// Sets one entry to 1 and watches whether MLU reacts. The rows with reads false catch a body that
// looks in another body's place, for instance the 350D reading entry 12 instead of entry 7.
TEST(SettingsPanelStatusLines, MirrorLockupIsReadWhereEachBodyKeepsIt)
{
    struct Case
    {
        const char* product;
        int row, entry;
        bool reads;  // the body's own entry
    };
    const Case cases[] = {
        {"Canon EOS 400D DIGITAL", 0, 7, true},
        {"Canon EOS 350D DIGITAL", 0, 7, true},
        {"Canon EOS 350D DIGITAL", 0, 12, false},
        {"Canon EOS 5D Mark II", 3, 15, true},
        {"Canon EOS 450D", 3, 15, true},
        {"Canon EOS 450D", 0, 12, false},
        {"Canon EOS 20D", 0, 12, true},
        {"Canon EOS-1D Mark II", 0, 12, true},
        {"Canon EOS 300D DIGITAL", 0, 12, false},
    };
    for (const Case& c : cases)
    {
        auto camera = Body(c.product);
        // Establishes that lock-up starts off. Without this, a body that reported it permanently
        // would pass the rows that expect true.
        EXPECT_FALSE(camera->MLU()) << c.product;
        camera->m_customFunctions[c.row][c.entry] = 1;
        EXPECT_EQ(camera->MLU(), c.reads) << c.product << " (" << c.row << ", " << c.entry << ")";
    }
}

// The rule writes its results through two reference arguments, one increment for Tv and Av
// together and one for compensation.
TEST(SettingsPanelStatusLines, ExposureIncrements)
{
    struct Case
    {
        const char* product;
        // Both candidate entries are set in every row, so a body that reads the wrong one gives a
        // visible difference.
        uint16_t cfn0_6, cfn1_1;
        int tvAv, comp;
    };
    // On the 20D, 0 gives 3 and both 1 and 2 give 2. On the 1D Mark II, 1 gives a Tv/Av increment
    // of 1 while compensation stays at 3, so the two results can differ. The first 1D Mark III row
    // holds 2 in the old place and 1 in the new one; the result 1 and 3 proves that the new one is
    // used.
    const Case cases[] = {
        {"Canon EOS 20D", 0, 0, 3, 3},
        {"Canon EOS 20D", 1, 0, 2, 2},
        {"Canon EOS 20D", 2, 0, 2, 2},
        {"Canon EOS 20D", 7, 0, 9, 9},  // unknown value: left as it was
        {"Canon EOS-1D Mark II", 1, 0, 1, 3},
        // The 1D Mark III reads block 1, entry 1.
        {"Canon EOS-1D Mark III", 2, 1, 1, 3},
        {"Canon EOS-1D Mark III", 0, 0, 3, 3},
        // Live-view bodies: row 0 is never filled; block 1 entry 1 halves.
        {"Canon EOS 5D Mark II", 0, 0, 3, 3},
        {"Canon EOS 5D Mark II", 0, 1, 2, 2},
        {"Canon EOS 40D", 0, 2, 2, 2},
    };
    for (const Case& c : cases)
    {
        auto camera = Body(c.product);
        camera->m_customFunctions[0][6] = c.cfn0_6;
        camera->m_customFunctions[1][1] = c.cfn1_1;
        // 9 is a value that no known setting produces. If it is still there after the call, the
        // rule left the variable alone, which is what the row with setting 7 expects.
        int tvAv = 9;
        int comp = 9;
        ApplyExposureIncrements(*camera, tvAv, comp);
        EXPECT_EQ(tvAv, c.tvAv) << c.product << " " << c.cfn0_6 << "/" << c.cfn1_1;
        EXPECT_EQ(comp, c.comp) << c.product << " " << c.cfn0_6 << "/" << c.cfn1_1;
    }
}

// ---- Descriptions and items ----

TEST(SettingsPanelItems, DescribedValuesInTheCamerasOrderWithoutUnknownOnes)
{
    const EdsPropertyDesc desc = Description({0x58, 0x48, 0x4A, 0x50});  // 0x4A: no row
    const std::vector<ChoiceItem> items = ItemsForDescription(Table(Eos40D_ISO), desc);
    // The order is that of the description, not of the table: 0x58, 0x48 and 0x50 become 400, 100
    // and 200. The unknown 0x4A is dropped, so four described values leave three items.
    EXPECT_EQ(Labels(items), (std::vector<std::string>{"400", "100", "200"}));
    // The item keeps the camera's code next to its label, so a selection can be turned back into a
    // value without searching by text.
    EXPECT_EQ(items[0].value, 0x58u);
}

TEST(SettingsPanelItems, FirstRowWinsForSharedCodes)
{
    // 0x38 is "8.0" in the third-stop block and "8" in the half-stop block.
    EXPECT_EQ(LabelFor(0x38, Table(Eos30D_Av)), "8.0");
    EXPECT_EQ(LabelFor(0xFD, Table(Eos30D_compensation)), "-1/3");
    // 0xFF has a row of its own whose label is "N/A". That differs from a code without a row,
    // which gives an empty string on the next line.
    EXPECT_EQ(LabelFor(0xFF, Table(Eos30D_compensation)), "N/A");
    EXPECT_EQ(LabelFor(0x12345, Table(Eos30D_compensation)), "");
    EXPECT_EQ(Labels(ItemsForDescription(Table(Eos30D_Tv), Description({0x0C, 0x10, 0x68}))),
              (std::vector<std::string>{"bulb", "30\"", "1/60"}));
}

// The count comes from the camera and is limited to the range 0 to 128 before it bounds any read
// of the value array.
TEST(SettingsPanelItems, DescriptionCountIsHeldToTheRecord)
{
    std::vector<int32_t> many(128, 0x48);
    EXPECT_EQ(DescribedValues(Description(many, 500)).size(), 128u);
    EXPECT_EQ(DescribedValues(Description(many, -3)).size(), 0u);
    EXPECT_EQ(DescribedValues(Description({1, 2, 3}, 2)), (std::vector<uint32_t>{1, 2}));
    // All 128 values are the same code and all of them become items, so repeated values are not
    // merged. The count is limited on this path too, not just in DescribedValues.
    EXPECT_EQ(ItemsForDescription(Table(Eos40D_ISO), Description(many, 1000)).size(), 128u);
    EXPECT_EQ(ColorTemperatureItems(Description(many, 129)).size(), 128u);
}

// A list is kept only if length, values and order all agree with the description. The second check
// has the right values in another order, the third is one short and the fourth is one too long.
TEST(SettingsPanelItems, MatchingItemsAreKept)
{
    const EdsPropertyDesc desc = Description({0x48, 0x50, 0x58});
    EXPECT_TRUE(ItemsMatchDescription({0x48, 0x50, 0x58}, desc));
    EXPECT_FALSE(ItemsMatchDescription({0x48, 0x58, 0x50}, desc));
    EXPECT_FALSE(ItemsMatchDescription({0x48, 0x50}, desc));
    EXPECT_FALSE(ItemsMatchDescription({0x48, 0x50, 0x58, 0x60}, desc));
    // An empty list is always refilled (to its stand-in item).
    EXPECT_FALSE(ItemsMatchDescription({}, Description({})));
}

TEST(SettingsPanelItems, ColourTemperaturesAreLabelledWithTheirNumber)
{
    // These values need no table: the number is both the item's value and, written in decimal, its
    // label.
    const std::vector<ChoiceItem> items = ColorTemperatureItems(Description({2500, 5200, 10000}));
    EXPECT_EQ(Labels(items), (std::vector<std::string>{"2500", "5200", "10000"}));
    EXPECT_EQ(items[1].value, 5200u);
}

TEST(SettingsPanelItems, NotAvailableLabel)
{
    EXPECT_TRUE(IsNotAvailableLabel("N/A"));
    // "None" is an ordinary choice and must not be taken for the "N/A" marker, and neither must an
    // empty label.
    EXPECT_FALSE(IsNotAvailableLabel("None"));
    EXPECT_FALSE(IsNotAvailableLabel(""));
}

// The first argument fills the lower 16 bits and the second is shifted above them: 0x100 shifted
// left by 16 is 0x1000000, and with 0x304 added it becomes 0x1000304.
TEST(SettingsPanelItems, SizeQualityCodePacksSizeAboveQuality)
{
    EXPECT_EQ(SizeQualityCode(0x304, 0x100), 0x1000304u);
    EXPECT_EQ(SizeQualityCode(0x4, 0x2), 0x20004u);
    EXPECT_EQ(SizeQualityCode(0x3, 0), 0x3u);
}

// ---- Camera screen ----

TEST(SettingsPanelCameraScreen, OnlyTheCameraScreenBitFlips)
{
    // Bit 0 is inverted and the other bits are carried over. With bit 1 set, 2 becomes 3 and 3
    // becomes 2, so a plain switch between 0 and 1 would fail.
    EXPECT_EQ(ToggledCameraScreen(0), 1u);
    EXPECT_EQ(ToggledCameraScreen(1), 0u);
    EXPECT_EQ(ToggledCameraScreen(2), 3u);
    EXPECT_EQ(ToggledCameraScreen(3), 2u);
}
