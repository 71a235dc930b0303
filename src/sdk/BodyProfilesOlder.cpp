// The bodies without live view: settings as each reports them, and their
// numbered custom functions (C.Fn 4 shutter/AE lock button, 6 exposure
// increments, 12 mirror lock-up; 7 on the 350D and 400D). The 30D and 400D
// speak the newer protocol, the others the older one.
#include "sdk/BodyProfileData.h"
#include "sdk/BodyProfileQualities.h"
#include "sdk/ValueLists.h"

namespace sdksim {

namespace {

// Shared by the 1D and the 1D Mark II. It holds the same five codes as the newer 1D bodies but
// with 5 before 4, so the lists can't be swapped where the order counts.
const std::vector<uint32_t> kDrive1D = {0, 5, 4, 0x10, 0x11};

// Unlike its namesake for the live-view bodies it takes the protocol as an argument, because the
// bodies here are split between the two.
uint32_t Quality(Protocol protocol, uint32_t sizeQualityCode)
{
    return ImageQualityValue(protocol, sizeQualityCode);
}

// Must be given the same protocol as the Quality call in the same row. The family lists hold plain
// size and quality codes and know nothing of the protocol, so a mismatch would compile and go
// unnoticed.
std::vector<uint32_t> Qualities(Protocol protocol, const std::vector<uint32_t>& sizeQualityCodes)
{
    return ImageQualityValues(protocol, sizeQualityCodes);
}

// Short names that keep the quality rows of the profiles readable. Both calls in a row have to use
// the same one of the two.
const Protocol kOlder = Protocol::Older;
const Protocol kNewer = Protocol::Newer;

// Gives the values for a body whose custom functions are numbered straight through, with each
// function at 0. The profiles store the result under block 0, a number the live-view bodies don't
// use.
std::vector<uint32_t> NumberedFunctions(int count)
{
    // The round brackets matter: they ask for `count` zeros, while braces would make a list of two
    // values, so a count of 19 would become {19, 0}. The count must not be negative, since the
    // conversion to size_t would turn it into a huge size and the allocation would throw. A count
    // of 0 gives an empty list.
    return std::vector<uint32_t>(size_t(count), 0);
}

// Shares the quality list of the 20D and 5D but passes it through the newer protocol, so the same
// codes may lead to other values than on those two. Copying a quality row from one of them would
// bring the wrong protocol along.
BodyProfile Eos30D()
{
    // Values go to fields by position, as in the live-view profiles. The first flag is false and
    // the settings are listed without WithLiveView, so the body has none of the live-view
    // properties, and code asking for one must expect no row. The 19 functions are enough to reach
    // C.Fn 12, the mirror lock-up.
    return BodyProfile{
        "Canon EOS 30D", "0620112345", "", "1.0.6", 70, "2010-03-05 10:00:00",
        false, false, 3504, 2336,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kNewer, 0x3), Qualities(kNewer, Eos20DFamilyQualities())},
            {kEdsPropID_AEMode,               2,                    {2}},
            {kEdsPropID_Tv,                   0x68,                 Join({0x0C}, ThirdStops(0x10, 0x98))},
            {kEdsPropID_Av,                   0x30,                 ThirdStops(0x28, 0x58)},
            {kEdsPropID_ISOSpeed,             0x48,                 {0x48, 0x50, 0x58, 0x60, 0x68, 0x70}},
            {kEdsPropID_MeteringMode,         3,                    kMetering},
            {kEdsPropID_DriveMode,            0,                    {0, 1, 0x10}},
            {kEdsPropID_AFMode,               0,                    kAfModes},
            {kEdsPropID_WhiteBalance,         0,                    kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5200,                 Range(2800, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,                    CompensationThirds(2)},
            {kEdsPropID_PictureStyle,         0x81,                 kPictureStyles},
            {kEdsPropID_ColorSpace,           1,                    kColourSpaces},
        },
        {
            {0, NumberedFunctions(19)},
        },
        {},
    };
}

