/*
 * Moves settings between a wxConfigBase and the variables that hold them, driven by a table of
 * rows. Loading and saving walk the table in the same way: the pointer type held by a row's target
 * picks the reader or writer method, so a new setting of a known type takes a row and no new code.
 * Range rules apply on loading only; saving writes the target as it stands. Rows hold raw
 * pointers, so the bound settings must outlive the use of the table.
 */
#include "mainwindow/PreferenceKeys.h"

#include "mainwindow/PreferenceReader.h"
#include "photobooth/PhotoboothSettings.h"

#include <wx/confbase.h>
#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace {

// A row's default must have its target's type (or be "the current value").
template <typename T>
T DefaultOf(const PreferenceBinding& row, const T& current)
{
    // The caller passes the target's present value as `current`, so a missing key leaves such a
    // setting as it was, apart from the range rule of an int row.
    if (std::holds_alternative<std::monostate>(row.defaultValue))
        return current;
    // The match must be exact: an int row with the default `false` holds a bool and fails here.
    // wxCHECK_MSG then returns the current value, with an assertion where those are enabled.
    const T* value = std::get_if<T>(&row.defaultValue);
    wxCHECK_MSG(value, current, wxString::Format("preference %s: default of the wrong type", row.key));
    return *value;
}

// Tries each pointer type in turn; one of them matches, as the target variant lists just these
// five. The pointer is followed unchecked, so it must not be null. DefaultOf reads the target
// before the assignment overwrites it, which is what makes a row without a default work.
void LoadRow(const PreferenceBinding& row, const PreferenceReader& reader)
{
    const wxString key = wxString::FromUTF8(row.key);
    if (bool* const* target = std::get_if<bool*>(&row.target)) {
        **target = reader.ReadBool(key, DefaultOf(row, **target));
    } else if (int* const* target = std::get_if<int*>(&row.target)) {
        const int defaultValue = DefaultOf(row, **target);
        // Only Clamp uses both ends of the range. WindowSize takes max alone, its lower end being
        // fixed in the reader, and ZeroOrOne uses neither.
        switch (row.rule) {
        case IntRule::Clamp: **target = reader.ReadInt(key, defaultValue, row.min, row.max); break;
        case IntRule::ZeroOrOne: **target = reader.ReadZeroOrOne(key, defaultValue); break;
        case IntRule::WindowSize: **target = reader.ReadWindowSize(key, defaultValue, row.max); break;
        }
    } else if (wxString* const* target = std::get_if<wxString*>(&row.target)) {
        **target = reader.ReadText(key, DefaultOf(row, **target));
    } else if (wxColour* const* target = std::get_if<wxColour*>(&row.target)) {
        **target = reader.ReadColour(key, DefaultOf(row, **target));
    } else if (wxFont* const* target = std::get_if<wxFont*>(&row.target)) {
        **target = reader.ReadFont(key, DefaultOf(row, **target));
    }
}

// Mirrors LoadRow's chain of types. A type added to PreferenceTarget needs a branch in both
// functions, or its rows are skipped without a message.
void SaveRow(const PreferenceBinding& row, PreferenceWriter& writer)
{
    const wxString key = wxString::FromUTF8(row.key);
    if (bool* const* target = std::get_if<bool*>(&row.target))
        writer.WriteBool(key, **target);
    else if (int* const* target = std::get_if<int*>(&row.target))
        writer.WriteInt(key, **target);
    else if (wxString* const* target = std::get_if<wxString*>(&row.target))
        writer.WriteText(key, **target);
    else if (wxColour* const* target = std::get_if<wxColour*>(&row.target))
        writer.WriteColour(key, **target);
    else if (wxFont* const* target = std::get_if<wxFont*>(&row.target))
        writer.WriteFont(key, **target);
}

}  // namespace

// Keys are relative, so they resolve against the config's current path; loading and saving must
// run with the same path to meet the same entries.
void LoadPreferenceTable(const PreferenceTable& table, wxConfigBase& config)
{
    const PreferenceReader reader(config);
    for (const PreferenceBinding& row : table)
        LoadRow(row, reader);
}

// No flush happens here: when the values reach the disk is up to the config object and its owner.
void SavePreferenceTable(const PreferenceTable& table, wxConfigBase& config)
{
    PreferenceWriter writer(config);
    for (const PreferenceBinding& row : table)
        SaveRow(row, writer);
}

