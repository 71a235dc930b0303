// varlen-test: sanitize
#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "camera/ModelIdentification.h"

#include <set>
#include <string>

namespace {

// Checks that a product name sets exactly the right body flags on a CCamera, and that the camera's
// live-view and exposure-mode answers follow from its identity. Each name goes through
// IdentifyBody into a fresh, unconnected camera; FlagsOf then collects the flags that are set and
// Join turns actual and expected sets into text for comparison. The flag table and the case table
// are tied together by the short flag names, so both must spell them alike.
struct FlagName
{
    const char* name;
    // A pointer to a data member, so one loop can read any of the flags from any camera.
    bool CCamera::*flag;
};

// FlagsOf sees only the flags listed here. A flag left out of this table could be set wrongly
// without a case failing, so a new body needs an entry here as well as its rows in kCases.
const FlagName kFlags[] = {
    {"5D", &CCamera::m_is5D},         {"5DMkII", &CCamera::m_is5DMkII},   {"7D", &CCamera::m_is7D},
    {"50D", &CCamera::m_is50D},       {"40D", &CCamera::m_is40D},         {"30D", &CCamera::m_is30D},
    {"20D", &CCamera::m_is20D},       {"10D", &CCamera::m_is10D},         {"300D", &CCamera::m_is300D},
    {"350D", &CCamera::m_is350D},     {"400D", &CCamera::m_is400D},       {"450D", &CCamera::m_is450D},
    {"500D", &CCamera::m_is500D},     {"550D", &CCamera::m_is550D},       {"1000D", &CCamera::m_is1000D},
    {"1D", &CCamera::m_is1D},         {"1DMkII", &CCamera::m_is1DMkII},   {"1DMkIIN", &CCamera::m_is1DMkIIN},
    {"1DMkIII", &CCamera::m_is1DMkIII}, {"1DMkIV", &CCamera::m_is1DMkIV}, {"1Ds", &CCamera::m_is1Ds},
    {"1DsMkII", &CCamera::m_is1DsMkII}, {"1DsMkIII", &CCamera::m_is1DsMkIII},
    {"new", &CCamera::m_newGeneration},
};

struct Case
{
    const char* productName;
    std::set<std::string> flags;  // every flag set, "new" for m_newGeneration
};

// Each set is the complete expectation: an extra flag fails a case just as a missing one does. The
// families differ in whether flags add up: "5D Mark II" sets 5D and 5DMkII together, while "1D
// Mark II" sets 1DMkII without 1D.
const Case kCases[] = {
    {"Canon EOS 5D Mark II", {"5D", "5DMkII", "new"}},
    {"Canon EOS 5D", {"5D"}},
    {"Canon EOS 7D", {"7D", "new"}},
    {"Canon EOS 50D", {"50D", "new"}},
    {"Canon EOS 40D", {"40D", "new"}},
    {"Canon EOS 30D", {"30D", "new"}},
    {"Canon EOS 20D", {"20D"}},
    {"Canon EOS 10D", {"10D"}},
    {"Canon EOS-1D", {"1D"}},
    {"Canon EOS-1D Mark II", {"1DMkII"}},
    {"Canon EOS-1D Mark II N", {"1DMkIIN"}},
    {"Canon EOS-1D Mark III", {"1DMkIII", "new"}},
    {"Canon EOS-1D Mark IV", {"1DMkIV", "new"}},
    {"Canon EOS-1Ds", {"1Ds"}},
    {"Canon EOS-1Ds Mark II", {"1DsMkII"}},
    {"Canon EOS-1Ds Mark III", {"1DsMkIII", "new"}},
    // Consumer bodies by number: 500D is not a 50D, 550D not a 50D or 5D.
    {"Canon EOS 500D", {"500D", "new"}},
    {"Canon EOS 550D", {"550D", "new"}},
    {"Canon EOS 450D", {"450D", "new"}},
    {"Canon EOS 1000D", {"1000D", "new"}},
    {"Canon EOS 400D DIGITAL", {"400D", "new"}},
    {"Canon EOS 350D DIGITAL", {"350D"}},
    {"Canon EOS 300D DIGITAL", {"300D"}},
    // Rebel names: XSi before XS, XTi before XT, the bare Rebel last.
    {"Canon EOS DIGITAL REBEL XSi", {"450D", "new"}},
    {"Canon EOS DIGITAL REBEL XS", {"1000D", "new"}},
    {"Canon EOS DIGITAL REBEL XTi", {"400D", "new"}},
    {"Canon EOS DIGITAL REBEL XT", {"350D"}},
    {"Canon EOS DIGITAL REBEL", {"300D"}},
    {"Canon EOS REBEL T1i", {"500D", "new"}},
    {"Canon EOS REBEL T2i", {"550D", "new"}},
    // Kiss names: each takes only its own body.
    {"Canon EOS Kiss X2", {"450D", "new"}},
    {"Canon EOS Kiss Digital X2", {"450D", "new"}},
    {"Canon EOS Kiss X3", {"500D", "new"}},
    {"Canon EOS Kiss X4", {"550D", "new"}},
    {"Canon EOS Kiss F", {"1000D", "new"}},
    {"Canon EOS Kiss Digital X", {"400D", "new"}},
    {"Canon EOS Kiss Digital N", {"350D"}},
    {"Canon EOS Kiss Digital", {"300D"}},
    // Case as the camera gives it does not matter; an empty name is no body.
    {"canon eos 5d mark ii", {"5D", "5DMkII", "new"}},
    {"CANON EOS-1DS MARK III", {"1DsMkIII", "new"}},
    {"", {}},
    {"Nikon D700", {}},
};

// Returns the names in sorted order, whatever their order in kFlags, because std::set keeps them
// so.
std::set<std::string> FlagsOf(const CCamera& camera)
{
    std::set<std::string> set;
    for (const FlagName& flag : kFlags)
        if (camera.*flag.flag)
            set.insert(flag.name);
    return set;
}

// Equal sets give equal strings, since both sides are walked in sorted order; {"new", "5D",
// "5DMkII"} becomes "5D 5DMkII new". Comparing text makes a failure print the flag names, and an
// empty set gives an empty string.
std::string Join(const std::set<std::string>& flags)
{
    std::string text;
    for (const std::string& flag : flags)
        text += (text.empty() ? "" : " ") + flag;
    return text;
}

}  // namespace