// Has picture styles although it speaks the older protocol, so the protocol can't be used to tell
// whether a body has that property; the 30D and 400D have it with the newer one.
BodyProfile Eos5D()
{
    // Several settings start away from the usual values, among them white balance 9, colour
    // temperature 5600 and colour space 2. Each still has to be in its list: 5600 = 2800 + 28 *
    // 100 falls on a step of the range. The ISO list adds 0x40 before the range and 0x70 after it,
    // and the current 0x48 is where the middle piece begins.
    return BodyProfile{
        "Canon EOS 5D", "0820112345", "", "1.1.1", 80, "2010-03-05 10:00:00",
        false, false, 4368, 2912,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kOlder, 0x3), Qualities(kOlder, Eos20DFamilyQualities())},
            {kEdsPropID_AEMode,               3,                    {3}},
            {kEdsPropID_Tv,                   0x70,                 Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x38,                 ThirdStops(0x20, 0x58)},
            {kEdsPropID_ISOSpeed,             0x48,                 Join(Join({0x40}, ThirdStops(0x48, 0x68)), {0x70})},
            {kEdsPropID_MeteringMode,         3,                    kMetering},
            {kEdsPropID_DriveMode,            0,                    {0, 1, 0x10}},
            {kEdsPropID_AFMode,               1,                    kAfModes},
            {kEdsPropID_WhiteBalance,         9,                    kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5600,                 Range(2800, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,                    CompensationThirds(2)},
            {kEdsPropID_PictureStyle,         0x84,                 kPictureStyles},
            {kEdsPropID_ColorSpace,           2,                    kColourSpaces},
        },
        {
            {0, NumberedFunctions(21)},
        },
        {},
    };
}

// Also serves the 10D through kOtherNames, so a change to the settings or to the number of
// functions here alters that body too. Only the name, the serial and the 3072 x 2048 sensor are
// the 10D's own.
BodyProfile Eos20D()
{
    // There is no picture style row at all, which is different from a row with an empty list. The
    // metering list is kMeteringNoSpot, while the 30D, close to it in many settings, has kMetering
    // and one more ISO value, 0x70.
    return BodyProfile{
        "Canon EOS 20D", "0420112345", "", "2.0.3", 65, "2010-03-05 10:00:00",
        false, false, 3504, 2336,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kOlder, 0x3), Qualities(kOlder, Eos20DFamilyQualities())},
            {kEdsPropID_AEMode,               0,                    {0}},
            {kEdsPropID_Tv,                   0x68,                 Join({0x0C}, ThirdStops(0x10, 0x98))},
            {kEdsPropID_Av,                   0x30,                 ThirdStops(0x28, 0x58)},
            {kEdsPropID_ISOSpeed,             0x48,                 {0x48, 0x50, 0x58, 0x60, 0x68}},
            {kEdsPropID_MeteringMode,         3,                    kMeteringNoSpot},
            {kEdsPropID_DriveMode,            0,                    {0, 1, 0x10}},
            {kEdsPropID_AFMode,               0,                    kAfModes},
            {kEdsPropID_WhiteBalance,         0,                    kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5200,                 Range(2800, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,                    CompensationThirds(2)},
            {kEdsPropID_ColorSpace,           1,                    kColourSpaces},
        },
        {
            {0, NumberedFunctions(18)},
        },
        {},
    };
}

// Uses the 450D family's quality codes with the newer protocol, as the 450D does, but shares no
// settings function with it. A change in Eos450DSettings doesn't reach this body, while a change
// to the quality list does.
BodyProfile Eos400D()
{
    // With 11 functions the list is too short for a C.Fn 12; the mirror lock-up is number 7 on
    // this body and on the 350D. Code that sets it has to choose the number by body and not assume
    // 12. The colour temperature row is absent, in step with kWhiteBalancesNoKelvin.
    return BodyProfile{
        "Canon EOS 400D DIGITAL", "1320112345", "", "1.1.1", 55, "2010-03-05 10:00:00",
        false, false, 3888, 2592,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kNewer, 0x3), Qualities(kNewer, Eos450DFamilyQualities())},
            {kEdsPropID_AEMode,               2,                    {2}},
            {kEdsPropID_Tv,                   0x68,                 Join({0x0C}, ThirdStops(0x10, 0x98))},
            {kEdsPropID_Av,                   0x30,                 ThirdStops(0x25, 0x50)},
            {kEdsPropID_ISOSpeed,             0x48,                 {0x48, 0x50, 0x58, 0x60, 0x68}},
            {kEdsPropID_MeteringMode,         3,                    kMeteringNoSpot},
            {kEdsPropID_DriveMode,            0,                    {0, 1, 0x10}},
            {kEdsPropID_AFMode,               0,                    kAfModes},
            {kEdsPropID_WhiteBalance,         0,                    kWhiteBalancesNoKelvin},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,                    CompensationThirds(2)},
            {kEdsPropID_PictureStyle,         0x81,                 kPictureStyles},
            {kEdsPropID_ColorSpace,           1,                    kColourSpaces},
        },
        {
            {0, NumberedFunctions(11)},
        },
        {},
    };
}

