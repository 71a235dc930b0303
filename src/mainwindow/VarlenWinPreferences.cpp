// The main window's preferences: every setting kept between runs, read once
// while the window is built and written once when it is destroyed.
#include "mainwindow/VarlenWin.h"

#include "camera/SequentialNumbering.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/PreferenceKeys.h"

#include <wx/confbase.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace {

// X11 addresses windows with 16-bit coordinates.
constexpr int kMinCoordinate = -32768;
// Shared by the x and y rows of both windows. Negative positions are legitimate, since a monitor
// can lie left of or above the main one; -200 passes the range, 40000 does not.
constexpr int kMaxCoordinate = 32767;
// Width and height rows pair this with a minimum of 1, not with kMinCoordinate: a window may start
// at a negative position but cannot have a negative or zero side.
constexpr int kMaxWindowSide = 32767;
// Longest bulb exposure the time-lapse dialog can set: 23:59:59.
constexpr int kMaxBulbSeconds = 23 * 3600 + 59 * 60 + 59;

// The keys in the order they are read and written. The main window's
// rectangle is bound to mainWindowRect so that saving can write the
// window's present geometry. Ranges are those of the dialogs and choices
// that edit each setting; the live-view settings default to the start
// values their window gives them.
PreferenceTable MainWindowPreferences(VarlenWin& w, wxRect& mainWindowRect)
{
    // This and the other defaults of the main window's rows repeat the start values
    // VarlenWin::Init assigns. Change both places together, or a setting will start differently
    // depending on which of the two supplied it.
    const wxColour green(0, 255, 0);
    // Must stay the same expression as in Init. A home directory of /home/user gives
    // /home/user/Varlen where the text has no translation; the folder part goes through the
    // message catalogue, so it follows the active language.
    const wxString downloadDir = wxGetHomeDir() + _("/Varlen");
    // A reference, not a copy: the rows below keep the addresses of its fields, and those of a
    // local copy would dangle once the table is returned. The rectangle is static, so it can be
    // filled while m_evfDlg is still null.
    wxRect& evf = CEvfDialog::ms_windowPos;
    // Given to the four width and height rows only. For the main window the default -1 is an
    // ordinary value as a position, but as a side it falls outside 1 to 32767.
    const IntRule size = IntRule::WindowSize;
    // A row holds the key, the address of the variable, the default, and for numbers the lowest
    // and highest value with an optional rule. std::monostate stands where the table names no
    // default. Because rows hold addresses, the table must not outlive the window or the rectangle
    // passed in. Keys are what the stored file is searched for, so renaming one orphans the value
    // users already have. Ranges must cover what the menus set: StoreImage takes 1, 2 or 3,
    // OrientationSetting 0 to 4.
    PreferenceTable table = {
        {"AutoSyncCameraClock",              &w.m_autoSyncCameraClock,         false},
        {"DisplayFocusPoints",               &w.m_displayFocusPoints,          false},
        {"DisplayGrid",                      &w.m_displayGrid,                 false},
        {"GridColour",                       &w.m_gridColour,                  green},
        {"NumberOfHorizontalGridDivisions",  &w.m_gridHorizontalDivisions,     9,      1, 50},
        {"NumberOfVerticalGridDivisions",    &w.m_gridVerticalDivisions,       9,      1, 50},
        {"GridDisplayCrop",                  &w.m_gridDisplayCrop,             false},
        {"GridCropWidth",                    &w.m_gridCropWidth,               10,     1, 1000},
        {"GridCropHeight",                   &w.m_gridCropHeight,              8,      1, 1000},
        {"TimeLapseNumFrames",               &w.m_timeLapseNumFrames,          10,     1, 100000},
        {"TimeLapseInterval",                &w.m_timeLapseInterval,           30,     1, 10000},
        {"TimeLapseBulbExpTime",             &w.m_timeLapseBulbExpTime,        1,      0, kMaxBulbSeconds},
        {"HighlightBlink",                   &w.m_highlightBlink,              false},
        {"HighlightBlinkMethod",             &w.m_highlightBlinkMethod,        0,      0, 1, IntRule::ZeroOrOne},
        {"HighlightBlinkThreshold",          &w.m_highlightBlinkThreshold,     250,    50, 255},
        {"FullscreenCaption",                &w.m_fullscreenCaption,           wxString()},
        {"PrefixWithComment",                &w.m_prefixWithComment,           false},
        {"SequentialFileNumbering",          &gs_sequentialFileNumbering,      true},
        {"AppendLetterDuringAEB",            &w.m_appendLetterDuringAEB,       false},
        {"Year",                             &w.m_dateFolderYear,              true},
        {"Month",                            &w.m_dateFolderMonth,             true},
        {"Day",                              &w.m_dateFolderDay,               true},
        {"FlattenDate",                      &w.m_flattenDate,                 true},
        {"StoreImage",                       &w.m_storeImage,                  1,      1, 3},
        {"Intensity",                        &w.m_histogramIntensity,          true},
        {"Red",                              &w.m_histogramRed,                false},
        {"Green",                            &w.m_histogramGreen,              false},
        {"Blue",                             &w.m_histogramBlue,               false},
        {"OrientationSetting",               &w.m_orientationSetting,          0,      0, 4},
        {"AutoReconnect",                    &w.m_autoReconnect,               false},
        {"Sharpen",                          &w.m_sharpen,                     false},
        {"SharpenAmount",                    &w.m_sharpenAmount,               75,     1, 95},
        {"AutoBracket",                      &w.m_autoBracket,                 false},
        {"AutoBracketNumShots",              &w.m_autoBracketNumShots,         3,      3, 15},
        {"AutoBracketInterval",              &w.m_autoBracketInterval,         3,      1, 12},
        {"AutoBracketUsingTv",               &w.m_autoBracketUsingTv,          true},
        {"AutoBracketCmdEnable",             &w.m_autoBracketCmdEnable,        false},
        {"RemoteManualFocus",                &w.m_remoteManualFocus,           false},
        {"EvfDlgXpos",                       &evf.x,                           std::monostate(), kMinCoordinate, kMaxCoordinate},
        {"EvfDlgYpos",                       &evf.y,                           std::monostate(), kMinCoordinate, kMaxCoordinate},
        {"EvfDlgWidth",                      &evf.width,                       std::monostate(), 1, kMaxWindowSide, size},
        {"EvfDlgHeight",                     &evf.height,                      std::monostate(), 1, kMaxWindowSide, size},
        {"MainWindowXpos",                   &mainWindowRect.x,                -1,     kMinCoordinate, kMaxCoordinate},
        {"MainWindowYpos",                   &mainWindowRect.y,                -1,     kMinCoordinate, kMaxCoordinate},
        {"MainWindowWidth",                  &mainWindowRect.width,            -1,     1, kMaxWindowSide, size},
        {"MainWindowHeight",                 &mainWindowRect.height,           -1,     1, kMaxWindowSide, size},
        {"EvfIntensity",                     &CEvfDialog::ms_evfIntensity,     std::monostate()},
        {"EvfRed",                           &CEvfDialog::ms_evfRed,           std::monostate()},
        {"EvfGreen",                         &CEvfDialog::ms_evfGreen,         std::monostate()},
        {"EvfBlue",                          &CEvfDialog::ms_evfBlue,          std::monostate()},
        {"EvfIntervalInMS",                  &CEvfDialog::ms_evfIntervalInMS,  std::monostate(), 50, INT_MAX},
        {"EvfShowControls",                  &CEvfDialog::ms_showControls,     std::monostate()},
        {"EvfMirror",                        &CEvfDialog::ms_evfMirror,        std::monostate()},
        {"FocusStackingNumShots",            &CEvfDialog::ms_focusStackingNumShots, std::monostate(), 2, 1000},
        {"FocusStackingSteps",               &CEvfDialog::ms_focusStackingSteps, std::monostate(), 0, 5},
        {"FilenamePrefix",                   &w.m_filenamePrefix,              wxString()},
        {"Directory",                        &w.m_downloadDirectory,           downloadDir},
        {"UseSmallJpegForPreviews",          &w.m_useSmallJpegForPreviews,     false},
    };
    // Appended to the same table, so loading and saving both cover these settings without code of
    // their own. Init resets m_photobooth before it loads; a reset afterwards would discard what
    // was read.
    AppendPhotoboothPreferences(table, w.m_photobooth);
    return table;
}

}  // namespace

