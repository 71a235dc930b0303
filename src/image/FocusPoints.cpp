/*
 * Turns a camera model name and its raw autofocus bits into boxes and draws them over a picture.
 * LayoutFocusPoints matches the lower-cased name, picks one layout function and the bit field that
 * goes with it, and fills a list of boxes in the unturned frame. MapFocusPoint then carries each
 * box into the turned bitmap, so the layout functions never deal with rotation. The wxBitmap
 * overload of DrawFocusPoints wraps the device context one, which undoes the swap of width and
 * height before asking for a layout. Positions are integer fractions of the frame, so they scale
 * with the picture.
 */
#include "image/FocusPoints.h"

#include "image/Exif.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include <cstring>
#include <iterator>

namespace {

// None stands for a name that matches no pattern; such a body can still get a layout through the
// literal name tests in LayoutFocusPoints.
enum class Family { None, Eos500D, Eos550D, Eos450D, Eos1000D, Eos400D, Eos350D, Eos300D };

struct FamilyPattern
{
    const char* pattern;
    Family family;
};

// First pattern found anywhere in the lower-cased name wins, so the longer
// names come before the shorter ones they contain ("xsi" before "xs").
const FamilyPattern kFamilyPatterns[] = {
    { "500d", Family::Eos500D },
    { "x3", Family::Eos500D },
    { "t1i", Family::Eos500D },
    { "550d", Family::Eos550D },
    { "x4", Family::Eos550D },
    { "t2i", Family::Eos550D },
    { "450d", Family::Eos450D },
    { "kiss digital x2", Family::Eos450D },
    { "xsi", Family::Eos450D },
    { "1000d", Family::Eos1000D },
    { "kiss digital f", Family::Eos1000D },
    { "xs", Family::Eos1000D },
    { "400d", Family::Eos400D },
    { "kiss digital x", Family::Eos400D },
    { "xti", Family::Eos400D },
    { "350d", Family::Eos350D },
    { "kiss digital n", Family::Eos350D },
    { "xt", Family::Eos350D },
    { "300d", Family::Eos300D },
    { "kiss digital", Family::Eos300D },
    { "rebel", Family::Eos300D },
};

// The 45-point bodies' x positions, in a frame 2464 units wide.
const int row1[] = { 839, 975, 1110, 1232, 1354, 1489, 1625 };
const int row2[] = { 660, 789, 917, 1046, 1175, 1289, 1418, 1547, 1675, 1804 };
// The rows are used as 7, 10, 11, 10 and 7 points, 45 in total; 1232 is the middle of the
// 2464-unit frame.
const int middleRow[] = { 596, 724, 853, 982, 1110, 1232, 1354, 1482, 1611, 1740, 1868 };

// Lower-cases the model once, so the texts searched for must be lower case to match. They pass
// through wxGetTranslation first, which hands a text back unchanged when it has no translation.
class ModelName
{
public:
    explicit ModelName(const wxString& model) : m_lower(model.Lower()) {}

