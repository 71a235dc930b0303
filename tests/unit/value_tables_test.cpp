// varlen-test: sanitize
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "mainwindow/ValueLookup.h"
#include "mainwindow/ValueTables.h"

namespace {

// Checks the code-to-label tables of the settings panel and the lookups that read them. A list of
// table cases, each pairing a table with its declared and its expected row count, drives the loops
// over row counts, labels, repeated codes and size/quality packing. Single lookups go through
// FindValue, where the first matching row wins, and RowsForValues turns a list of codes into rows
// of a table. Row positions are part of what is tested, so reordering a table can fail these tests
// even when its labels stay right.
struct TableCase
{
    const char* name;
    const ValuePairs* rows;
    int count;    // as the declaration gives it
    int expected; // as the settings panel relies on
};

// The argument must be the array itself, not a pointer: std::size takes the row count from its
// type, and #t turns its name into the text that failure traces and the repeat check use.
#define TABLE(t, n) TableCase{#t, t, int(std::size(t)), n}

const TableCase kTables[] = {
    TABLE(Eos20D_Size_Quality, 13),
    TABLE(Eos450D_Size_Quality, 8),
    TABLE(Eos40D_Size_Quality, 20),
    TABLE(Eos50D_Size_Quality, 27),
    TABLE(Eos7D_Size_Quality, 27),
    TABLE(Eos1D2_Size_Quality, 9),
    TABLE(Eos1D3_Size_Quality, 14),
    TABLE(Eos1D4_Size_Quality, 19),
    TABLE(Eos450D_Drive_Mode, 7),
    TABLE(Eos10D_Drive_Mode, 3),
    TABLE(Eos1D2_Drive_Mode, 5),
    TABLE(Eos1D3_White_Balance, 13),
    TABLE(Eos10D_White_Balance, 9),
    TABLE(Eos300D_White_Balance, 8),
    TABLE(Eos30D_Metering_Mode, 5),
    TABLE(Eos30D_Picture_Style, 9),
    TABLE(Eos10D_AF_Mode, 4),
    TABLE(Eos40D_AF_Mode, 3),
    TABLE(LiveView_AF_Mode, 3),
    TABLE(Eos1D2_Exp_Mode_EDSDK, 5),
    TABLE(Eos40D_ISO, 27),
    TABLE(Eos30D_Tv, 96),
    TABLE(Eos30D_Av, 67),
    TABLE(Eos30D_compensation, 50),
};

#undef TABLE

// Copied by position from the first eight entries of kTables. A table inserted or moved among
// those eight changes which ones the packing test reads, so keep the size/quality tables in front.
const TableCase kSizeQualityTables[] = {
    kTables[0], kTables[1], kTables[2], kTables[3],
    kTables[4], kTables[5], kTables[6], kTables[7],
};

// Index of the row FindValue picks, or -1.
int RowOf(uint32_t value, const ValuePairs* table, int count)
{
    // The row points into the table, so subtracting the table's start gives its index. This tells
    // apart two rows that share a label, which comparing text could not.
    const ValuePairs* row = FindValue(value, table, count);
    return row ? int(row - table) : -1;
}

// N is deduced from the array, so the count passed on cannot disagree with the declared size.
template <size_t N>
std::string LabelOf(uint32_t value, const ValuePairs (&table)[N])
{
    const ValuePairs* row = FindValue(value, table, int(N));
    return row ? row->label : "<none>";
}

} // namespace

// A definition shorter than its declared size compiles, padded with empty
// rows; the label check finds those.
TEST(ValueTables, RowCountsAndLabels)
{
    for (const TableCase& t : kTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.count, t.expected);
        for (int i = 0; i < t.count; ++i) {
            // Must come before strlen, which may not be given a null pointer. ASSERT leaves the
            // whole test, so tables after a null label are not checked in that run.
            ASSERT_NE(t.rows[i].label, nullptr) << "row " << i;
            EXPECT_GT(std::strlen(t.rows[i].label), 0u) << "row " << i;
        }
    }
}

// A code twice in one table hides its second row; only the tables that hold
// one block per step mode may repeat codes.
TEST(ValueTables, CodesRepeatOnlyAcrossStepBlocks)
{
    // These strings must equal the array names as TABLE spells them; a renamed table would no
    // longer be exempt and its repeated codes would fail.
    const std::set<std::string> blockTables = {"Eos30D_Tv", "Eos30D_Av", "Eos30D_compensation"};
    for (const TableCase& t : kTables) {
        if (blockTables.count(t.name))
            continue;
        SCOPED_TRACE(t.name);
        // Fresh for each table, since different tables may use the same code. insert reports false
        // in second when the code was already there.
        std::set<uint32_t> seen;
        for (int i = 0; i < t.count; ++i)
            EXPECT_TRUE(seen.insert(t.rows[i].value).second) << "code 0x" << std::hex << t.rows[i].value;
    }
}

