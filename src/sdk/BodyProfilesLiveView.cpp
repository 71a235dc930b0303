// The live-view bodies: settings as each reports them, and their custom
// functions in blocks (block 1 exposure, 2-4 image, 5-6 AF and drive with
// mirror lock-up at 6/15, 7-8 operation).
#include "sdk/BodyProfileData.h"
#include "sdk/BodyProfileQualities.h"
#include "sdk/ValueLists.h"

#include <algorithm>

namespace sdksim {

namespace {

// Used by the two 1D bodies here in place of kWhiteBalances. It is filled during static
// initialisation, so the profiles that read it have to be built later, as the function-local
// static in AllProfiles does on the first lookup.
const std::vector<uint32_t> kWhiteBalances1D = {0, 1, 8, 2, 3, 4, 5, 6, 0xF, 0x10, 0x12, 0x13, 9};

// Every live-view body speaks the newer protocol.
uint32_t Quality(uint32_t sizeQualityCode)
{
    // The current quality and the list from Qualities must be made with the same protocol;
    // otherwise a body would hold a current value encoded differently from the ones it offers.
    return ImageQualityValue(Protocol::Newer, sizeQualityCode);
}

std::vector<uint32_t> Qualities(const std::vector<uint32_t>& sizeQualityCodes)
{
    // Takes the same size and quality codes as Quality, so a body's current code, such as 0x3,
    // should also be among the codes its family list passes in here.
    return ImageQualityValues(Protocol::Newer, sizeQualityCodes);
}

// Live-view properties every one of these bodies has: output off, live view
// not yet enabled, quick-mode AF, no depth-of-field preview, whole view.
std::vector<SettingRow> WithLiveView(std::vector<SettingRow> rows)
{
    // Each row gives the property, its current value and the values it offers. The output device
    // has an empty list, unlike the other four, so code that reads these rows must cope with a
    // property that has a value but no choices. Zoom starts at 1 because 0 is not among its
    // values.
    const std::vector<SettingRow> liveView = {
        {kEdsPropID_Evf_OutputDevice,        0, {}},
        {kEdsPropID_Evf_Mode,                0, {0, 1}},
        {kEdsPropID_Evf_AFMode,              0, {0, 1, 2}},
        {kEdsPropID_Evf_DepthOfFieldPreview, 0, {0, 1}},
        {kEdsPropID_Evf_Zoom,                1, {1, 5}},
    };
    // Appended without looking for rows of the same property, so `rows` must not hold any of these
    // five already, or the body would have two rows for one property.
    rows.insert(rows.end(), liveView.begin(), liveView.end());
    return rows;
}

// A sister body's settings: `rows` with each row of `changes` in place of the
// row of the same property.
std::vector<SettingRow> Changed(std::vector<SettingRow> rows, const std::vector<SettingRow>& changes)
{
    // Changes are applied in order, each to the result of the one before, so if two name the same
    // property the later one wins. An empty list returns the rows as they came in.
    for (const SettingRow& change : changes) {
        // Looked up again for each change, because a push_back in an earlier round may have
        // invalidated iterators. The whole row is replaced, so a change has to carry the value
        // list as well as the current value. A property without a row yet is added at the end.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const SettingRow& r) { return r.id == change.id; });
        if (row != rows.end())
            *row = change;
        else
            rows.push_back(change);
    }
    return rows;
}

// In these profiles the current value of a setting has to be one that its list offers. The colour
// temperature shows how to check it: 5200 = 2500 + 27 * 100, so it falls on a step of Range(2500,
// 10000, 100). A change to a bound, a step or a starting value needs the same check.
BodyProfile Eos5DMarkII()
{
    // The values are matched to fields by position, so swapping two neighbouring strings, flags or
    // sizes would still compile and give a wrong profile. The first flag is true for the bodies in
    // LiveViewBodyProfiles and false for those in OlderBodyProfiles, and should agree with whether
    // the settings go through WithLiveView.
    return BodyProfile{
        "Canon EOS 5D Mark II", "0930523456", "Varlen Tester", "2.0.4", 100, "2010-03-05 10:00:00",
        true, true, 5616, 3744,
        WithLiveView({
            {kEdsPropID_SaveTo,               1,          kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(0x3),     Qualities(Eos50DFamilyQualities())},
            {kEdsPropID_AEMode,               2,          {2}},
            {kEdsPropID_Tv,                   0x68,       Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x30,       ThirdStops(0x28, 0x58)},
            {kEdsPropID_ISOSpeed,             0x48,       Join(Join({0, 0x40}, ThirdStops(0x48, 0x78)), {0x80, 0x88})},
            {kEdsPropID_MeteringMode,         3,          kMetering},
            {kEdsPropID_DriveMode,            0,          {0, 1, 0x10}},
            {kEdsPropID_AFMode,               0,          kAfModes},
            {kEdsPropID_WhiteBalance,         0,          kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5200,       Range(2500, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,          CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,          CompensationThirds(2)},
            {kEdsPropID_PictureStyle,         0x81,       kPictureStyles},
            {kEdsPropID_ColorSpace,           1,          kColourSpaces},
        }),
        {
            {1, {0, 0, 0, 0, 0, 0, 0, 0}},
            {2, {0, 0, 0, 0}},
            {5, {0, 0, 0, 0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0, 0, 0, 0, 0, 0}},
        },
        {},
    };
}

// Starts away from the usual values in several places: it is the only live-view body with a
// quality other than 0x3 and with a non-zero exposure compensation. As a signed byte 0xFD is -3,
// so the list from CompensationThirds has to hold negative steps in this unsigned form.
BodyProfile Eos7D()
{
    // The last part holds a custom function with several values, which doesn't fit the one number
    // per entry of the blocks above it. Its key packs block and entry into one number: 7 * 256 +
    // 12 = 1804, or 0x70C, with the block in the high byte and the entry in the low byte.
    return BodyProfile{
        "Canon EOS 7D", "0280512345", "Varlen Tester", "1.2.1", 80, "2010-03-05 10:00:00",
        true, true, 5184, 3456,
        WithLiveView({
            {kEdsPropID_SaveTo,               1,          kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(0x304),   Qualities(Eos50DFamilyQualities())},
            {kEdsPropID_AEMode,               3,          {3}},
            {kEdsPropID_Tv,                   0x78,       Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x38,       ThirdStops(0x25, 0x50)},
            {kEdsPropID_ISOSpeed,             0x50,       Join(Join({0}, ThirdStops(0x48, 0x78)), {0x80})},
            {kEdsPropID_MeteringMode,         3,          kMetering},
            {kEdsPropID_DriveMode,            0,          {0, 4, 5, 0x10, 0x11}},
            {kEdsPropID_AFMode,               1,          kAfModes},
            {kEdsPropID_WhiteBalance,         1,          kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5200,       Range(2500, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0xFD,       CompensationThirds(5)},
            {kEdsPropID_FlashCompensation,    0,          CompensationThirds(3)},
            {kEdsPropID_PictureStyle,         0x83,       kPictureStyles},
            {kEdsPropID_ColorSpace,           1,          kColourSpaces},
        }),
        {
            {1, {0, 0, 0, 0, 0, 0}},
            {2, {0, 0, 0}},
            {5, {0, 0, 0, 0, 0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        },
        {
            // Button assignment: element 1 the shutter button, element 3 the AF-ON button.
            {7 * 256 + 12, {4, 0, 0, 0}},
        },
    };
}

// The current ISO value is 0, which is a real member of the list and not a sign that nothing is
// set. Dropping 0 from the list would leave the body with a current value it doesn't offer.
BodyProfile Eos50D()
{
    // AEMode offers just its current value, as on the other live-view bodies apart from the two 1D
    // ones. To start such a body in another mode, change both the value and the one-element list.
    return BodyProfile{
        "Canon EOS 50D", "0520312345", "", "1.0.3", 75, "2010-03-05 10:00:00",
        true, true, 4752, 3168,
        WithLiveView({
            {kEdsPropID_SaveTo,               1,          kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(0x3),     Qualities(Eos50DFamilyQualities())},
            {kEdsPropID_AEMode,               0,          {0}},
            {kEdsPropID_Tv,                   0x70,       Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x30,       ThirdStops(0x25, 0x50)},
            {kEdsPropID_ISOSpeed,             0,          Join(Join({0}, ThirdStops(0x48, 0x70)), {0x78, 0x80})},
            {kEdsPropID_MeteringMode,         3,          kMetering},
            {kEdsPropID_DriveMode,            0,          {0, 4, 5, 0x10, 0x11}},
            {kEdsPropID_AFMode,               0,          kAfModes},
            {kEdsPropID_WhiteBalance,         0,          kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5200,       Range(2500, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,          CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,          CompensationThirds(2)},
            {kEdsPropID_PictureStyle,         0x81,       kPictureStyles},
            {kEdsPropID_ColorSpace,           1,          kColourSpaces},
        }),
        {
            {1, {0, 0, 0, 0, 0, 0, 0}},
            {2, {0, 0, 0, 0}},
            {5, {0, 0, 0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0, 0, 0, 0}},
        },
        {},
    };
}

// Its colour temperatures begin at 2800, not at the 2500 of the other live-view bodies that have
// them; 5200 still falls on a step, as 2800 + 24 * 100.
BodyProfile Eos40D()
{
    // Blocks carry their own number, so gaps are allowed: here 3 and 4 are left out and 8 follows
    // 7. Entries count from 1, which makes the 1 at the end of block 8 its entry 16; removing a
    // value before it would shift it to another function.
    return BodyProfile{
        "Canon EOS 40D", "1120712345", "", "1.1.1", 90, "2010-03-05 10:00:00",
        true, false, 3888, 2592,
        WithLiveView({
            {kEdsPropID_SaveTo,               1,          kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(0x3),     Qualities(Eos40DQualities())},
            {kEdsPropID_AEMode,               1,          {1}},
            {kEdsPropID_Tv,                   0x60,       Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x30,       ThirdStops(0x28, 0x58)},
            {kEdsPropID_ISOSpeed,             0x48,       Join(Join({0}, ThirdStops(0x48, 0x68)), {0x70})},
            {kEdsPropID_MeteringMode,         3,          kMetering},
            {kEdsPropID_DriveMode,            0,          {0, 4, 5, 0x10, 0x11}},
            {kEdsPropID_AFMode,               0,          kAfModes},
            {kEdsPropID_WhiteBalance,         0,          kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5200,       Range(2800, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,          CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,          CompensationThirds(2)},
            {kEdsPropID_PictureStyle,         0x81,       kPictureStyles},
            {kEdsPropID_ColorSpace,           1,          kColourSpaces},
        }),
        {
            {1, {0, 0, 0, 0, 0, 0}},
            {2, {0, 0, 0, 0}},
            {5, {0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0, 0}},
            // Entry 16: the live-view histogram shown on the computer.
            {8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        },
        {},
    };
}

// The 450D's settings; its sister bodies answer the same but for a few.
std::vector<SettingRow> Eos450DSettings()
{
    // There is no colour temperature row, and the white balance list is kWhiteBalancesNoKelvin to
    // match; a body that gains one needs the other too. The live-view rows are left out because
    // each caller adds them with WithLiveView. A change here also reaches the 500D and 1000D, and
    // through kOtherNames their Rebel and Kiss names and the 550D.
    return {
        {kEdsPropID_SaveTo,               1,          kSaveTo},
        {kEdsPropID_ImageQuality,         Quality(0x3),     Qualities(Eos450DFamilyQualities())},
        {kEdsPropID_AEMode,               2,          {2}},
        {kEdsPropID_Tv,                   0x68,       Join({0x0C}, ThirdStops(0x10, 0x98))},
        {kEdsPropID_Av,                   0x30,       ThirdStops(0x25, 0x50)},
        {kEdsPropID_ISOSpeed,             0x48,       {0, 0x48, 0x50, 0x58, 0x60, 0x68}},
        {kEdsPropID_MeteringMode,         3,          kMetering},
        {kEdsPropID_DriveMode,            0,          {0, 1, 0x10, 0x11, 7}},
        {kEdsPropID_AFMode,               0,          kAfModes},
        {kEdsPropID_WhiteBalance,         0,          kWhiteBalancesNoKelvin},
        {kEdsPropID_ExposureCompensation, 0,          CompensationThirds(2)},
        {kEdsPropID_FlashCompensation,    0,          CompensationThirds(2)},
        {kEdsPropID_PictureStyle,         0x81,       kPictureStyles},
        {kEdsPropID_ColorSpace,           1,          kColourSpaces},
    };
}

BodyProfile Eos450D()
{
    // Block 6 has to stay long enough to hold entry 15, the mirror lock-up, even though its values
    // are all 0. Shortening it to the entries that seem to matter would remove that function from
    // the body.
    return BodyProfile{
        "Canon EOS 450D", "1720112345", "", "1.0.9", 60, "2010-03-05 10:00:00",
        true, false, 4272, 2848,
        WithLiveView(Eos450DSettings()),
        {
            {1, {0, 0, 0}},
            {2, {0, 0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0, 0}},
        },
        {},
    };
}

// Two rows differ from the 450D: the mode becomes 0, and the ISO list gains 0x70 and 0x78 with 0
// as the current value. The remaining rows, such as the shutter speeds up to 0x98, come from
// Eos450DSettings.
BodyProfile Eos500D()
{
    // Changed works on the plain settings and WithLiveView adds its rows afterwards. In that order
    // a change to a live-view property would be added as a new row and then doubled, so such a
    // change belongs outside WithLiveView.
    return BodyProfile{
        "Canon EOS 500D", "2380112345", "", "1.1.1", 85, "2010-03-05 10:00:00",
        true, true, 4752, 3168,
        WithLiveView(Changed(Eos450DSettings(), {
            {kEdsPropID_AEMode,               0,          {0}},
            {kEdsPropID_ISOSpeed,             0,          {0, 0x48, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78}},
        })),
        {
            {1, {0, 0, 0, 0}},
            {2, {0, 0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            // Entry 1: shutter button / AE lock button assignment.
            {7, {0, 0, 0}},
        },
        {},
    };
}

// Only the metering list differs from the 450D. The current value 3 is repeated because Changed
// replaces the complete row, and it must also be in kMeteringNoSpot. The custom functions are not
// shared, so they are written out in full.
BodyProfile Eos1000D()
{
    return BodyProfile{
        "Canon EOS 1000D", "1880112345", "", "1.0.7", 50, "2010-03-05 10:00:00",
        true, false, 3888, 2592,
        WithLiveView(Changed(Eos450DSettings(), {
            {kEdsPropID_MeteringMode,         3,          kMeteringNoSpot},
        })),
        {
            {1, {0, 0}},
            {2, {0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0}},
        },
        {},
    };
}

// The only live-view body whose ISO list has no 0; it begins with 0x40 and then runs from 0x48.
// Code that looks for a body's ISO choices therefore can't count on 0 being there.
BodyProfile Eos1DMarkIII()
{
    // The fifth value, 0xFFFF, is far above the 50 to 100 of the other live-view bodies, so code
    // that uses that field can't take 100 as its upper limit.
    return BodyProfile{
        "Canon EOS-1D Mark III", "501234", "Varlen Tester", "1.2.3", 0xFFFF, "2010-03-05 10:00:00",
        true, false, 3888, 2592,
        WithLiveView({
            {kEdsPropID_SaveTo,               1,          kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(0x3),     Qualities(Eos1D3Qualities())},
            {kEdsPropID_AEMode,               3,          kCreativeModes},
            {kEdsPropID_Tv,                   0x78,       Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x30,       ThirdStops(0x20, 0x50)},
            {kEdsPropID_ISOSpeed,             0x48,       Join(Join({0x40}, ThirdStops(0x48, 0x70)), {0x78})},
            {kEdsPropID_MeteringMode,         3,          kMetering},
            {kEdsPropID_DriveMode,            4,          {0, 4, 5, 0x10, 0x11}},
            {kEdsPropID_AFMode,               1,          {0, 1}},
            {kEdsPropID_WhiteBalance,         0,          kWhiteBalances1D},
            {kEdsPropID_ColorTemperature,     5500,       Range(2500, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,          CompensationThirds(3)},
            {kEdsPropID_FlashCompensation,    0,          CompensationThirds(3)},
            {kEdsPropID_PictureStyle,         0x84,       kPictureStyles},
            {kEdsPropID_ColorSpace,           2,          kColourSpaces},
        }),
        {
            {1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {2, {0, 0, 0, 0, 0, 0}},
            {5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        },
        {},
    };
}

// The current aperture value 0x20 is also the lower bound of its list, so raising that bound would
// leave it outside. The ISO list is put together from three pieces, with 0 and 0x40 before the
// range and 0x88, 0x90 and 0x98 after it; Join takes two lists, hence the nested call.
BodyProfile Eos1DMarkIV()
{
    // AEMode offers kCreativeModes and starts at 2, so unlike the single-mode bodies this one can
    // start in another of those modes by changing the value alone. Block 8 ends with 1, as on the
    // 40D, while the Mark III has 0 there.
    return BodyProfile{
        "Canon EOS-1D Mark IV", "601234", "Varlen Tester", "1.0.6", 95, "2010-03-05 10:00:00",
        true, true, 4896, 3264,
        WithLiveView({
            {kEdsPropID_SaveTo,               1,          kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(0x3),     Qualities(Eos1D4Qualities())},
            {kEdsPropID_AEMode,               2,          kCreativeModes},
            {kEdsPropID_Tv,                   0x80,       Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x20,       ThirdStops(0x20, 0x50)},
            {kEdsPropID_ISOSpeed,             0x58,       Join(Join({0, 0x40}, ThirdStops(0x48, 0x80)), {0x88, 0x90, 0x98})},
            {kEdsPropID_MeteringMode,         3,          kMetering},
            {kEdsPropID_DriveMode,            5,          {0, 4, 5, 0x10, 0x11}},
            {kEdsPropID_AFMode,               1,          {0, 1}},
            {kEdsPropID_WhiteBalance,         0,          kWhiteBalances1D},
            {kEdsPropID_ColorTemperature,     5500,       Range(2500, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,          CompensationThirds(3)},
            {kEdsPropID_FlashCompensation,    0,          CompensationThirds(3)},
            {kEdsPropID_PictureStyle,         0x81,       kPictureStyles},
            {kEdsPropID_ColorSpace,           1,          kColourSpaces},
        }),
        {
            {1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {2, {0, 0, 0, 0, 0, 0}},
            {5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
            {8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        },
        {},
    };
}

}  // namespace

std::vector<BodyProfile> LiveViewBodyProfiles()
{
    // A body has to be named here to be found by FindBodyProfile or to serve as sameAs in
    // kOtherNames. The order carries through to KnownProductNames. Every call builds the profiles
    // anew, which AllProfiles limits to one time.
    return {Eos5DMarkII(), Eos7D(), Eos50D(), Eos40D(), Eos450D(), Eos500D(), Eos1000D(), Eos1DMarkIII(),
            Eos1DMarkIV()};
}

}  // namespace sdksim