    bool Holds(const char* text) const { return m_lower.find(wxGetTranslation(text)) != wxString::npos; }
    // Searches from index 1, so a match at the very start does not count: "canon eos-1d" holds
    // "eos-1d" at index 6, while a bare "eos-1d" fails.
    bool HoldsAfterFirst(const char* text) const
    {
        return m_lower.find(wxGetTranslation(text), 1) != wxString::npos;
    }
    Family GetFamily() const
    {
        for (const FamilyPattern& row : kFamilyPatterns) {
            if (Holds(row.pattern))
                return row.family;
        }
        return Family::None;
    }

private:
    wxString m_lower;
};

bool Bit(uint32_t value, int bit)
{
    return (value >> bit) & 1u;
}

// The bit must lie within 0 to 63 for an 8-byte mask; the highest one Layout45 asks for is 58, bit
// 2 of byte 7.
bool MaskBit(const unsigned char* mask, int bit)
{
    return (mask[bit / 8] >> (bit % 8)) & 1u;
}

// Scales the fixed rows to the frame: at 2464 by 1648 a box is 82 by 116 and the rows lie at y
// 475, 652, 824, 996 and 1173. The contiguous numbering runs from bit 0 to 44; the gapped one runs
// from 10 to 58 and skips 17, 18, 50 and 51.
void Layout45(const FocusPointInputs& in, bool contiguous, int W, int H, FocusPointLayout& layout)
{
    const int bw = (82 * W + 41) / 2464;
    const int bh = (116 * H + 58) / 1648;
    struct Row
    {
        const int* table;
        int count;
        int y;
        int firstContiguousBit;
        int firstGappedBit;
    };
    const Row rows[] = {
        { row1, int(std::size(row1)), H / 2 - 349 * H / 1648, 0, 10 },
        { row2, int(std::size(row2)), H / 2 - 172 * H / 1648, 7, 19 },
        { middleRow, int(std::size(middleRow)), H / 2, 17, 29 },
        { row2, int(std::size(row2)), H / 2 + 172 * H / 1648, 28, 40 },
        { row1, int(std::size(row1)), H / 2 + 349 * H / 1648, 38, 52 },
    };
    for (const Row& row : rows) {
        for (int i = 0; i < row.count; ++i) {
            // The index in the row is also the offset from the row's first bit, so the x tables
            // must stay in bit order: index 3 of the middle row is bit 20 or 32.
            const int bit = (contiguous ? row.firstContiguousBit : row.firstGappedBit) + i;
            layout.points.push_back({ W * row.table[i] / 2464, row.y, bw, bh, MaskBit(in.afPointMask, bit) });
        }
    }
}

// Selects the bit column Layout7 reads; the 300D goes by Eos10D as well.
enum class SevenPointBits { Eos350D, Eos10D, Eos1000D };

// The variants share one geometry and differ in which bit belongs to which point: the far left box
// is bit 1, 6 or 5, so 0x02, 0x40 or 0x20 lights it.
void Layout7(uint32_t bits, SevenPointBits variant, int W, int H, FocusPointLayout& layout)
{
    const int bw = (82 * W + 41) / 2464;
    const int bh = (116 * H + 58) / 1648;
    const int cx = W / 2;
    const int cy = H / 2;
    struct Point
    {
        int x, y, width, height;
        int bit350D, bit10D, bit1000D;
    };
    // Top and bottom swap bw and bh: at 2464 by 1648 they are 116 by 82 where the side boxes are
    // 82 by 116. The centre is a square of side bh.
    const Point points[] = {
        { W / 6, cy, bw, bh, 1, 6, 5 },          // far left
        { cx - W / 5, cy, bw, bh, 2, 5, 3 },     // left
        { cx, cy, bh, bh, 3, 3, 0 },             // centre
        { cx + W / 5, cy, bw, bh, 4, 1, 4 },     // right
        { W * 5 / 6, cy, bw, bh, 5, 0, 6 },      // far right
        { cx, H / 4, bh, bw, 6, 4, 1 },          // top
        { cx, H * 3 / 4, bh, bw, 0, 2, 2 },      // bottom
    };
    for (const Point& p : points) {
        const int bit = variant == SevenPointBits::Eos350D ? p.bit350D
                      : variant == SevenPointBits::Eos10D  ? p.bit10D
                                                           : p.bit1000D;
        layout.points.push_back({ p.x, p.y, p.width, p.height, Bit(bits, bit) });
    }
}

// Bits 12 to 15 say how to read the rest: 0x1000 lights the centre whatever the low bits hold,
// 0x3000 lets bits 2, 1 and 0 light left, centre and right, so 0x3005 lights the outer two. With
// any other kind the three boxes are still laid out, none in focus.
void Layout3(uint32_t used, int W, int H, FocusPointLayout& layout)
{
    const int bw = (82 * W + 41) / 2464;
    const int bh = (116 * H + 58) / 1648;
    const uint32_t kind = used & 0xF000;
    const bool single = kind == 0x1000;
    const bool chosen = kind == 0x3000;
    layout.circleRadius = W * 10 / 75;
    layout.points.push_back({ W / 3, H / 2, bw, bh, chosen && Bit(used, 2) });
    layout.points.push_back({ W / 2, H / 2, bw, bh, single || (chosen && Bit(used, 1)) });
    layout.points.push_back({ W * 2 / 3, H / 2, bw, bh, chosen && Bit(used, 0) });
}

// The vertical offsets y1 and y2 are fractions of the width, measured from the top edge and
// mirrored from the bottom: at 1474 by 983 the five rows lie at 281, 379, 491, 604 and 702.
void Layout19(uint32_t bits, int W, int H, FocusPointLayout& layout)
{
    const int bw = 62 * W / 1474;
    const int bh = 75 * W / 1474;
    const int x1 = 347 * W / 1474;
    const int x2 = 484 * W / 1474;
    const int x3 = 624 * W / 1474;
    const int y1 = 281 * W / 1474;
    const int y2 = 379 * W / 1474;
    const int cx = W / 2;
    const int cy = H / 2;
    struct Point
    {
        int x, y, bit;
    };
    // Bits 0 to 15 and 21 to 23 belong to one point each; 16 to 20 are not read.
    const Point points[] = {
        { cx, y1, 14 },
        { x2, y2, 10 }, { x3, y2, 2 }, { cx, y2, 6 }, { W - x3, y2, 1 }, { W - x2, y2, 9 },
        { x1, cy, 22 }, { x2, cy, 12 }, { x3, cy, 4 }, { cx, cy, 7 }, { W - x3, cy, 3 }, { W - x2, cy, 11 },
        { W - x1, cy, 21 },
        { x2, H - y2, 8 }, { x3, H - y2, 0 }, { cx, H - y2, 5 }, { W - x3, H - y2, 15 }, { W - x2, H - y2, 23 },
        { cx, H - y1, 13 },
    };
    for (const Point& p : points)
        layout.points.push_back({ p.x, p.y, bw, bh, Bit(bits, p.bit) });
}

// fiveDPlaces: the 5D Mark II and 5D spacing; fiveDBits: the 5D's bit order.
void Layout9(uint32_t bits, bool fiveDPlaces, bool fiveDBits, int W, int H, FocusPointLayout& layout)
{
    // L and S are the long and short sides of a box. The vertical offsets c and e come from W like
    // the horizontal ones: 3360 wide in the 5D spacing, a is 970 and c is 810.
    const int L = 21 * W / 1000;
    const int S = 14 * W / 1000;
    const int cx = W / 2;
    const int cy = H / 2;
    const int a = fiveDPlaces ? 97 * W / 336 : 62 * W / 267;
    const int b = fiveDPlaces ? 134 * W / 336 : W / 3;
    const int c = fiveDPlaces ? 81 * W / 336 : 50 * W / 267;
    const int e = fiveDPlaces ? 95 * W / 336 : 69 * W / 267;
    struct Point
    {
        int x, y, width, height;
        int bit, bit5D;
    };
    // The bit column counts row by row from the top point to the bottom one; bit5D goes clockwise
    // round the ring from the left point and gives the centre 8.
    const Point points[] = {
        { a, cy, S, L, 3, 0 },          // left
        { cx, cy, L, L, 4, 8 },         // centre
        { W - a, cy, S, L, 5, 4 },      // right
        { cx, c, L, S, 0, 2 },          // top
        { cx, H - c, L, S, 8, 6 },      // bottom
        { b, e, S, L, 1, 1 },           // upper left
        { W - b, e, S, L, 2, 3 },       // upper right
        { b, H - e, S, L, 6, 7 },       // lower left
        { W - b, H - e, S, L, 7, 5 },   // lower right
    };
    for (const Point& p : points)
        layout.points.push_back({ p.x, p.y, p.width, p.height, Bit(bits, fiveDBits ? p.bit5D : p.bit) });
}

// Expects the unturned frame size, since MapFocusPoint does the turning; a rotation it refuses
// draws nothing.
void DrawFocusPoint(wxDC& dc, int frameWidth, int frameHeight, int rotation, const FocusPointBox& point,
                    const wxPen& outerPen, const wxPen& innerPen)
{
    FocusOutline o;
    if (!MapFocusPoint(point, frameWidth, frameHeight, rotation, &o))
        return;
    if (rotation == 0) {
        dc.SetPen(outerPen);
        dc.DrawRectangle(o.left, o.top, o.across, o.down);
        dc.SetPen(innerPen);
        dc.DrawRectangle(o.left + 1, o.top + 1, o.across - 2, o.down - 2);
        return;
    }
    // DrawLine leaves out its end point, so the four lines run round in a circuit: each one starts
    // on the corner the previous one left open.
    auto outline = [&dc](int l, int t, int a, int b) {
        dc.DrawLine(l, t, l + a, t);
        dc.DrawLine(l + a, t, l + a, t + b);
        dc.DrawLine(l + a, t + b, l, t + b);
        dc.DrawLine(l, t + b, l, t);
    };
    dc.SetPen(outerPen);
    outline(o.left, o.top, o.across, o.down);
    dc.SetPen(innerPen);
    outline(o.left + 1, o.top + 1, o.across - 2, o.down - 2);
}

}  // namespace

