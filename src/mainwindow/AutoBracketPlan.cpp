// Planning and advancing an auto-bracket series.
#include "mainwindow/AutoBracketPlan.h"

#include <algorithm>

int ClampAutoBracketShots(int numShots)
{
    return std::clamp(numShots, kAutoBracketMinShots, kAutoBracketMaxShots);
}

int AutoBracketStepSize(int intervalCode, int stepsPerStop)
{
    if (stepsPerStop < 1 || stepsPerStop > 3)
        stepsPerStop = 3;
    if (intervalCode < 1 || intervalCode > 12)
        return 1;
    // Code 5 is one and two thirds stops: 3 + 1 + 1 = 5 positions on a list of thirds, 2 + 1 = 3
    // on halves and 1 + 1 = 2 on whole stops.
    const int wholeStops = intervalCode / 3;
    const int thirds = intervalCode % 3;
    int step = wholeStops * stepsPerStop;
    if (thirds >= 1)
        ++step;
    // Two thirds on a half-stop list round to one half stop.
    if (thirds == 2 && stepsPerStop == 3)
        ++step;
    return step;
}

namespace {

// Centres the series on the start when the list leaves room below it.
int MoveBack(int start, int step, int numShots)
{
    // Five shots with step 3 from index 10 start at 4; from index 4 only one step fits, so they
    // start at 1. A start of -1 comes back unchanged, as step is at least 1.
    for (int i = 0; i < numShots / 2 && start >= step; ++i)
        start -= step;
    return start;
}

int SelectionOf(const BracketChoice& choice)
{
    return choice.selection >= 0 && choice.selection < choice.count ? choice.selection : -1;
}

}  // namespace

void PlanAutoBracket(const AutoBracketInputs& in, AutoBracketStep* rows, int rowCount)
{
    if (!rows || rowCount < 1)
        return;
    // Rows not filled below must read as -1, because AdvanceAutoBracket takes such a row as the
    // end of the series.
    std::fill(rows, rows + rowCount, AutoBracketStep());
    rows[0].tvIndex = SelectionOf(in.tv);
    rows[0].avIndex = SelectionOf(in.av);
    rows[0].compIndex = SelectionOf(in.comp);

    // Row 0 holds the earlier selections, which leaves rowCount - 1 rows for shots.
    const int numShots = std::min(ClampAutoBracketShots(in.numShots), rowCount - 1);
    // Only one setting varies in a series; this member pointer picks the column that the final
    // loop fills.
    int AutoBracketStep::*field = &AutoBracketStep::compIndex;
    int step = 1;
    int limit = 0;  // first index that no shot may select
    int start = 0;
    if (in.manualMode && in.usingTv)
    {
        field = &AutoBracketStep::tvIndex;
        step = AutoBracketStepSize(in.intervalCode, in.tvAvStepsPerStop);
        // This takes the last item off the range, so it counts on Auto standing at the end of the
        // list.
        limit = in.tv.count - (in.tvHasAuto ? 1 : 0);
        start = MoveBack(rows[0].tvIndex, step, numShots);
        if (start == 0 && in.tvFirstIsBulb)
            start = step;
    }
    else if (in.manualMode)
    {
        field = &AutoBracketStep::avIndex;
        step = AutoBracketStepSize(in.intervalCode, in.tvAvStepsPerStop);
        limit = in.av.count - 1;  // the smallest aperture is never a bracket shot
        start = MoveBack(rows[0].avIndex, step, numShots);
    }
    else
    {
        step = AutoBracketStepSize(in.intervalCode, in.compStepsPerStop);
        limit = in.comp.count;
        // Compensation is centred on the middle of the list, not on the current selection: 19
        // items, step 3 and 3 shots give 6, 9 and 12.
        start = MoveBack(limit / 2, step, numShots);
    }

    // A choice without a selection starts at -1: the first shot leaves it.
    int index = start;
    for (int row = 1; row <= numShots && index < limit; ++row, index += step)
        rows[row].*field = index;
}

bool IsAutoTvLabel(const wxString& label, const wxString& autoLabel)
{
    return label.CmpNoCase(autoLabel) == 0;
}

bool IsBulbTvLabel(const wxString& label)
{
    return label.Lower().Contains("bulb");
}

bool IsLastFileOfShot(const wxString& text, const wxString& memoryCard)
{
    return text.Lower().EndsWith(".jpg") || text.Contains(memoryCard);
}

AutoBracketAdvance AdvanceAutoBracket(int shot, int numShots, bool autoBracketOn, const AutoBracketStep* rows,
                                      int rowCount)
{
    AutoBracketAdvance next;
    // No series is running, so the shot number goes back unchanged and no settings are restored.
    if (shot < 1)
    {
        next.shot = shot;
        return next;
    }
    // Every path from here ends the series and restores the settings, except NextShot, which
    // clears this again.
    next.restoreSettings = true;
    if (!autoBracketOn)
    {
        next.outcome = BracketOutcome::Cancelled;
        return next;
    }
    const int lastShot = std::min(ClampAutoBracketShots(numShots), rowCount - 1);
    // This test must come before the row is read: it keeps shot + 1 within rowCount - 1.
    if (shot >= lastShot)
    {
        next.outcome = BracketOutcome::Completed;
        return next;
    }
    const AutoBracketStep& row = rows[shot + 1];
    if (row.tvIndex == -1 && row.avIndex == -1 && row.compIndex == -1)
    {
        next.outcome = BracketOutcome::RanOut;
        return next;
    }
    next.outcome = BracketOutcome::NextShot;
    next.shot = shot + 1;
    next.restoreSettings = false;
    return next;
}
