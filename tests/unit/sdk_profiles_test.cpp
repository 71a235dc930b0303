#include <gtest/gtest.h>

#include "sdk/BodyProfile.h"
#include "sdk/CameraSdk.h"
#include "sdk/PropertyTable.h"
#include "sdk/SimulatedCamera.h"

#include <algorithm>
#include <string>

namespace {

// Every product name the program tells apart, as the bodies report them.
const char* const kProductNames[] = {
    "Canon EOS 5D Mark II", "Canon EOS 7D", "Canon EOS 50D", "Canon EOS 40D", "Canon EOS 30D",
    "Canon EOS 20D", "Canon EOS 10D", "Canon EOS 5D", "Canon EOS 450D", "Canon EOS DIGITAL REBEL XSi",
    "Canon EOS Kiss Digital X2", "Canon EOS 500D", "Canon EOS REBEL T1i", "Canon EOS Kiss X3",
    "Canon EOS 550D", "Canon EOS REBEL T2i", "Canon EOS Kiss X4", "Canon EOS 1000D",
    "Canon EOS DIGITAL REBEL XS", "Canon EOS Kiss F", "Canon EOS 400D DIGITAL", "Canon EOS DIGITAL REBEL XTi",
    "Canon EOS Kiss Digital X", "Canon EOS 350D DIGITAL", "Canon EOS DIGITAL REBEL XT",
    "Canon EOS Kiss Digital N", "Canon EOS 300D DIGITAL", "Canon EOS DIGITAL REBEL", "Canon EOS Kiss Digital",
    "Canon EOS-1D", "Canon EOS-1D Mark II", "Canon EOS-1D Mark II N", "Canon EOS-1D Mark III",
    "Canon EOS-1D Mark IV", "Canon EOS-1Ds", "Canon EOS-1Ds Mark II", "Canon EOS-1Ds Mark III",
};

TEST(SdkProfiles, EveryBodyIsKnownByItsOwnName)
{
    for (const char* name : kProductNames) {
        const sdksim::BodyProfile* profile = sdksim::FindBodyProfile(name);
        ASSERT_NE(profile, nullptr) << name;
        EXPECT_EQ(profile->productName, name);
    }
    EXPECT_EQ(sdksim::FindBodyProfile("canon eos 7d")->productName, "Canon EOS 7D");
    EXPECT_EQ(sdksim::FindBodyProfile("Canon EOS 8D"), nullptr);
}

TEST(SdkProfiles, SettingsAreWithinTheirAllowedValuesAndOfTheTablesTypes)
{
    for (const std::string& name : sdksim::KnownProductNames()) {
        const sdksim::BodyProfile& profile = *sdksim::FindBodyProfile(name);
        EXPECT_FALSE(profile.serial.empty()) << name;
        EXPECT_GT(profile.sensorWidth, profile.sensorHeight) << name;
        for (const sdksim::SettingRow& row : profile.settings) {
            const sdksim::PropertyInfo* info = sdksim::FindProperty(row.id);
            ASSERT_NE(info, nullptr) << name << std::hex << " 0x" << row.id;
            EXPECT_EQ(info->fixedSize, 4u) << name << std::hex << " 0x" << row.id;
            if (!row.allowed.empty()) {
                EXPECT_NE(std::find(row.allowed.begin(), row.allowed.end(), row.value), row.allowed.end())
                    << name << std::hex << " 0x" << row.id << " value 0x" << row.value;
                EXPECT_LE(row.allowed.size(), 128u) << name;
            }
        }
        bool hasOutput = std::any_of(profile.settings.begin(), profile.settings.end(), [](const sdksim::SettingRow& r) {
            return r.id == kEdsPropID_Evf_OutputDevice;
        });
        EXPECT_EQ(hasOutput, profile.liveView) << name;
        for (const sdksim::CustomFunctionBlock& block : profile.customFunctions) {
            EXPECT_LE(block.block, 8) << name;
            EXPECT_EQ(block.block == 0, !profile.liveView) << name;
            EXPECT_LE(block.entries.size(), block.block == 0 ? 29u : 17u) << name;
        }
    }
}

TEST(SdkProfiles, LiveViewBodiesAreTheOnesThatHaveIt)
{
    const char* const liveView[] = {
        "Canon EOS-1D Mark IV", "Canon EOS-1D Mark III", "Canon EOS-1Ds Mark III", "Canon EOS 5D Mark II",
        "Canon EOS 40D", "Canon EOS 50D", "Canon EOS 7D", "Canon EOS 450D", "Canon EOS 500D", "Canon EOS 550D",
        "Canon EOS 1000D", "Canon EOS DIGITAL REBEL XSi", "Canon EOS Kiss Digital X2", "Canon EOS REBEL T1i",
        "Canon EOS Kiss X3", "Canon EOS REBEL T2i", "Canon EOS Kiss X4", "Canon EOS DIGITAL REBEL XS",
        "Canon EOS Kiss F",
    };
    for (const std::string& name : sdksim::KnownProductNames()) {
        bool expected = std::find(std::begin(liveView), std::end(liveView), name) != std::end(liveView);
        EXPECT_EQ(sdksim::FindBodyProfile(name)->liveView, expected) << name;
    }
}

TEST(SdkProfiles, TwoBodiesOfOneKindAreAttachedSideBySide)
{
    sdksim::Reset();
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 40D"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS-1D Mark II N"));
    EXPECT_FALSE(sdksim::AttachCamera("Nikon D3"));
    EXPECT_EQ(sdksim::AttachedCameras(), (std::vector<std::string>{"Canon EOS 40D", "Canon EOS-1D Mark II N"}));
    EXPECT_TRUE(sdksim::DetachCamera("Canon EOS 40D"));
    EXPECT_EQ(sdksim::AttachedCameras(), (std::vector<std::string>{"Canon EOS-1D Mark II N"}));
    sdksim::Reset();
}

}  // namespace