// Copies what the layout needs out of Exif, so the geometry can be run on plain values without a
// picture. m_afPointMask must hold at least the 8 bytes copied here.
FocusPointInputs FocusPointInputs::FromExif(const Exif& exif)
{
    FocusPointInputs in;
    in.model = exif.m_model;
    in.afPoints1 = exif.m_afPoints1;
    in.afPoints2 = exif.m_afPoints2;
    in.afPoints3 = exif.m_afPoints3;
    in.afPoints4 = exif.m_afPoints4;
    std::memcpy(in.afPointMask, exif.m_afPointMask, sizeof in.afPointMask);
    return in;
}

// The first matching branch wins, so "eos 5d mark ii" has to be tested before "eos 5d", which it
// contains. A name that matches nothing yields no points and radius 0, and nothing is drawn.
FocusPointLayout LayoutFocusPoints(const FocusPointInputs& in, int W, int H)
{
    FocusPointLayout layout;
    const ModelName name(in.model);
    const Family family = name.GetFamily();

    if (name.HoldsAfterFirst("eos-1d") || name.HoldsAfterFirst("eos-1ds")) {
        Layout45(in, name.HoldsAfterFirst("mark iii"), W, H, layout);
    } else if (family == Family::Eos350D) {
        Layout7(in.afPoints1, SevenPointBits::Eos350D, W, H, layout);
    } else if (name.Holds("eos 10d") || family == Family::Eos300D) {
        // The 10D and 300D share boxes and bit order, but the circle is set for the 10D alone.
        if (name.Holds("eos 10d"))
            layout.circleRadius = W * 11 / 100;
        Layout7(in.afPoints1, SevenPointBits::Eos10D, W, H, layout);
    } else if (family == Family::Eos1000D) {
        Layout7(in.afPoints1, SevenPointBits::Eos1000D, W, H, layout);
    } else if (name.Holds("eos d30") || name.Holds("eos d60")) {
        Layout3(in.afPoints4, W, H, layout);
    } else if (name.Holds("eos 7d")) {
        Layout19(in.afPoints2, W, H, layout);
    } else if (name.Holds("eos 20d") || name.Holds("eos 30d") || name.Holds("eos 40d") || name.Holds("eos 50d")
               || name.Holds("eos 5d mark ii") || family == Family::Eos400D || family == Family::Eos450D
               || family == Family::Eos500D || family == Family::Eos550D) {
        // The 400D is the one body of this branch left without a circle. Bodies matched by name
        // alone, such as the 30D, reach the last case, where a 2750-wide frame gives radius 230.
        const bool fiveDMarkII = name.Holds("eos 5d mark ii");
        if (name.Holds("eos 20d"))
            layout.circleRadius = W * 23 / 200;
        else if (fiveDMarkII)
            layout.circleRadius = W * 73 / 1000;
        else if (family != Family::Eos400D)
            layout.circleRadius = W * 23 / 275;
        // The Mark II takes the 5D's spacing but the bit order of the other 9-point bodies, hence
        // two separate flags.
        Layout9(in.afPoints2, fiveDMarkII, false, W, H, layout);
    } else if (name.Holds("eos 5d")) {
        layout.circleRadius = W * 73 / 1000;
        Layout9(in.afPoints3, true, true, W, H, layout);
    }
    return layout;
}

