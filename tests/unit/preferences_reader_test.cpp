// varlen-test: sanitize
// Values from a hand-edited or damaged preferences file, read back through
// the typed reader, and the key-table loop on an in-memory configuration.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/memconf.h>

#include "mainwindow/PreferenceKeys.h"
#include "mainwindow/PreferenceReader.h"

namespace {

// One stored text, the default handed to the reader, and the boolean expected back. The default
// shows in the result only when the text is no number, so "abc" appears with both defaults and
// follows each.
struct TextCase
{
    const char* stored;  // nullptr: key absent
    bool defaultValue;
    bool expected;
};

// Writes the value as text, which lets a case store something that no typed write would produce. A
// nullptr leaves the key absent, a different case from an empty string stored under the key.
void Store(wxConfigBase& config, const char* key, const char* stored)
{
    if (stored)
        config.Write(key, wxString::FromUTF8(stored));
}

}  // namespace

TEST(PreferenceReader, BoolIsAnyNonZeroIntegerElseTheDefault)
{
    // Where the number must win, the default is the opposite of the expected answer: "0" with
    // default true gives false, "-1" with default false gives true. "true" with default false
    // stays false because words are not understood.
    const TextCase cases[] = {
        {"0", true, false},  {"1", false, true},   {"2", false, true},
        {"-1", false, true}, {"abc", true, true},  {"abc", false, false},
        {"", true, true},    {nullptr, true, true}, {"true", false, false},
    };
    for (const TextCase& c : cases) {
        // A fresh configuration for each row. With a shared one, the nullptr row would read the
        // text left by the row before it.
        wxMemoryConfig config;
        Store(config, "Key", c.stored);
        EXPECT_EQ(PreferenceReader(config).ReadBool("Key", c.defaultValue), c.expected)
            << "stored " << (c.stored ? c.stored : "(absent)");
    }
}

TEST(PreferenceReader, IntegersAreClampedIntoTheSettingsRange)
{
    // A number outside the range goes to the nearer bound, while text that is not a number
    // throughout gives the default. So "51" becomes 50, but "12abc" becomes 9 and not 12.
    // "99999999999" is too large for 32 bits yet still counts as a number, hence 50 and not 9.
    struct IntCase
    {
        const char* stored;
        int expected;
    };
    // Range 1..50, default 9 (the grid divisions).
    const IntCase cases[] = {
        {"25", 25},         {"1", 1},       {"50", 50},     {"0", 1},
        {"-3", 1},          {"51", 50},     {"abc", 9},     {"12abc", 9},
        {"99999999999", 50}, {"-99999999999", 1}, {nullptr, 9}, {" 7", 7},
    };
    for (const IntCase& c : cases) {
        wxMemoryConfig config;
        Store(config, "Key", c.stored);
        // The default 9 differs from both bounds, so a fallback cannot be mistaken for a clamp.
        EXPECT_EQ(PreferenceReader(config).ReadInt("Key", 9, 1, 50), c.expected)
            << "stored " << (c.stored ? c.stored : "(absent)");
    }
}

TEST(PreferenceReader, UnboundedIntegersStayWithin32Bits)
{
    wxMemoryConfig config;
    config.Write("Big", wxString("99999999999"));
    config.Write("Small", wxString("-99999999999"));
    const PreferenceReader reader(config);
    // With no bounds given, the limits of int apply. Plain narrowing of 99999999999 to 32 bits
    // would give 1215752191, a believable but wrong value.
    EXPECT_EQ(reader.ReadInt("Big", 0), INT_MAX);
    EXPECT_EQ(reader.ReadInt("Small", 0), INT_MIN);
}

TEST(PreferenceReader, ZeroOrOneKeepsWhatNonZeroMeans)
{
    // This is not a clamp to 0..1: "-3" gives 1, where a clamp would give 0. Only text that is no
    // number falls back to the default.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1}, {"5", 1}, {"-3", 1}, {"abc", 0}};
    for (const auto& [stored, expected] : cases) {
        wxMemoryConfig config;
        Store(config, "Key", stored);
        EXPECT_EQ(PreferenceReader(config).ReadZeroOrOne("Key", 0), expected) << stored;
    }
}

TEST(PreferenceReader, WindowSizeIsMinusOneOrPositive)
{
    // Zero and negative numbers become -1, neither the default 535 nor the smallest positive size.
    // The upper limit still clamps, so "99999" gives 32767.
    const std::pair<const char*, int> cases[] = {
        {"640", 640}, {"-1", -1}, {"0", -1}, {"-7", -1}, {"99999", 32767}, {"abc", 535}};
    for (const auto& [stored, expected] : cases) {
        wxMemoryConfig config;
        Store(config, "Key", stored);
        EXPECT_EQ(PreferenceReader(config).ReadWindowSize("Key", 535, 32767), expected) << stored;
    }
}

TEST(PreferenceReader, ColourReplacesTheDefaultOnlyWhenItParses)
{
    const wxColour green(0, 255, 0);
    // Hex digits are taken in either letter case. A colour that is cut short, such as "#12", is
    // refused as a whole and not filled up.
    const std::pair<const char*, wxColour> cases[] = {
        {"#FF0000", wxColour(255, 0, 0)}, {"#0a0B0c", wxColour(10, 11, 12)},
        {"", green},  {"nonsense", green}, {"#12", green}, {nullptr, green},
    };
    for (const auto& [stored, expected] : cases) {
        wxMemoryConfig config;
        Store(config, "Key", stored);
        EXPECT_EQ(PreferenceReader(config).ReadColour("Key", green), expected)
            << (stored ? stored : "(absent)");
    }
}