TEST(ValueTables, FirstMatchingRowDecides)
{
    struct Case
    {
        const char* what;
        const ValuePairs* table;
        int count;
        uint32_t value;
        int row;           // 0-based, -1 for none
        const char* label; // nullptr for none
    };
    // Rows are counted across the whole table, not within a step block. The codes 0xfd and
    // 0xfffffffd share their low byte, yet only the first finds a row: the lookup compares all 32
    // bits, so a sign-extended value does not match.
    const Case cases[] = {
        {"Av 8 in thirds shadows 8 in halves", Eos30D_Av, 67, 0x38, 18, "8.0"},
        {"Tv 30\" of the half-stop block", Eos30D_Tv, 96, 0x10, 2, "30\""},
        {"Tv bulb of the half-stop block", Eos30D_Tv, 96, 0x0c, 1, "bulb"},
        {"Tv bulb of the third-stop block", Eos30D_Tv, 96, 0x04, 39, "bulb"},
        {"Tv 0 is automatic", Eos30D_Tv, 96, 0x0, 0, "Auto"},
        {"Tv 0xffff is automatic", Eos30D_Tv, 96, 0xffff, 95, "Auto"},
        {"Av 0xffff is automatic", Eos30D_Av, 67, 0xffff, 66, "Auto"},
        {"Av only in halves", Eos30D_Av, 67, 0x34, 50, "6.7"},
        {"metering 0", Eos30D_Metering_Mode, 5, 0x0, 2, "Center-weighted"},
        {"metering 5", Eos30D_Metering_Mode, 5, 0x5, 3, "Center-weighted"},
        {"compensation N/A of the first block", Eos30D_compensation, 50, 0xff, 0, "N/A"},
        {"compensation -1/3 as 8-bit code", Eos30D_compensation, 50, 0xfd, 19, "-1/3"},
        {"compensation +3 of the first block", Eos30D_compensation, 50, 0x18, 9, "+3"},
        {"compensation only in halves", Eos30D_compensation, 50, 0xdc, 47, "-4 1/2"},
        {"compensation -1/3 sign-extended is no code", Eos30D_compensation, 50, 0xfffffffd, -1, nullptr},
        {"compensation code in no row", Eos30D_compensation, 50, 0x01, -1, nullptr},
        {"size/quality of a RAW with medium fine JPEG", Eos20D_Size_Quality, 13, 0x1000304, 2, "Raw+M/fine"},
        {"size/quality a body lacks", Eos450D_Size_Quality, 8, 0x1000304, -1, nullptr},
        {"empty count finds nothing", Eos30D_Tv, 0, 0x0, -1, nullptr},
        {"negative count finds nothing", Eos30D_Tv, -1, 0x0, -1, nullptr},
        {"null table finds nothing", nullptr, 5, 0x0, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RowOf(c.value, c.table, c.count), c.row);
        const ValuePairs* row = FindValue(c.value, c.table, c.count);
        if (c.label) {
            EXPECT_STREQ(row ? row->label : "<none>", c.label);
        }
    }
    // Both Tv 30" rows carry the same label; the second is never found.
    EXPECT_STREQ(Eos30D_Tv[40].label, Eos30D_Tv[2].label);
    EXPECT_EQ(LabelOf(0x15, Eos30D_Tv), "20\"");
}