// Turns the box centre, then steps back half the turned size to reach the corner; width and height
// trade places at 90 and 270. A 20 by 10 box centred at (60, 40) in a 300 by 200 frame gets its
// corner at (50, 35) for 0, (155, 50) for 90, (230, 155) for 180 and (35, 230) for 270. When the
// result is false, outer is left untouched.
bool MapFocusPoint(const FocusPointBox& p, int frameWidth, int frameHeight, int rotation, FocusOutline* outer)
{
    const int hw = p.width / 2;
    const int hh = p.height / 2;
    switch (rotation) {
    case 0:
        *outer = { p.x - hw, p.y - hh, p.width, p.height };
        return true;
    case 90:
        *outer = { frameHeight - p.y - hh, p.x - hw, p.height, p.width };
        return true;
    case 180:
        *outer = { frameWidth - p.x - hw, frameHeight - p.y - hh, p.width, p.height };
        return true;
    case 270:
        *outer = { p.y - hh, frameWidth - p.x - hw, p.height, p.width };
        return true;
    default:
        return false;
    }
}

// Takes the unturned frame size, so a quarter turn swaps the two half sides that give the centre.
FocusOutline CentreCircleBox(int frameWidth, int frameHeight, int radius, int rotation)
{
    if (rotation == 90 || rotation == 270)
        return { frameHeight / 2 - radius, frameWidth / 2 - radius, 2 * radius, 2 * radius };
    return { frameWidth / 2 - radius, frameHeight / 2 - radius, 2 * radius, 2 * radius };
}