// Init calls this after setting its start values and before the frame or any control exists, so it
// may only fill variables. Create, Connect and PublishNamingSettings run later and carry the
// values to the controls, the camera and the naming code.
void VarlenWin::LoadPreferences(wxConfigBase& config)
{
    // The rectangle goes into m_savedWindowRect because there is no window to move yet; Create
    // restores the geometry afterwards.
    LoadPreferenceTable(MainWindowPreferences(*this, m_savedWindowRect), config);
}

// Called from the destructor before m_evfDlg is deleted, as the live-view rectangle is taken from
// that window. The config object writes its file when it is itself destroyed, just after this
// returns.
void VarlenWin::SavePreferences(wxConfigBase& config)
{
    // Live view still open keeps where it is now; closed, it keeps where it
    // was when it closed.
    if (m_evfDlg && m_evfDlg->GetHandle())
        m_evfDlg->KeepWindowRect();
    // The main window's keys hold where it is now, not where it started.
    wxRect windowRect = m_savedWindowRect;
    // A window built with the default constructor and never created has no handle and no geometry
    // to ask for; the rectangle loaded at the start is then written back. Otherwise a window
    // restored at 100,50 and dragged to 300,80 stores 300,80.
    if (GetHandle())
        windowRect = wxRect(GetScreenPosition(), GetSize());
    // Builds the table anew over the local rectangle, which outlives the call. Using the same
    // builder as LoadPreferences keeps keys, ranges and order identical in both directions.
    SavePreferenceTable(MainWindowPreferences(*this, windowRect), config);
}
