// The lookup of body profiles by product name, and the other names bodies
// report (Kiss and Rebel names, sister bodies that answer like another).
#include "sdk/BodyProfile.h"
#include "sdk/BodyProfileData.h"

#include <strings.h>

namespace sdksim {

namespace {

// Product name, the body whose profile it shares, its own serial and sensor.
struct OtherName {
    const char* productName;
    // Must equal a product name from LiveViewBodyProfiles or OlderBodyProfiles exactly, letter
    // case included; an entry that matches none of them is dropped without a message.
    const char* sameAs;
    const char* serial;
    int sensorWidth;
    int sensorHeight;
};

// Each entry replaces only the name, the serial and the sensor size, so the body keeps the other's
// settings and custom functions: the REBEL T2i gets the 500D's ISO list but a sensor of 5184 x
// 3456.
const OtherName kOtherNames[] = {
    {"Canon EOS DIGITAL REBEL XSi",  "Canon EOS 450D",         "1720512345", 4272, 2848},
    {"Canon EOS Kiss Digital X2",    "Canon EOS 450D",         "1720598765", 4272, 2848},
    {"Canon EOS REBEL T1i",          "Canon EOS 500D",         "2380512345", 4752, 3168},
    {"Canon EOS Kiss X3",            "Canon EOS 500D",         "2380598765", 4752, 3168},
    {"Canon EOS 550D",               "Canon EOS 500D",         "0520102345", 5184, 3456},
    {"Canon EOS REBEL T2i",          "Canon EOS 500D",         "0520112345", 5184, 3456},
    {"Canon EOS Kiss X4",            "Canon EOS 500D",         "0520198765", 5184, 3456},
    {"Canon EOS DIGITAL REBEL XS",   "Canon EOS 1000D",        "1880512345", 3888, 2592},
    {"Canon EOS Kiss F",             "Canon EOS 1000D",        "1880598765", 3888, 2592},
    {"Canon EOS-1Ds Mark III",       "Canon EOS-1D Mark III",  "512345",     5616, 3744},
    {"Canon EOS DIGITAL REBEL XTi",  "Canon EOS 400D DIGITAL", "1320512345", 3888, 2592},
    {"Canon EOS Kiss Digital X",     "Canon EOS 400D DIGITAL", "1320598765", 3888, 2592},
    {"Canon EOS DIGITAL REBEL XT",   "Canon EOS 350D DIGITAL", "0560512345", 3456, 2304},
    {"Canon EOS Kiss Digital N",     "Canon EOS 350D DIGITAL", "0560598765", 3456, 2304},
    {"Canon EOS DIGITAL REBEL",      "Canon EOS 300D DIGITAL", "0330512345", 3072, 2048},
    {"Canon EOS Kiss Digital",       "Canon EOS 300D DIGITAL", "0330598765", 3072, 2048},
    {"Canon EOS 10D",                "Canon EOS 20D",          "0210112345", 3072, 2048},
    {"Canon EOS-1D Mark II N",       "Canon EOS-1D Mark II",   "312345",     3504, 2336},
    {"Canon EOS-1Ds Mark II",        "Canon EOS-1D Mark II",   "212345",     4992, 3328},
    {"Canon EOS-1Ds",                "Canon EOS-1D",           "012345",     4064, 2704},
};

// Puts the live-view bodies first, the older ones next and a copy for each matching entry of
// kOtherNames last: 9 + 8 + 20 = 37 profiles.
std::vector<BodyProfile> BuildAll()
{
    std::vector<BodyProfile> all = LiveViewBodyProfiles();
    std::vector<BodyProfile> older = OlderBodyProfiles();
    all.insert(all.end(), older.begin(), older.end());
    // Fixed before the copies are appended, so the search below covers only bodies with a profile
    // of their own; sameAs can't name another entry of kOtherNames.
    size_t own = all.size();
    for (const OtherName& other : kOtherNames) {
        for (size_t i = 0; i < own; ++i) {
            if (all[i].productName != other.sameAs)
                continue;
            // A copy, not a reference, because the push_back below may move the vector's storage.
            BodyProfile profile = all[i];
            profile.productName = other.productName;
            profile.serial = other.serial;
            profile.sensorWidth = other.sensorWidth;
            profile.sensorHeight = other.sensorHeight;
            all.push_back(profile);
            break;
        }
    }
    return all;
}

const std::vector<BodyProfile>& AllProfiles()
{
    // Built once, on the first call, and not changed afterwards, which keeps the pointers from
    // FindBodyProfile valid until static objects are destroyed at exit.
    static const std::vector<BodyProfile> all = BuildAll();
    return all;
}

}  // namespace

// Letter case is ignored, so "canon eos 7d" finds the 7D, but spaces and suffixes must match:
// "Canon EOS 400D" without DIGITAL gives nullptr. The result points into the shared list, so the
// caller must not delete it.
const BodyProfile* FindBodyProfile(const std::string& productName)
{
    for (const BodyProfile& profile : AllProfiles())
        if (strcasecmp(profile.productName.c_str(), productName.c_str()) == 0)
            return &profile;
    return nullptr;
}

std::vector<std::string> KnownProductNames()
{
    std::vector<std::string> names;
    for (const BodyProfile& profile : AllProfiles())
        names.push_back(profile.productName);
    return names;
}

}  // namespace sdksim