// The labels of the size/quality tables name what the code packs:
// quality (bits 0-7 first image, 8-15 second), size (16-23 first, 24-31 second).
TEST(ValueTables, SizeQualityCodesMatchTheirLabels)
{
    // Gives the size number expected in the code. The -1 for an unknown name can never equal a
    // byte masked to 0-255, so a misspelt label fails the comparison.
    auto sizeOf = [](const std::string& s) -> int {
        if (s == "L" || s == "Large") return 0;
        if (s == "M" || s == "Medium") return 1;
        if (s == "S" || s == "Small") return 2;
        if (s == "M1" || s == "Medium1") return 5;
        if (s == "M2" || s == "Medium2") return 6;
        return -1;
    };
    // Here -1 also means "not a RAW name" and sends the label down the JPEG branch below. Two
    // naming schemes share the numbers: mRaw and sRaw1 are both 1, sRaw and sRaw2 both 2.
    auto rawSizeOf = [](const std::string& s) -> int {
        if (s == "Raw") return 0;
        if (s == "mRaw" || s == "sRaw1") return 1;
        if (s == "sRaw" || s == "sRaw2") return 2;
        return -1;
    };
    // "Large/fine", "Medium1 JPEG", "M/norm" -> size, quality
    auto parseJpeg = [&](const std::string& s, int& size, int& quality) {
        std::string::size_type cut = s.find_first_of("/ ");
        std::string name = s.substr(0, cut);
        // Without a separator the rest must be empty: npos + 1 wraps to 0, and substr would return
        // the whole label, making the quality of a bare "L" -1 instead of 3.
        std::string rest = cut == std::string::npos ? "" : s.substr(cut + 1);
        size = sizeOf(name);
        // A size with no quality word, or with just "JPEG", counts as fine. The rfind at position
        // 0 is a starts-with test, so longer forms of "norm" also give 2.
        quality = (rest == "fine" || rest == "JPEG" || rest.empty()) ? 3 : (rest.rfind("norm", 0) == 0 ? 2 : -1);
    };

    for (const TableCase& t : kSizeQualityTables) {
        SCOPED_TRACE(t.name);
        for (int i = 0; i < t.count; ++i) {
            const std::string label = t.rows[i].label;
            const uint32_t v = t.rows[i].value;
            SCOPED_TRACE(label);
            // For example 0x1000304 splits into q1 = 4, q2 = 3, s1 = 0, s2 = 1, which agrees with
            // its label "Raw+M/fine": a full-size RAW plus a medium fine JPEG.
            const int q1 = v & 0xff, q2 = (v >> 8) & 0xff, s1 = (v >> 16) & 0xff, s2 = (v >> 24) & 0xff;
            const std::string::size_type plus = label.find('+');
            // The part before '+' describes the first image. With neither '+' nor '/', find
            // returns npos and the whole label is taken, as for a plain "Raw".
            const std::string first = label.substr(0, plus == std::string::npos ? label.find('/') : plus);
            if (rawSizeOf(first) >= 0) {
                EXPECT_EQ(q1, 4);
                EXPECT_EQ(s1, rawSizeOf(first));
                if (plus == std::string::npos) {
                    // A RAW on its own leaves both bytes of the second image zero.
                    EXPECT_EQ(q2, 0);
                    EXPECT_EQ(s2, 0);
                } else {
                    int size = -1, quality = -1;
                    parseJpeg(label.substr(plus + 1), size, quality);
                    EXPECT_EQ(s2, size);
                    EXPECT_EQ(q2, quality);
                }
            } else {
                int size = -1, quality = -1;
                parseJpeg(label, size, quality);
                EXPECT_EQ(s1, size);
                EXPECT_EQ(q1, quality);
                // A lone JPEG is the first image, so the upper byte of each pair stays zero.
                EXPECT_EQ(q2, 0);
                EXPECT_EQ(s2, 0);
            }
        }
    }
}

TEST(ValueLookup, RowsForDescribedValuesKeepCameraOrderAndSkipUnknown)
{
    // 0x41 has no row in the ISO table and is dropped without leaving a gap, so four codes give
    // three rows.
    const int32_t described[] = {0x58, 0x0, 0x41, 0x48};
    const auto rows = RowsForValues(Eos40D_ISO, 27, described, 4);
    // Stops the test before the indexing below could run past a shorter result.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_STREQ(rows[0]->label, "400");
    EXPECT_STREQ(rows[1]->label, "Auto");
    EXPECT_STREQ(rows[2]->label, "100");

    // A repeated code finds its first row each time.
    const int32_t av[] = {0x38, 0x38};
    const auto avRows = RowsForValues(Eos30D_Av, 67, av, 2);
    ASSERT_EQ(avRows.size(), 2u);
    // Comparing addresses shows that the result points into the table itself and picks row 18, not
    // the later row with the same code.
    EXPECT_EQ(avRows[0], &Eos30D_Av[18]);
    EXPECT_EQ(avRows[1], &Eos30D_Av[18]);
}

TEST(ValueLookup, RowsForValuesReadsNoMoreThanADescriptionHolds)
{
    // Eight codes more than the limit, all of them known to the table, so only the cap can shorten
    // the result.
    int32_t described[kMaxDescribedValues + 8];
    for (int32_t& v : described)
        v = 0x48;
    EXPECT_EQ(RowsForValues(Eos40D_ISO, 27, described, kMaxDescribedValues + 8).size(),
              size_t(kMaxDescribedValues));
    // A zero or negative count, a null list and a table of no rows all give an empty result.
    EXPECT_TRUE(RowsForValues(Eos40D_ISO, 27, described, 0).empty());
    EXPECT_TRUE(RowsForValues(Eos40D_ISO, 27, described, -5).empty());
    EXPECT_TRUE(RowsForValues(Eos40D_ISO, 27, nullptr, 3).empty());
    EXPECT_TRUE(RowsForValues(Eos40D_ISO, 0, described, 3).empty());
}