// The same quality codes as on the 400D go through the older protocol here. The picture style row
// is missing too, so the two bodies differ in more than their sensor and the number of functions.
BodyProfile Eos350D()
{
    // Drive mode starts at 1 and AF mode at 2, where most bodies here start both at 0, so code
    // that takes 0 as the starting state would be wrong for this one. Both values need to stay in
    // their lists. Nine functions are enough for the mirror lock-up at number 7.
    return BodyProfile{
        "Canon EOS 350D DIGITAL", "0560112345", "", "1.0.4", 60, "2010-03-05 10:00:00",
        false, false, 3456, 2304,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kOlder, 0x3), Qualities(kOlder, Eos450DFamilyQualities())},
            {kEdsPropID_AEMode,               1,                    {1}},
            {kEdsPropID_Tv,                   0x78,                 Join({0x0C}, ThirdStops(0x10, 0x98))},
            {kEdsPropID_Av,                   0x30,                 ThirdStops(0x25, 0x50)},
            {kEdsPropID_ISOSpeed,             0x50,                 {0x48, 0x50, 0x58, 0x60, 0x68}},
            {kEdsPropID_MeteringMode,         3,                    kMeteringNoSpot},
            {kEdsPropID_DriveMode,            1,                    {0, 1, 0x10}},
            {kEdsPropID_AFMode,               2,                    kAfModes},
            {kEdsPropID_WhiteBalance,         0,                    kWhiteBalancesNoKelvin},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(2)},
            {kEdsPropID_FlashCompensation,    0,                    CompensationThirds(2)},
            {kEdsPropID_ColorSpace,           1,                    kColourSpaces},
        },
        {
            {0, NumberedFunctions(9)},
        },
        {},
    };
}

// The only body whose shutter speeds and apertures come from HalfStops, so code that steps through
// these values must use the list and not assume third stops. Exposure compensation is still given
// in thirds. There are no rows for flash compensation, picture style or colour temperature.
BodyProfile Eos300D()
{
    // Metering and colour space offer a single value each, the current one, so there is nothing to
    // switch to. Both custom function parts are empty: there isn't even a block 0, and code that
    // looks one up must handle its absence. The Rebel and Kiss names of this body inherit that.
    return BodyProfile{
        "Canon EOS 300D DIGITAL", "0330112345", "", "1.1.1", 45, "2010-03-05 10:00:00",
        false, false, 3072, 2048,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kOlder, 0x3), Qualities(kOlder, Eos300DQualities())},
            {kEdsPropID_AEMode,               0,                    {0}},
            {kEdsPropID_Tv,                   0x68,                 Join({0x0C}, HalfStops(0x10, 0x98))},
            {kEdsPropID_Av,                   0x30,                 HalfStops(0x28, 0x58)},
            {kEdsPropID_ISOSpeed,             0x48,                 {0x48, 0x50, 0x58, 0x60}},
            {kEdsPropID_MeteringMode,         3,                    {3}},
            {kEdsPropID_DriveMode,            0,                    {0, 1, 0x10}},
            {kEdsPropID_AFMode,               0,                    kAfModes},
            {kEdsPropID_WhiteBalance,         0,                    kWhiteBalancesNoKelvin},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(2)},
            {kEdsPropID_ColorSpace,           1,                    {1}},
        },
        {},
        {},
    };
}