TEST(PreferenceWriter, WritesBoolsAsDigitsAndColoursAsHtml)
{
    wxMemoryConfig config;
    PreferenceWriter writer(config);
    writer.WriteBool("On", true);
    writer.WriteBool("Off", false);
    writer.WriteInt("Number", -42);
    writer.WriteColour("Colour", wxColour(0, 171, 255));
    writer.WriteText("Text", "line one\nline \"two\"");
    // Read straight from the configuration and not through PreferenceReader, so the stored form
    // itself is fixed and not merely the round trip.
    EXPECT_EQ(config.Read("On", wxString()), "1");
    EXPECT_EQ(config.Read("Off", wxString()), "0");
    EXPECT_EQ(config.Read("Number", wxString()), "-42");
    // 171 is AB in hex; the digits are upper case and each channel is padded to two.
    EXPECT_EQ(config.Read("Colour", wxString()), "#00ABFF");
    EXPECT_EQ(PreferenceReader(config).ReadText("Text", ""), "line one\nline \"two\"");
}

namespace {

// A small table of every kind of row a preferences table has (fonts
// need the GUI and are covered with the window).
struct Sample
{
    // Most starting values differ from the defaults in the table, such as count 0 against 3, so a
    // row that loading skipped would show.
    bool flag = true;
    int count = 0;
    int method = 0;
    int width = 0;
    int fromItsWindow = 123;
    wxString name;
    wxColour colour;

    // The rows hold pointers to the fields of this object, so a table must not be used after its
    // Sample is gone. An integer row continues with its lowest and highest value and, if needed, a
    // rule.
    PreferenceTable Table()
    {
        // The default of "Width" is -1 although its range starts at 1; the WindowSize rule lets -1
        // stand. The std::monostate of "Static" means the row has no default.
        return {
            {"Flag",    &flag,          false},
            {"Count",   &count,         3,         3, 15},
            {"Method",  &method,        0,         0, 1, IntRule::ZeroOrOne},
            {"Width",   &width,         -1,        1, 32767, IntRule::WindowSize},
            {"Static",  &fromItsWindow, std::monostate()},
            {"Name",    &name,          wxString("/home/Varlen")},
            {"Colour",  &colour,        wxColour(0, 255, 0)},
        };
    }
};

}  // namespace

TEST(PreferenceTable, NoStoredValuesGivesEveryDefault)
{
    Sample sample;
    wxMemoryConfig config;
    LoadPreferenceTable(sample.Table(), config);
    EXPECT_FALSE(sample.flag);
    EXPECT_EQ(sample.count, 3);
    EXPECT_EQ(sample.method, 0);
    EXPECT_EQ(sample.width, -1);
    // Without a default in its row, the field keeps what it held before loading.
    EXPECT_EQ(sample.fromItsWindow, 123);
    EXPECT_EQ(sample.name, "/home/Varlen");
    EXPECT_EQ(sample.colour, wxColour(0, 255, 0));
}

TEST(PreferenceTable, SavedValuesComeBackAndEveryKeyIsWritten)
{
    Sample saved;
    // The values set here differ from the table's defaults, so they can come back only through the
    // configuration.
    saved.flag = true;
    saved.count = 7;
    saved.method = 1;
    saved.width = 800;
    saved.fromItsWindow = 250;
    saved.name = "/tmp/shots";
    saved.colour = wxColour(255, 0, 0);
    wxMemoryConfig config;
    SavePreferenceTable(saved.Table(), config);
    // One entry for each of the seven rows, including "Static", which has no default but is saved
    // like the others.
    EXPECT_EQ(config.GetNumberOfEntries(), 7u);
    EXPECT_EQ(config.Read("Flag", wxString()), "1");
    EXPECT_EQ(config.Read("Colour", wxString()), "#FF0000");

    Sample loaded;
    LoadPreferenceTable(loaded.Table(), config);
    EXPECT_TRUE(loaded.flag);
    EXPECT_EQ(loaded.count, 7);
    EXPECT_EQ(loaded.method, 1);
    EXPECT_EQ(loaded.width, 800);
    EXPECT_EQ(loaded.fromItsWindow, 250);
    EXPECT_EQ(loaded.name, "/tmp/shots");
    EXPECT_EQ(loaded.colour, wxColour(255, 0, 0));
}

TEST(PreferenceTable, DamagedValuesFallBackOrAreClamped)
{
    wxMemoryConfig config;
    config.Write("Flag", wxString("-1"));
    config.Write("Count", wxString("51"));
    config.Write("Method", wxString("7"));
    config.Write("Width", wxString("0"));
    config.Write("Static", wxString("abc"));
    config.Write("Colour", wxString("not a colour"));
    Sample sample;
    sample.colour = wxColour(1, 2, 3);  // replaced by the default before reading
    LoadPreferenceTable(sample.Table(), config);
    EXPECT_TRUE(sample.flag);
    // The row's own bound applies: 51 is above 15 and becomes 15.
    EXPECT_EQ(sample.count, 15);
    EXPECT_EQ(sample.method, 1);
    EXPECT_EQ(sample.width, -1);
    // Text that is no number has no default to fall back on here, so the field stays at 123.
    EXPECT_EQ(sample.fromItsWindow, 123);
    EXPECT_EQ(sample.colour, wxColour(0, 255, 0));
}
