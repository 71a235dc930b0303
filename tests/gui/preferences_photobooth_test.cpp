// Photobooth preferences and stored fonts. Fonts need the GUI: on GTK any
// text "parses" into some font, so only descriptions with a usable size
// may replace a default.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/memconf.h>
#include <wx/utils.h>

#include "mainwindow/PreferenceKeys.h"
#include "mainwindow/PreferenceReader.h"
#include "photobooth/PhotoboothSettings.h"

// Stored text goes into an in-memory configuration, comes back through PreferenceReader or a
// PreferenceTable, and is compared with literal values. The photobooth tests first append rows
// bound to one PhotoboothSettings object and then load the table, which writes straight into that
// object, so the object has to live as long as its table is used. Saving runs the same rows the
// other way.
TEST(PreferenceFont, OnlyDescriptionsWithAUsableSizeAreTaken)
{
    struct FontCase
    {
        const char* stored;
        bool accepted;
        // Compared only for accepted cases; the rejected rows carry 0 as a filler.
        int pointSize;
    };
    // The last two rows name a family but give no usable size, so a family name alone is not
    // enough to replace the default.
    const FontCase cases[] = {
        {"Serif Bold 14", true, 14}, {"Sans 28", true, 28}, {"Monospace 9", true, 9},
        {"", false, 0},              {"abc", false, 0},     {"garbage !!@#", false, 0},
        {"Sans 0", false, 0},        {"Sans -5", false, 0},
    };
    const wxFont defaultFont = DefaultPhotoboothFont();
    for (const FontCase& c : cases) {
        wxMemoryConfig config;
        config.Write("Font", wxString::FromUTF8(c.stored));
        const wxFont font = PreferenceReader(config).ReadFont("Font", defaultFont);
        // Stops here on an invalid font, because asking one for its point size is itself an error
        // in wxWidgets.
        ASSERT_TRUE(font.IsOk()) << c.stored;
        if (c.accepted)
            EXPECT_EQ(font.GetPointSize(), c.pointSize) << c.stored;
        else
            EXPECT_EQ(font, defaultFont) << c.stored;
    }
}

TEST(PhotoboothPreferences, NoStoredValuesGivesTheDefaults)
{
    PhotoboothSettings photobooth;
    photobooth.numberOfImages = 17;  // a stale value is replaced by the default
    PreferenceTable table;
    AppendPhotoboothPreferences(table, photobooth);
    // One row for each setting. The round trip below expects the same number of stored entries, so
    // no two rows may share a key.
    EXPECT_EQ(table.size(), 39u);
    // Left empty, so every row has to fall back to its default.
    wxMemoryConfig config;
    LoadPreferenceTable(table, config);

    EXPECT_EQ(photobooth.numberOfImages, 4);
    EXPECT_EQ(photobooth.numberOfRows, 2);
    EXPECT_EQ(photobooth.numberOfColumns, 2);
    EXPECT_EQ(photobooth.evfMaxHeight, 500);
    EXPECT_EQ(photobooth.interval, 5);
    EXPECT_EQ(photobooth.sharpeningAmount, 75);
    EXPECT_TRUE(photobooth.enableSharpening);
    EXPECT_TRUE(photobooth.showProgress);
    EXPECT_FALSE(photobooth.startOnConnect);
    EXPECT_EQ(photobooth.evfCrop, 0);
    EXPECT_EQ(photobooth.borderInMM, 1);
    EXPECT_EQ(photobooth.imageDir, wxGetHomeDir() + "/PhotoboothImages");
    EXPECT_EQ(photobooth.msg, "Taking photo @imageNumber@ of @numberOfImages@ in @secsToNextPhoto@ secs");
    EXPECT_EQ(photobooth.msgColour, wxColour(255, 255, 255));
    EXPECT_EQ(photobooth.caption2.colour, wxColour(255, 255, 255));
    // Pointers let one loop check the three fonts in place without copying them.
    for (const wxFont* font : {&photobooth.msgFont, &photobooth.caption1.font, &photobooth.caption2.font}) {
        ASSERT_TRUE(font->IsOk());
        EXPECT_EQ(font->GetPointSize(), 28);
        EXPECT_EQ(font->GetFaceName(), wxNORMAL_FONT->GetFaceName());
    }
}