void DrawFocusPoints(wxDC& dc, int bitmapWidth, int bitmapHeight, const FocusPointInputs& inputs, int rotation)
{
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270)
        return;
    // The layout needs the frame before turning: a 200 by 300 bitmap at 90 comes from a 300 by 200
    // frame.
    const bool turned = rotation == 90 || rotation == 270;
    const int W = turned ? bitmapHeight : bitmapWidth;
    const int H = turned ? bitmapWidth : bitmapHeight;
    const FocusPointLayout layout = LayoutFocusPoints(inputs, W, H);

    const wxPen black(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID);
    const wxPen grey(wxColour(80, 80, 80), 1, wxPENSTYLE_SOLID);
    const wxPen darkRed(wxColour(180, 0, 0), 1, wxPENSTYLE_SOLID);
    const wxPen red(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID);
    // Without a fill, the ellipse and rectangles leave the picture visible inside them.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    // The circle goes first, so boxes that cross it end up on top.
    if (layout.circleRadius > 0) {
        const FocusOutline box = CentreCircleBox(W, H, layout.circleRadius, rotation);
        dc.SetPen(grey);
        dc.DrawEllipse(box.left, box.top, box.across, box.down);
    }
    for (const FocusPointBox& point : layout.points) {
        if (point.inFocus)
            DrawFocusPoint(dc, W, H, rotation, point, darkRed, red);
        else
            DrawFocusPoint(dc, W, H, rotation, point, black, grey);
    }
}

void DrawFocusPoints(wxBitmap* bitmap, const Exif& exif, int rotation)
{
    if (!bitmap || !bitmap->IsOk())
        return;
    // The overlay is a nicety: nothing that goes wrong here may reach the
    // caller, and the device context is released on every path.
    try {
        wxMemoryDC dc(*bitmap);
        DrawFocusPoints(dc, bitmap->GetWidth(), bitmap->GetHeight(), FocusPointInputs::FromExif(exif), rotation);
        // Frees the bitmap for use elsewhere; if drawing throws, the context's destructor does it
        // instead.
        dc.SelectObject(wxNullBitmap);
    } catch (...) {
    }
}
