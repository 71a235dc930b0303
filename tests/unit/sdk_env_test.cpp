/*
 * Checks how the simulated camera SDK settles which cameras are attached: from a list text parsed
 * on its own, from a list a test sets directly, and from the VARLEN_CAMERAS environment variable.
 * The later tests follow the setup through to what the SDK calls report. The setup and the started
 * state are shared by the whole process, so the tests that touch them begin with Reset, and those
 * that change the setup also end with it. A camera list can be fetched only after
 * EdsInitializeSDK.
 */
#include <gtest/gtest.h>

#include "sdk/CameraSdk.h"
#include "sdk/EnvSetup.h"
#include "sdk/SimulatedCamera.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(SdkEnvSetup, CameraListFromTheEnvironment)
{
    struct Case { const char* value; Names names; bool malformed; };
    // Unset and empty differ: nullptr gives the one default camera, while "" and "none" give no
    // camera. Letter case and outer spaces are ignored and the name comes back in its proper
    // spelling. One empty part at the very end is accepted, but an empty part elsewhere or an
    // unknown name rejects the whole list, valid names included, and leaves the default camera.
    const Case cases[] = {
        {nullptr,                                    {"Canon EOS 5D Mark II"},                  false},
        {"",                                         {},                                        false},
        {"none",                                     {},                                        false},
        {"  none ",                                  {},                                        false},
        {"Canon EOS 7D",                             {"Canon EOS 7D"},                          false},
        {"Canon EOS 7D;Canon EOS 40D",               {"Canon EOS 7D", "Canon EOS 40D"},         false},
        {" canon eos 7d ; Canon EOS-1D Mark III; ",  {"Canon EOS 7D", "Canon EOS-1D Mark III"}, false},
        {"Canon EOS DIGITAL REBEL XSi",              {"Canon EOS DIGITAL REBEL XSi"},           false},
        {"garbage",                                  {"Canon EOS 5D Mark II"},                  true},
        {"Canon EOS 7D;;Canon EOS 40D",              {"Canon EOS 5D Mark II"},                  true},
        {";",                                        {"Canon EOS 5D Mark II"},                  true},
        {"Canon EOS 7D;Nikon D3",                    {"Canon EOS 5D Mark II"},                  true},
        {"\x01\xff;\xfe",                            {"Canon EOS 5D Mark II"},                  true},
    };
    for (const Case& c : cases) {
        sdksim::CameraSetup setup = sdksim::ParseCameraSetup(c.value);
        std::string shown = c.value ? c.value : "(unset)";
        EXPECT_EQ(setup.productNames, c.names) << shown;
        EXPECT_EQ(!setup.error.empty(), c.malformed) << shown;
    }
}

TEST(SdkEnvSetup, TestsReplaceTheEnvironmentsCameras)
{
    sdksim::Reset();
    sdksim::UseCameraSetup("Canon EOS 20D;Canon EOS 30D");
    EXPECT_EQ(sdksim::AttachedCameras(), (Names{"Canon EOS 20D", "Canon EOS 30D"}));
    ASSERT_EQ(EdsInitializeSDK(), kEdsErr_OK);
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
    EdsUInt32 count = 0;
    // AttachedCameras is the simulator's own view; this count shows that the SDK calls see the
    // same two cameras.
    EdsGetChildCount(list, &count);
    EXPECT_EQ(count, 2u);
    EdsRelease(list);
    // The setup can be swapped while the SDK is running.
    sdksim::UseCameraSetup("none");
    EXPECT_TRUE(sdksim::AttachedCameras().empty());
    sdksim::UseCameraSetup(nullptr);
    EXPECT_EQ(sdksim::AttachedCameras(), (Names{"Canon EOS 5D Mark II"}));
    sdksim::Reset();
}

TEST(SdkEnvSetup, MalformedEnvironmentIsReportedOnceAndIgnored)
{
    sdksim::Reset();
    ::setenv("VARLEN_CAMERAS", "Canon EOS 7D;;garbage", 1);
    ::testing::internal::CaptureStderr();
    sdksim::UseEnvironmentSetup();
    ASSERT_EQ(EdsInitializeSDK(), kEdsErr_OK);
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
    EdsRelease(list);
    ASSERT_EQ(EdsTerminateSDK(), kEdsErr_OK);
    // The second start is where a repeated report would appear.
    ASSERT_EQ(EdsInitializeSDK(), kEdsErr_OK);
    std::string errors = ::testing::internal::GetCapturedStderr();
    // The first and last position are equal when the name occurs once, but also when it is
    // missing, so the next check is needed as well.
    EXPECT_EQ(errors.find("VARLEN_CAMERAS"), errors.rfind("VARLEN_CAMERAS"));
    EXPECT_NE(errors.find("VARLEN_CAMERAS"), std::string::npos);
    EXPECT_EQ(sdksim::AttachedCameras(), (Names{"Canon EOS 5D Mark II"}));

    ::setenv("VARLEN_CAMERAS", "Canon EOS 7D;Canon EOS 50D", 1);
    // Called again after each change of the variable so that the new value takes effect.
    sdksim::UseEnvironmentSetup();
    EXPECT_EQ(sdksim::AttachedCameras(), (Names{"Canon EOS 7D", "Canon EOS 50D"}));
    ::unsetenv("VARLEN_CAMERAS");
    sdksim::UseEnvironmentSetup();
    EXPECT_EQ(sdksim::AttachedCameras(), (Names{"Canon EOS 5D Mark II"}));
    sdksim::Reset();
}

TEST(SdkEnvSetup, CameraListNeedsTheSdkStarted)
{
    // Leaves the SDK not started, whatever an earlier test did; the refused call below depends on
    // it.
    sdksim::Reset();
    EdsCameraListRef list = nullptr;
    EXPECT_EQ(EdsGetCameraList(&list), kEdsErr_NotInitialized);
    EXPECT_EQ(list, nullptr);
}

}  // namespace