TEST(CameraIdentification, ProductNamesSetTheirBodyFlags)
{
    for (const Case& c : kCases)
    {
        // A new camera for each name, so flags from the previous case cannot leak into this one.
        CCamera camera(nullptr, nullptr);
        IdentifyBody(wxString::FromAscii(c.productName), camera);
        EXPECT_EQ(Join(FlagsOf(camera)), Join(c.flags)) << "product name \"" << c.productName << "\"";
    }
}

TEST(CameraIdentification, BodySetsFollowTheFlags)
{
    // The second answer is the narrower one: each row with newerLiveView also has liveView. The
    // 40D has the first without the second.
    struct SetCase
    {
        const char* productName;
        bool liveView;
        bool newerLiveView;
    };
    // The 30D and the Rebel XTi matter here: both count as new generation in kCases and still have
    // no live view, so m_newGeneration cannot stand in for these checks.
    const SetCase cases[] = {
        {"Canon EOS 5D Mark II", true, true},  {"Canon EOS 5D", false, false},
        {"Canon EOS 40D", true, false},        {"Canon EOS 7D", true, true},
        {"Canon EOS-1D Mark III", true, false}, {"Canon EOS-1D Mark IV", true, true},
        {"Canon EOS DIGITAL REBEL XSi", true, false}, {"Canon EOS REBEL T1i", true, true},
        {"Canon EOS 30D", false, false},       {"Canon EOS DIGITAL REBEL XTi", false, false},
    };
    for (const SetCase& c : cases)
    {
        CCamera camera(nullptr, nullptr);
        IdentifyBody(wxString::FromAscii(c.productName), camera);
        EXPECT_EQ(camera.LiveViewModels(), c.liveView) << c.productName;
        EXPECT_EQ(camera.NewerLiveViewModels(), c.newerLiveView) << c.productName;
    }
}

// Only m_productName is assigned and IdentifyBody is not called, so the answer has to come from
// the name and has to change with it on the same object.
TEST(CameraIdentification, ExposureModeSettingOnlyForOneDBodies)
{
    CCamera camera(nullptr, nullptr);
    camera.m_productName = "Canon EOS-1D Mark III";
    EXPECT_TRUE(camera.SupportsExpModeSetting());
    camera.m_productName = "Canon EOS 5D Mark II";
    EXPECT_FALSE(camera.SupportsExpModeSetting());
}