// Adds to whatever the table already holds. The rows point into `p`, which must therefore stay
// alive and in place while the table is used. The columns are key, target, default, min and max.
// No row names a rule, so every int is clamped, and one without a range may take any int value.
// For the number of rows, a stored 0 loads as 1, a stored 50 as 20, and a missing key as 2.
void AppendPhotoboothPreferences(PreferenceTable& table, PhotoboothSettings& p)
{
    const wxColour white(255, 255, 255);
    const wxFont font = DefaultPhotoboothFont();
    // This and the message below go through the translation, so the defaults follow the language
    // in force when the table is built; a stored text is used as it was saved.
    const wxString imageDir = wxGetHomeDir() + _("/PhotoboothImages");
    const wxString msg = _("Taking photo @imageNumber@ of @numberOfImages@ in @secsToNextPhoto@ secs");
    // Ranges are those of the photobooth settings and captions dialogs. The
    // live-view height keeps its old start-up rule: below 100 becomes 100.
    table.insert(table.end(), {
        {"NumberOfPhotoboothImages",        &p.numberOfImages,          4,          1, 20},
        {"PhotoboothNumberOfRows",          &p.numberOfRows,            2,          1, 20},
        {"PhotoboothNumberOfColumns",       &p.numberOfColumns,         2,          1, 20},
        {"PhotoboothRotateToFitPaper",      &p.rotateToFitPaper,        false},
        {"PhotoboothRepeatToFillEmptyCols", &p.repeatToFillEmptyCols,   false},
        {"PhotoboothCropToFit",             &p.cropToFit,               false},
        {"PhotoboothSaveJpegCopyOfPrints",  &p.saveJpegCopyOfPrints,    0,          0, 2},
        {"PhotoboothEnableLiveView",        &p.enableLiveView,          false},
        {"PhotoboothMirrorLiveView",        &p.mirrorLiveView,          false},
        {"StartPhotoboothOnConnect",        &p.startOnConnect,          false},
        {"PhotoboothEvfMaxHeight",          &p.evfMaxHeight,            500,        100, 1000},
        {"PhotoboothEvfCrop",               &p.evfCrop,                 0},
        {"PhotoboothInterval",              &p.interval,                5,          1, 100},
        {"PhotoboothPreviewTime",           &p.previewTime,             0,          0, 100},
        {"PhotoboothImageDir",              &p.imageDir,                imageDir},
        {"PhotoboothEnableSharpening",      &p.enableSharpening,        true},
        {"PhotoboothSharpeningAmount",      &p.sharpeningAmount,        75,         1, 100},
        {"PhotoboothBW",                    &p.bw,                      false},
        {"PhotoboothBorderInMM",            &p.borderInMM,              1,          0, 100},
        {"PhotoboothMsg",                   &p.msg,                     msg},
        {"PhotoboothMsgColour",             &p.msgColour,               white},
        {"PhotoboothMsgFont",               &p.msgFont,                 font},
        {"PhotoboothCaption1Colour",        &p.caption1.colour,         white},
        {"PhotoboothCaption1Font",          &p.caption1.font,           font},
        {"PhotoboothCaption2Colour",        &p.caption2.colour,         white},
        {"PhotoboothCaption2Font",          &p.caption2.font,           font},
        {"PhotoboothAddCaptions",           &p.addCaptions,             false},
        {"PhotoboothCaption1Enable",        &p.caption1.enable,         false},
        {"PhotoboothCaption2Enable",        &p.caption2.enable,         false},
        {"PhotoboothCaption1Text",          &p.caption1.text,           wxString()},
        {"PhotoboothCaption2Text",          &p.caption2.text,           wxString()},
        {"PhotoboothCaption1LeftOffset",    &p.caption1.leftOffset,     0,          0, 200},
        {"PhotoboothCaption2LeftOffset",    &p.caption2.leftOffset,     0,          0, 100},
        {"PhotoboothCaption1TopOffset",     &p.caption1.topOffset,      0,          0, 200},
        {"PhotoboothCaption2TopOffset",     &p.caption2.topOffset,      0,          0, 100},
        {"PhotoboothCaption1Center",        &p.caption1.center,         false},
        {"PhotoboothCaption2Center",        &p.caption2.center,         false},
        {"PhotoboothShowProgress",          &p.showProgress,            true},
        {"PhotoboothUseMouseToTrigger",     &p.useMouseToTrigger,       0,          0, 4},
    });
}