TEST(PhotoboothPreferences, LiveViewHeightBelow100BecomesOneHundred)
{
    // Numbers are clamped to 100..1000, while text that is no number gives the default: "99"
    // becomes 100, "5000" becomes 1000 and "abc" becomes 500.
    const std::pair<const char*, int> cases[] = {
        {"50", 100}, {"99", 100}, {"100", 100}, {"101", 101}, {"1000", 1000}, {"5000", 1000}, {"abc", 500}};
    for (const auto& [stored, expected] : cases) {
        // New settings for each case, so a height loaded by the previous one cannot satisfy the
        // check.
        PhotoboothSettings photobooth;
        PreferenceTable table;
        AppendPhotoboothPreferences(table, photobooth);
        wxMemoryConfig config;
        config.Write("PhotoboothEvfMaxHeight", wxString(stored));
        LoadPreferenceTable(table, config);
        EXPECT_EQ(photobooth.evfMaxHeight, expected) << stored;
    }
}

TEST(PhotoboothPreferences, DamagedCountsAndChoicesAreClamped)
{
    // Every value is stored as text, the way a hand-edited file would supply it.
    wxMemoryConfig config;
    config.Write("NumberOfPhotoboothImages", wxString("0"));
    config.Write("PhotoboothNumberOfRows", wxString("-4"));
    config.Write("PhotoboothNumberOfColumns", wxString("1000"));
    config.Write("PhotoboothSaveJpegCopyOfPrints", wxString("7"));
    config.Write("PhotoboothUseMouseToTrigger", wxString("-1"));
    // The captions have different upper limits: the same 150 is kept for caption 1 and cut to 100
    // for caption 2.
    config.Write("PhotoboothCaption2LeftOffset", wxString("150"));
    config.Write("PhotoboothCaption1LeftOffset", wxString("150"));
    config.Write("PhotoboothEvfCrop", wxString("-12"));
    PhotoboothSettings photobooth;
    PreferenceTable table;
    AppendPhotoboothPreferences(table, photobooth);
    LoadPreferenceTable(table, config);
    EXPECT_EQ(photobooth.numberOfImages, 1);
    EXPECT_EQ(photobooth.numberOfRows, 1);
    EXPECT_EQ(photobooth.numberOfColumns, 20);
    // A choice outside its list moves to the nearest end: 7 becomes 2 here, and -1 becomes 0
    // below.
    EXPECT_EQ(photobooth.saveJpegCopyOfPrints, 2);
    EXPECT_EQ(photobooth.useMouseToTrigger, 0);
    EXPECT_EQ(photobooth.caption1.leftOffset, 150);
    EXPECT_EQ(photobooth.caption2.leftOffset, 100);
    EXPECT_EQ(photobooth.evfCrop, -12);  // stored only, no range of its own
}

TEST(PhotoboothPreferences, FontsAndColoursRoundTripAndBadOnesKeepTheDefault)
{
    wxMemoryConfig config;
    {
        // This object and its table are gone before the second load, so what comes back can only
        // have travelled through config.
        PhotoboothSettings saved;
        PreferenceTable table;
        AppendPhotoboothPreferences(table, saved);
        // Loading from the empty configuration first fills in the defaults, so the save below
        // writes sensible values for the settings not set here.
        LoadPreferenceTable(table, config);
        saved.caption1.font = wxFont(wxFontInfo(14).FaceName("Serif").Bold());
        saved.caption2.colour = wxColour(10, 20, 30);
        saved.caption1.text = "Anna & Ben\n2026";
        SavePreferenceTable(table, config);
    }
    EXPECT_EQ(config.GetNumberOfEntries(), 39u);
    // Colours are stored as two upper-case hex digits per channel: 10, 20, 30 gives 0A, 14, 1E.
    EXPECT_EQ(config.Read("PhotoboothCaption2Colour", wxString()), "#0A141E");
    // The damage is done after the save, so one load meets good and bad entries side by side and
    // shows that a bad one does not disturb its neighbours.
    config.Write("PhotoboothMsgFont", wxString("abc"));
    config.Write("PhotoboothCaption2Font", wxString(""));
    config.Write("PhotoboothMsgColour", wxString("not a colour"));

    PhotoboothSettings loaded;
    PreferenceTable table;
    AppendPhotoboothPreferences(table, loaded);
    LoadPreferenceTable(table, config);
    EXPECT_EQ(loaded.caption1.font.GetPointSize(), 14);
    EXPECT_EQ(loaded.caption1.font.GetFaceName(), "Serif");
    EXPECT_EQ(loaded.caption1.font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(loaded.caption2.colour, wxColour(10, 20, 30));
    EXPECT_EQ(loaded.caption1.text, "Anna & Ben\n2026");
    EXPECT_EQ(loaded.msgFont, DefaultPhotoboothFont());
    EXPECT_EQ(loaded.caption2.font, DefaultPhotoboothFont());
    EXPECT_EQ(loaded.msgColour, wxColour(255, 255, 255));
}
