// varlen-test: sanitize
// Auto-bracket plans without a window: the step per interval code, the
// choice items each shot selects by exposure mode, the ends of the lists,
// the shot counts, and what each picture's arrival does to the series.
#include <gtest/gtest.h>

#include "mainwindow/AutoBracketPlan.h"

#include <string>
#include <vector>

namespace {

// Leaves room for row 0, the 15 shots a series can have, and empty rows after them that the tests
// check.
constexpr int kRows = 50;

enum class Stepped
{
    Tv,
    Av,
    Comp,
};

// The length of shots is also the expected length of the series once the count is limited: rows 1
// to shots.size() are compared with it, and the rows beyond must be -1.
struct PlanCase
{
    const char* name;
    AutoBracketInputs inputs;
    Stepped stepped;
    std::vector<int> shots;  // the stepped index of rows 1..N, -1 where none
};

// Steps the compensation, since manualMode stays unset. The selection is item 2, away from the
// middle, so a plan centred on it would show: 13 items, 3 shots and a step of 1 must give 5, 6, 7
// and not 1, 2, 3.
AutoBracketInputs Program(int compCount, int numShots, int code, int stepsPerStop = 3)
{
    AutoBracketInputs in;
    in.numShots = numShots;
    in.intervalCode = code;
    in.compStepsPerStop = stepsPerStop;
    in.comp = {compCount, compCount > 2 ? 2 : -1};
    in.tv = {30, 12};
    in.av = {20, 5};
    return in;
}

// Steps Tv around the given selection. Av and compensation get selections of their own, which must
// appear in row 0 but not in the shots.
AutoBracketInputs ManualTv(int tvCount, int selection, int numShots, int code, int stepsPerStop = 3)
{
    AutoBracketInputs in;
    in.manualMode = true;
    in.usingTv = true;
    in.numShots = numShots;
    in.intervalCode = code;
    in.tvAvStepsPerStop = stepsPerStop;
    in.tv = {tvCount, selection};
    in.av = {20, 5};
    in.comp = {13, 6};
    return in;
}

AutoBracketInputs ManualAv(int avCount, int selection, int numShots, int code)
{
    AutoBracketInputs in = ManualTv(30, 12, numShots, code);
    in.usingTv = false;
    in.av = {avCount, selection};
    return in;
}

template <typename Change>
AutoBracketInputs With(AutoBracketInputs in, Change change)
{
    change(in);
    return in;
}

int SteppedIndex(const AutoBracketStep& row, Stepped stepped)
{
    switch (stepped)
    {
    case Stepped::Tv:
        return row.tvIndex;
    case Stepped::Av:
        return row.avIndex;
    case Stepped::Comp:
        return row.compIndex;
    }
    // Neither an index nor -1, so an unhandled value fails the comparisons.
    return -2;
}

std::vector<int> Range(int first, int step, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + i * step);
    return values;
}