// Stands in for the 1D Mark II N and the 1Ds Mark II as well, which take over its settings and its
// 21 functions. They also take over the 0xFFFF in the fifth position, which lies outside the 45 to
// 80 of the other bodies in this list.
BodyProfile Eos1DMarkII()
{
    // The AF list is written out as {0, 1} instead of kAfModes, as for the other 1D bodies, so 2
    // is not on offer. ISO 0x40 comes before the range that starts at 0x48, which is why it needs
    // the Join.
    return BodyProfile{
        "Canon EOS-1D Mark II", "301234", "Varlen Tester", "1.2.4", 0xFFFF, "2010-03-05 10:00:00",
        false, false, 3504, 2336,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kOlder, 0x3), Qualities(kOlder, Eos1D2Qualities())},
            {kEdsPropID_AEMode,               3,                    kCreativeModes},
            {kEdsPropID_Tv,                   0x78,                 Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x30,                 ThirdStops(0x20, 0x50)},
            {kEdsPropID_ISOSpeed,             0x48,                 Join({0x40}, ThirdStops(0x48, 0x70))},
            {kEdsPropID_MeteringMode,         3,                    kMetering},
            {kEdsPropID_DriveMode,            0,                    kDrive1D},
            {kEdsPropID_AFMode,               1,                    {0, 1}},
            {kEdsPropID_WhiteBalance,         0,                    kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5500,                 Range(2800, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(3)},
            {kEdsPropID_FlashCompensation,    0,                    CompensationThirds(3)},
            {kEdsPropID_ColorSpace,           1,                    kColourSpaces},
        },
        {
            {0, NumberedFunctions(21)},
        },
        {},
    };
}

// Its ISO list is the plain range from 0x48 to 0x68, without the extra 0x40 of the Mark II, and
// its colour space list holds just 1. The 1Ds shares these narrower choices through kOtherNames.
BodyProfile Eos1D()
{
    // Drive mode starts at 4 and white balance at 1, so kDrive1D and kWhiteBalances must keep
    // those codes. The colour temperature 5500 is 2800 + 27 * 100 and so falls on a step of its
    // range.
    return BodyProfile{
        "Canon EOS-1D", "112345", "Varlen Tester", "1.4.1", 70, "2010-03-05 10:00:00",
        false, false, 2464, 1648,
        {
            {kEdsPropID_SaveTo,               1,                    kSaveTo},
            {kEdsPropID_ImageQuality,         Quality(kOlder, 0x3), Qualities(kOlder, Eos1DQualities())},
            {kEdsPropID_AEMode,               1,                    kCreativeModes},
            {kEdsPropID_Tv,                   0x80,                 Join({0x0C}, ThirdStops(0x10, 0xA0))},
            {kEdsPropID_Av,                   0x30,                 ThirdStops(0x20, 0x50)},
            {kEdsPropID_ISOSpeed,             0x50,                 ThirdStops(0x48, 0x68)},
            {kEdsPropID_MeteringMode,         3,                    kMetering},
            {kEdsPropID_DriveMode,            4,                    kDrive1D},
            {kEdsPropID_AFMode,               0,                    {0, 1}},
            {kEdsPropID_WhiteBalance,         1,                    kWhiteBalances},
            {kEdsPropID_ColorTemperature,     5500,                 Range(2800, 10000, 100)},
            {kEdsPropID_ExposureCompensation, 0,                    CompensationThirds(3)},
            {kEdsPropID_FlashCompensation,    0,                    CompensationThirds(3)},
            {kEdsPropID_ColorSpace,           1,                    {1}},
        },
        {
            {0, NumberedFunctions(20)},
        },
        {},
    };
}

}  // namespace

std::vector<BodyProfile> OlderBodyProfiles()
{
    // As with the live-view bodies, a profile that isn't named here can't be found, and entries in
    // kOtherNames that refer to it would be dropped. BuildAll puts this list after the live-view
    // one, so if a name were in both, FindBodyProfile would return the live-view profile.
    return {Eos30D(), Eos5D(), Eos20D(), Eos400D(), Eos350D(), Eos300D(), Eos1DMarkII(), Eos1D()};
}

}  // namespace sdksim