// The centre is the selection for Tv and Av, and item count / 2 for compensation. The first shot
// lies numShots / 2 steps below it: 10 - 1 * 2 = 8 for the half stops. If that falls below the
// list or on bulb, the series starts at the centre instead: selection 1 with 5 shots of 3 items
// would start at -5, so it runs 1, 4, 7, 10, 13. Items past the end become -1, as 32 does in a
// list of 30, and so does the last aperture.
const PlanCase kPlanCases[] = {
    // The worked examples.
    {"Av mode, 13 compensation items, 2/3 stop", Program(13, 5, 2), Stepped::Comp, {2, 4, 6, 8, 10}},
    {"manual Tv, half stops, one stop", ManualTv(30, 10, 3, 3, 2), Stepped::Tv, {8, 10, 12}},
    {"manual Tv near the end of a list with Auto",
     With(ManualTv(40, 37, 5, 3), [](AutoBracketInputs& in) { in.tvHasAuto = true; }), Stepped::Tv,
     {31, 34, 37, -1, -1}},
    {"manual Tv, bulb as item 0", With(ManualTv(30, 3, 3, 3), [](AutoBracketInputs& in) { in.tvFirstIsBulb = true; }),
     Stepped::Tv, {3, 6, 9}},
    {"Program, 19 compensation items, centred on the middle", Program(19, 3, 3), Stepped::Comp, {6, 9, 12}},
    // The ends of the lists.
    {"manual Av never selects the last aperture", ManualAv(10, 8, 3, 1), Stepped::Av, {7, 8, -1}},
    {"manual Av with one aperture", ManualAv(1, 0, 3, 1), Stepped::Av, {-1, -1, -1}},
    {"manual Tv low in the list shifts upwards", ManualTv(30, 1, 5, 3), Stepped::Tv, {1, 4, 7, 10, 13}},
    {"manual Tv at the top of the list", ManualTv(30, 29, 3, 3), Stepped::Tv, {26, 29, -1}},
    {"manual Tv, only Auto", With(ManualTv(1, 0, 3, 3), [](AutoBracketInputs& in) { in.tvHasAuto = true; }),
     Stepped::Tv, {-1, -1, -1}},
    {"manual Tv, bulb rule past the list", With(ManualTv(3, 0, 3, 3), [](AutoBracketInputs& in) { in.tvFirstIsBulb = true; }),
     Stepped::Tv, {-1, -1, -1}},
    {"manual Tv without a selection leaves the first shot", ManualTv(30, -1, 3, 3), Stepped::Tv, {-1, 2, 5}},
    {"compensation step wider than half the list", Program(13, 5, 12), Stepped::Comp, {6, -1, -1, -1, -1}},
    {"empty compensation list", Program(0, 3, 3), Stepped::Comp, {-1, -1, -1}},
    // Shot counts.
    {"15 shots", Program(37, 15, 1), Stepped::Comp, Range(11, 1, 15)},
    {"no count below 3", Program(13, 0, 1), Stepped::Comp, {5, 6, 7}},
    {"negative count", Program(13, -7, 1), Stepped::Comp, {5, 6, 7}},
    {"no count above 15", Program(50, 100, 1), Stepped::Comp, Range(18, 1, 15)},
    {"even count", Program(13, 4, 3), Stepped::Comp, {0, 3, 6, 9}},
    // Interval codes and increments.
    {"half-stop compensation: 2/3 stop is one item", Program(13, 3, 2, 2), Stepped::Comp, {5, 6, 7}},
    {"whole-stop compensation: 4 stops", Program(13, 3, 12, 1), Stepped::Comp, {2, 6, 10}},
    {"code 0 steps one item", Program(13, 3, 0), Stepped::Comp, {5, 6, 7}},
    {"code 13 steps one item", Program(13, 3, 13), Stepped::Comp, {5, 6, 7}},
    {"unknown increment counts as thirds", Program(13, 3, 2, 7), Stepped::Comp, {4, 6, 8}},
};

}  // namespace

TEST(AutoBracketPlanTest, StepPerIntervalCodeAndIncrement)
{
    // Rows: code; columns: third, half and whole stops.
    const int steps[13][3] = {
        {1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {4, 3, 2}, {5, 3, 2}, {6, 4, 2},
        {7, 5, 3}, {8, 5, 3}, {9, 6, 3}, {10, 7, 4}, {11, 7, 4}, {12, 8, 4},
    };
    // A code counts thirds of a stop. Code 4 is 4 items in a list of thirds; in half stops it is
    // 2.67 items, rounded to the nearest, 3; in whole stops 1.33, rounded up to 2. The result is
    // at least 1, so code 0 still moves.
    for (int code = 0; code <= 12; ++code)
    {
        EXPECT_EQ(AutoBracketStepSize(code, 3), steps[code][0]) << code;
        EXPECT_EQ(AutoBracketStepSize(code, 2), steps[code][1]) << code;
        EXPECT_EQ(AutoBracketStepSize(code, 1), steps[code][2]) << code;
    }
    for (int code : {-1, 13, 100})
        EXPECT_EQ(AutoBracketStepSize(code, 3), 1) << code;
    // Increments other than 1, 2 and 3 count as thirds, so code 6 stays 6 items.
    for (int stepsPerStop : {0, -2, 4})
        EXPECT_EQ(AutoBracketStepSize(6, stepsPerStop), 6) << stepsPerStop;
}

TEST(AutoBracketPlanTest, ShotsSelectTheSteppedItemsOnly)
{
    for (const PlanCase& c : kPlanCases)
    {
        SCOPED_TRACE(c.name);
        std::vector<AutoBracketStep> rows(kRows);
        for (AutoBracketStep& row : rows)
            row = {7, 7, 7};  // left from an earlier series
        PlanAutoBracket(c.inputs, rows.data(), kRows);

        // Row 0 keeps what was selected before the series, even -1 for no selection.
        EXPECT_EQ(rows[0].tvIndex, c.inputs.tv.selection);
        EXPECT_EQ(rows[0].avIndex, c.inputs.av.selection);
        EXPECT_EQ(rows[0].compIndex, c.inputs.comp.selection);

        std::vector<int> shots;
        for (size_t row = 1; row <= c.shots.size(); ++row)
            shots.push_back(SteppedIndex(rows[row], c.stepped));
        EXPECT_EQ(shots, c.shots);

        const BracketChoice& stepped =
            c.stepped == Stepped::Tv ? c.inputs.tv : c.stepped == Stepped::Av ? c.inputs.av : c.inputs.comp;
        for (int row = 1; row < kRows; ++row)
        {
            const AutoBracketStep& step = rows[size_t(row)];
            // The two settings that are not stepped must both be -1, so the sum of the three is
            // the stepped index less 2: for Tv 8, 8 - 1 - 1 = 6.
            const int index = SteppedIndex(step, c.stepped);
            EXPECT_GE(index, -1) << row;
            EXPECT_LT(index, stepped.count) << row;
            // Only the stepped setting changes, and only in the series' rows.
            EXPECT_EQ(step.tvIndex + step.avIndex + step.compIndex, index - 2) << row;
            if (row > int(c.shots.size()))
            {
                EXPECT_EQ(index, -1) << row;
            }
        }
    }
}

// One plan is reused for three modes, so a -1 also shows that the earlier mode's index was
// cleared. With a step of 3, Tv goes from 12 to 9, Av from 5 to 2 and compensation from the middle
// item 6 to 3.
TEST(AutoBracketPlanTest, ManualModeStepsTheChosenSettingAndOtherModesTheCompensation)
{
    std::vector<AutoBracketStep> rows(kRows);
    AutoBracketInputs in = ManualTv(30, 12, 3, 3);
    PlanAutoBracket(in, rows.data(), kRows);
    EXPECT_EQ(rows[1].tvIndex, 9);
    EXPECT_EQ(rows[1].avIndex, -1);
    EXPECT_EQ(rows[1].compIndex, -1);

    in.usingTv = false;
    PlanAutoBracket(in, rows.data(), kRows);
    EXPECT_EQ(rows[1].tvIndex, -1);
    EXPECT_EQ(rows[1].avIndex, 2);

    // The compensation steps from the middle of the list, whatever is selected.
    in.manualMode = false;
    in.comp = {13, 0};
    PlanAutoBracket(in, rows.data(), kRows);
    EXPECT_EQ(rows[1].avIndex, -1);
    EXPECT_EQ(rows[1].compIndex, 3);
}

TEST(AutoBracketPlanTest, ShortPlansAreNeverOverrun)
{
    // A plan of fewer rows than shots asked for stops at its last row.
    std::vector<AutoBracketStep> rows(4, AutoBracketStep{7, 7, 7});
    // Three rows hold two shots, and the series is centred on those two: 25 - 1 = 24, then 25.
    // Centred on 15 shots it would have started at 18.
    PlanAutoBracket(Program(50, 15, 1), rows.data(), 3);
    EXPECT_EQ(rows[1].compIndex, 24);
    EXPECT_EQ(rows[2].compIndex, 25);
    EXPECT_EQ(rows[3].compIndex, 7);  // outside the plan: untouched

    // No plan or no rows must return without writing; the 2 in row 0 is the selection stored by
    // the first call.
    PlanAutoBracket(Program(50, 15, 1), nullptr, kRows);
    PlanAutoBracket(Program(50, 15, 1), rows.data(), 0);
    EXPECT_EQ(rows[0].compIndex, 2);
}

// Auto must match as a whole, in upper or lower case, so that "Auto ISO" is not taken for it. A
// bulb label may have more text after the word.
TEST(AutoBracketPlanTest, TvLabelsThatPlanningTreatsApart)
{
    EXPECT_TRUE(IsAutoTvLabel("AUTO", "Auto"));
    EXPECT_TRUE(IsAutoTvLabel("auto", "Auto"));
    EXPECT_FALSE(IsAutoTvLabel("Auto ISO", "Auto"));
    EXPECT_TRUE(IsBulbTvLabel("bulb"));
    EXPECT_TRUE(IsBulbTvLabel("Bulb (B)"));
    EXPECT_FALSE(IsBulbTvLabel("30\""));
}

// A shot may bring more than one file, and the last one is told by its text. The ending decides,
// in upper or lower case: a jpg in a folder name or before .tmp does not count, while a message
// that mentions the memory card does.
TEST(AutoBracketPlanTest, LastFileOfAShot)
{
    const wxString memoryCard = "memory card";
    EXPECT_TRUE(IsLastFileOfShot("/pics/IMG_0001.JPG", memoryCard));
    EXPECT_TRUE(IsLastFileOfShot("/pics/IMG_0001.jpg", memoryCard));
    EXPECT_TRUE(IsLastFileOfShot("Image stored on memory card", memoryCard));
    EXPECT_TRUE(IsLastFileOfShot("Image saved on camera's memory card", memoryCard));
    EXPECT_FALSE(IsLastFileOfShot("/pics/IMG_0001.CR2", memoryCard));
    EXPECT_FALSE(IsLastFileOfShot("/pics/jpg/IMG_0001.CR2", memoryCard));
    EXPECT_FALSE(IsLastFileOfShot("Preview", memoryCard));
    EXPECT_FALSE(IsLastFileOfShot("Error writing /pics/IMG_0001.jpg.tmp", memoryCard));
}

TEST(AutoBracketPlanTest, EachPictureAdvancesOrEndsTheSeries)
{
    std::vector<AutoBracketStep> rows(kRows);
    // One index of 0 or more is enough to make a row usable for the next shot.
    rows[2].compIndex = 4;
    rows[3].compIndex = 6;
    // rows 4 and on: the list ran out

    struct Case
    {
        const char* name;
        int shot;
        int numShots;
        bool on;
        BracketOutcome outcome;
        int shotAfter;
        bool restore;
    };
    // The order of the checks shows where two could apply: a cleared checkbox wins over the last
    // shot, and the last shot over an empty next row. Shot 3 of 5 finds row 4 empty and runs out,
    // while 15 of 60 is complete because the count is limited to 15. Without a series the shot
    // number comes back as it was; the end of a series sets it to -1 and asks for the settings to
    // be restored.
    const Case cases[] = {
        {"no series", -1, 5, true, BracketOutcome::NoSeries, -1, false},
        {"no series at 0", 0, 5, true, BracketOutcome::NoSeries, 0, false},
        {"next shot", 1, 5, true, BracketOutcome::NextShot, 2, false},
        {"next shot, last row", 2, 3, true, BracketOutcome::NextShot, 3, false},
        {"last shot", 3, 3, true, BracketOutcome::Completed, -1, true},
        {"lists ran out", 3, 5, true, BracketOutcome::RanOut, -1, true},
        {"checkbox cleared", 1, 5, false, BracketOutcome::Cancelled, -1, true},
        {"checkbox cleared on the last shot", 3, 3, false, BracketOutcome::Cancelled, -1, true},
        {"count below 3 counts as 3", 3, 1, true, BracketOutcome::Completed, -1, true},
        {"count above 15 counts as 15", 15, 60, true, BracketOutcome::Completed, -1, true},
        {"shot past the count", 20, 5, true, BracketOutcome::Completed, -1, true},
        {"shot past the plan", 49, 60, true, BracketOutcome::Completed, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AutoBracketAdvance next = AdvanceAutoBracket(c.shot, c.numShots, c.on, rows.data(), kRows);
        EXPECT_EQ(next.outcome, c.outcome);
        EXPECT_EQ(next.shot, c.shotAfter);
        EXPECT_EQ(next.restoreSettings, c.restore);
    }

    // A plan of two rows holds one shot.
    EXPECT_EQ(AdvanceAutoBracket(1, 3, true, rows.data(), 2).outcome, BracketOutcome::Completed);
}
