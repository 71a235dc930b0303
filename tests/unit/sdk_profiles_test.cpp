// varlen-test: sanitize
#include <gtest/gtest.h>

#include "mainwindow/SettingsPanelChoices.h"
#include "mainwindow/SettingsPanelRules.h"
#include "mainwindow/ValueTables.h"
#include "sdk/BodyProfile.h"
#include "sdk/PropertyTable.h"
#include "support/CameraFixture.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// Looks every listed name up and expects the profile to carry exactly that name, so regional names
// such as 450D, REBEL XSi and Kiss X2 each need an entry of their own.
TEST(SdkProfiles, EveryBodyIsKnownByItsOwnName)
{
    for (const char* name : kProductNames) {
        const sdksim::BodyProfile* profile = sdksim::FindBodyProfile(name);
        // Has to be an ASSERT, since the next line dereferences the profile.
        ASSERT_NE(profile, nullptr) << name;
        EXPECT_EQ(profile->productName, name);
    }
    // The lookup ignores case but hands back the stored spelling: "canon eos 7d" finds the profile
    // named "Canon EOS 7D". A name without a profile gives null.
    EXPECT_EQ(sdksim::FindBodyProfile("canon eos 7d")->productName, "Canon EOS 7D");
    EXPECT_EQ(sdksim::FindBodyProfile("Canon EOS 8D"), nullptr);
}

// Checks the profile data alone, with no body attached and no session. A row added to a profile
// must name a property from the property table, hold four bytes and start on a value that its own
// list allows.
TEST(SdkProfiles, SettingsAreWithinTheirAllowedValuesAndOfTheTablesTypes)
{
    for (const std::string& name : sdksim::KnownProductNames()) {
        const sdksim::BodyProfile& profile = *sdksim::FindBodyProfile(name);
        EXPECT_FALSE(profile.serial.empty()) << name;
        EXPECT_GT(profile.sensorWidth, profile.sensorHeight) << name;
        for (const sdksim::SettingRow& row : profile.settings) {
            const sdksim::PropertyInfo* info = sdksim::FindProperty(row.id);
            ASSERT_NE(info, nullptr) << name << std::hex << " 0x" << row.id;
            // Setting rows hold one 32-bit value each, so strings, times, points and arrays cannot
            // be listed among them.
            EXPECT_EQ(info->fixedSize, 4u) << name << std::hex << " 0x" << row.id;
            // An empty list means the row names no allowed values, so there is nothing to hold the
            // starting value against.
            if (!row.allowed.empty()) {
                EXPECT_NE(std::find(row.allowed.begin(), row.allowed.end(), row.value), row.allowed.end())
                    << name << std::hex << " 0x" << row.id << " value 0x" << row.value;
                // EdsPropertyDesc carries its values in a fixed array of 128 elements, so a longer
                // list could not be described to the program.
                EXPECT_LE(row.allowed.size(), 128u) << name;
            }
        }
        bool hasOutput = std::any_of(profile.settings.begin(), profile.settings.end(), [](const sdksim::SettingRow& r) {
            return r.id == kEdsPropID_Evf_OutputDevice;
        });
        // Compared both ways: a live-view body without an output device row fails, and so does a
        // body without live view that has one.
        EXPECT_EQ(hasOutput, profile.liveView) << name;
        for (const sdksim::CustomFunctionBlock& block : profile.customFunctions) {
            EXPECT_LE(block.block, 8) << name;
            // Block 0 stands for plainly numbered custom functions, which belong to the bodies
            // without live view. Live-view bodies group theirs in blocks up to 8, addressed as
            // block * 256 + entry. The two forms also differ in how many entries a block may hold,
            // 29 against 17.
            EXPECT_EQ(block.block == 0, !profile.liveView) << name;
            EXPECT_LE(block.entries.size(), block.block == 0 ? 29u : 17u) << name;
        }
    }
}

// Runs over every known name instead of the list below, so a body wrongly marked as having live
// view fails just as one that lacks the mark. Each regional name is listed by itself because the
// comparison is on the whole name.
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
    // The attached bodies belong to the simulation and not to a fixture, so the test clears them
    // before it starts and again at its end. Otherwise they would carry over into the next test.
    sdksim::Reset();
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 40D"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS-1D Mark II N"));
    // An unknown product is refused and leaves the two attached bodies as they were, listed in the
    // order they were attached.
    EXPECT_FALSE(sdksim::AttachCamera("Nikon D3"));
    EXPECT_EQ(sdksim::AttachedCameras(), (std::vector<std::string>{"Canon EOS 40D", "Canon EOS-1D Mark II N"}));
    EXPECT_TRUE(sdksim::DetachCamera("Canon EOS 40D"));
    EXPECT_EQ(sdksim::AttachedCameras(), (std::vector<std::string>{"Canon EOS-1D Mark II N"}));
    sdksim::Reset();
}

// The value table the settings panel shows a setting of this body with;
// no rows when the panel labels the setting some other way.
ValueTable PanelTable(const CCamera& camera, EdsPropertyID id)
{
    switch (id)
    {
    case kEdsPropID_Tv:
        return Table(Eos30D_Tv);
    case kEdsPropID_Av:
        return Table(Eos30D_Av);
    case kEdsPropID_ISOSpeed:
        return Table(Eos40D_ISO);
    case kEdsPropID_ExposureCompensation:
    case kEdsPropID_FlashCompensation:
        return Table(Eos30D_compensation);
    case kEdsPropID_MeteringMode:
        return Table(Eos30D_Metering_Mode);
    // Drive mode, AF mode and white balance have tables that depend on the connected body, so
    // these cases pass the camera on. The other cases that return a table use one for all bodies.
    case kEdsPropID_DriveMode:
        return DriveModeTable(camera).table;
    case kEdsPropID_AFMode:
        return AfModeTable(camera).table;
    case kEdsPropID_Evf_AFMode:
        return Table(LiveView_AF_Mode);
    case kEdsPropID_WhiteBalance:
        return WhiteBalanceTable(camera);
    case kEdsPropID_PictureStyle:
        return Table(Eos30D_Picture_Style);
    // The pattern needs "1D" as neighbouring characters: "Canon EOS-1D Mark IV" and "Canon
    // EOS-1Ds" match, while "Canon EOS 1000D" does not, as zeros stand between its 1 and D.
    case kEdsPropID_AEMode:
        // Only the EOS-1D bodies list their modes; the others name the mode.
        return camera.m_productName.Matches("*1D*") ? Table(Eos1D2_Exp_Mode_EDSDK) : ValueTable{nullptr, 0};
    // A count of 0 is what callers test for before they look up a label.
    default:
        return ValueTable{nullptr, 0};
    }
}

// Writes a value for failure messages, 88 as "0x58". The stream is local, so its hex setting does
// not spill over into the rest of the message.
std::string Hex(uint32_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Every body connected through the program's own camera layer.
class SdkProfilesThroughTheCamera : public CameraOnStandInTest
{
protected:
    // Each body on a stand-in of its own.
    CCamera& Connect(const std::string& name)
    {
        // The simulation starts afresh for each body, so values, allowed lists and recorded calls
        // of the previous one cannot reach the checks of the next.
        Restart();
        CCamera& camera = ConnectTo(name);
        // Connecting may leave events on their way, and they are let through before the caller
        // starts to read or change settings.
        sdksim::WaitUntilEventsDelivered();
        return camera;
    }
};

// Takes each row of each profile through the camera layer: the value is read, its allowed values
// are fetched as a description, and every value the panel could meet must have a label in the
// table that PanelTable picks for this body.
TEST_F(SdkProfilesThroughTheCamera, EverySettingIsAllowedAndLabelledInTheBodysTable)
{
    for (const std::string& name : sdksim::KnownProductNames())
    {
        CCamera& camera = Connect(name);
        const sdksim::BodyProfile& profile = *sdksim::FindBodyProfile(name);
        for (const sdksim::SettingRow& row : profile.settings)
        {
            const std::string where = name + " " + Hex(row.id);
            uint32_t value = 0;
            ASSERT_TRUE(ReadSetting(camera, row.id, value)) << where;
            std::vector<uint32_t> offered;
            if (!row.allowed.empty())
            {
                EdsPropertyDesc desc;
                // Cleared first so that leftover memory cannot pass for described values.
                std::memset(&desc, 0, sizeof desc);
                ASSERT_TRUE(camera.GetPropertyDesc(row.id, desc)) << where;
                offered = DescribedValues(desc);
                EXPECT_NE(std::find(offered.begin(), offered.end(), value), offered.end()) << where << " " << Hex(value);
            }
            // The current value is checked for a label too. For a row without an allowed list it
            // is the only value checked; for the others it is a harmless repeat.
            offered.push_back(value);

            if (row.id == kEdsPropID_AEMode)
            {
                // Exposure modes are checked by name on every body, because PanelTable has a mode
                // table for the 1D bodies only.
                EXPECT_STRNE(RuleForExposureMode(value).modeName, "Unknown") << where;
            }
            const ValueTable table = PanelTable(camera, row.id);
            if (table.count == 0)
                continue;
            for (uint32_t code : offered)
                EXPECT_FALSE(LabelFor(code, table).empty()) << where << " offers " << Hex(code);
        }
        // The panel's rule and the profile must agree in both directions: the body has a picture
        // style row exactly when HasPictureStyle says so.
        EXPECT_EQ(std::any_of(profile.settings.begin(), profile.settings.end(),
                              [](const sdksim::SettingRow& r) { return r.id == kEdsPropID_PictureStyle; }),
                  HasPictureStyle(camera))
            << name;
    }
}

// Sets each image quality on the body, reads it through the camera as a quality and size pair,
// looks up the label of that pair, and writes the pair back. The body must end up with the very
// value it started from, so the split into a pair may lose nothing.
TEST_F(SdkProfilesThroughTheCamera, EveryImageQualityReadsAsARowOfTheBodysTableAndIsWrittenBackAlike)
{
    for (const std::string& name : sdksim::KnownProductNames())
    {
        CCamera& camera = Connect(name);
        const ValueTable table = SizeQualityTable(camera);
        std::vector<int32_t> offered = sdksim::AllowedValues(name, kEdsPropID_ImageQuality);
        ASSERT_FALSE(offered.empty()) << name;
        uint32_t current = 0;
        ASSERT_TRUE(sdksim::Value(name, kEdsPropID_ImageQuality, current)) << name;
        // The value the body starts with goes through the same round trip as the offered ones.
        offered.push_back(int32_t(current));
        for (int32_t offer : offered)
        {
            // Allowed values are listed as signed numbers while the body's value is unsigned; the
            // cast keeps the bits, so a code with its top bit set survives.
            const uint32_t bodyValue = uint32_t(offer);
            ASSERT_TRUE(sdksim::SetValue(name, kEdsPropID_ImageQuality, bodyValue));
            uint32_t quality = 0;
            uint32_t size = 0;
            ASSERT_TRUE(camera.GetImageFormatAttribute(quality, size)) << name;
            const uint32_t code = SizeQualityCode(quality, size);
            EXPECT_FALSE(LabelFor(code, table).empty()) << name << " " << Hex(bodyValue) << " reads as " << Hex(code);
            // The program writes the same value back, so the body accepts it.
            ASSERT_TRUE(sdksim::SetValue(name, kEdsPropID_ImageQuality, 0));
            // The body was put to 0 just before, so a write that reports success without arriving
            // shows up below as 0 and not as the expected value.
            EXPECT_TRUE(camera.SetImageFormatAttribute(quality, size)) << name << " " << Hex(code);
            uint32_t written = 0;
            ASSERT_TRUE(sdksim::Value(name, kEdsPropID_ImageQuality, written));
            EXPECT_EQ(written, bodyValue) << name << " " << Hex(code);
        }
    }
}

TEST_F(SdkProfilesThroughTheCamera, BatteryClockOwnerAndCustomFunctionsAnswer)
{
    for (const std::string& name : sdksim::KnownProductNames())
    {
        CCamera& camera = Connect(name);
        EXPECT_NE(camera.GetBatteryLevel(), "Unknown") << name;
        EdsTime time;
        ASSERT_TRUE(camera.GetDateTime(time)) << name;
        EXPECT_EQ(time.year, 2010u) << name;
        // Starts from a text of its own, so a read that returns true without filling the string
        // fails the comparison.
        wxString owner = "unread";
        EXPECT_TRUE(camera.GetProperty(kEdsPropID_OwnerName, owner)) << name;
        EXPECT_EQ(owner, wxString::FromUTF8(sdksim::FindBodyProfile(name)->owner.c_str())) << name;

        // The custom functions the panel and the shot checks read are there.
        sdksim::ClearCalls();
        // The call record was emptied just before, so the first matching call found below is one
        // made by this read.
        camera.ReadCustomSettings();
        const bool liveView = sdksim::FindBodyProfile(name)->liveView;
        // Mirror lock-up: block 6 entry 15 on the live-view bodies, a numbered function on the others.
        const EdsInt32 mirrorLockup = liveView ? 6 * 256 + 15 : 7;
        if (!camera.m_is300D)
        {
            // at(0) throws when no such call was recorded, so the test also fails if the camera
            // layer stops asking for this function.
            EXPECT_EQ(sdksim::CallsTo("EdsGetPropertyData", {kEdsPropID_CFn, mirrorLockup}).at(0).result, kEdsErr_OK)
                << name;
        }
        // Every body but the 300D tells its button assignment through them.
        EXPECT_EQ(ButtonAssignmentLabels(camera).shutter.empty(), camera.m_is300D) << name;
    }
    // The loop leaves the last known body connected, so the 7D is connected anew for its two
    // buttons.
    Connect("Canon EOS 7D");
    EXPECT_EQ(m_camera->m_buttonFunction1, "Metering + AF start");  // read from its button-assignment array
    EXPECT_EQ(m_camera->m_buttonFunction2, "Metering + AF start");
}

// ---- Events of changes made on the body ----

struct SeenEvent
{
    EdsPropertyEvent event;
    EdsPropertyID id;
    EdsUInt32 parameter;
    // True when the handler ran on a thread other than the one that called Open.
    bool onStandInThread;
};

// Records the property events of one open body. The handler appends to m_seen on the delivering
// thread while the test reads it from its own, so both sides go through m_mutex.
class SdkProfileEvents : public StandInTest
{
protected:
    void Open(const std::string& name)
    {
        // A fatal failure inside the base Open only returns from that function; the macro makes
        // this one stop too, before a handler is set on a camera that did not open.
        ASSERT_NO_FATAL_FAILURE(StandInTest::Open(name));
        // The fixture passes itself as context, which is how the static handler finds its way back
        // to m_seen.
        ASSERT_EQ(EdsSetPropertyEventHandler(m_camera, kEdsPropertyEvent_All, &Record, this), kEdsErr_OK);
        m_testThread = std::this_thread::get_id();
    }

    static EdsError Record(EdsPropertyEvent event, EdsPropertyID id, EdsUInt32 parameter, void* context)
    {
        auto* self = static_cast<SdkProfileEvents*>(context);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_seen.push_back({event, id, parameter, std::this_thread::get_id() != self->m_testThread});
        return kEdsErr_OK;
    }

    // What the body announced since the last call, delivered now.
    std::vector<SeenEvent> Announced()
    {
        // Delivery comes before the lock. Record takes the same mutex, so holding it while waiting
        // for delivery would leave both threads stuck.
        sdksim::DeliverEvents();
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<SeenEvent> seen;
        // Swapping empties m_seen, so each call returns only what came since the one before.
        seen.swap(m_seen);
        return seen;
    }

    std::thread::id m_testThread;
    std::mutex m_mutex;
    std::vector<SeenEvent> m_seen;
};

// A change made on the body gives one event with the property's id; setting the value it already
// has gives none.
TEST_F(SdkProfileEvents, ValueTurnedOnTheBodyIsAnnouncedOnceFromTheStandInsThread)
{
    Open("Canon EOS 40D");
    ASSERT_TRUE(sdksim::SetValue(m_name, kEdsPropID_ISOSpeed, 0x58));
    std::vector<SeenEvent> seen = Announced();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].event, kEdsPropertyEvent_PropertyChanged);
    EXPECT_EQ(seen[0].id, kEdsPropID_ISOSpeed);
    EXPECT_TRUE(seen[0].onStandInThread);

    ASSERT_TRUE(sdksim::SetValue(m_name, kEdsPropID_ISOSpeed, 0x58));  // no change, no news
    EXPECT_TRUE(Announced().empty());

    // A custom function tells which one changed.
    ASSERT_TRUE(sdksim::SetValue(m_name, kEdsPropID_CFn, 0, 8 * 256 + 16));  // live histogram off
    seen = Announced();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, kEdsPropID_CFn);
    // The parameter names the function that changed, 8 * 256 + 16 = 2064, since the id is the same
    // for all custom functions.
    EXPECT_EQ(seen[0].parameter, EdsUInt32(8 * 256 + 16));
}

// Turning the dial announces the new value first and then, on bodies that offer only the dial's
// mode, the new list of allowed values. The 1D body keeps its list, so one event is all it sends.
TEST_F(SdkProfileEvents, ModeDialAnnouncesTheNewModeAndWhatTheBodyNowOffers)
{
    struct Case
    {
        const char* body;
        uint32_t mode;
        bool offerChanges;  // the body offers only the mode its dial is on
    };
    const Case cases[] = {
        {"Canon EOS 5D Mark II", 3, true},
        {"Canon EOS 450D", 1, true},
        {"Canon EOS-1D Mark II", 1, false},  // the program sets the mode of these
    };
    for (const Case& c : cases)
    {
        Open(c.body);
        ASSERT_TRUE(sdksim::SetValue(m_name, kEdsPropID_AEMode, c.mode));
        const std::vector<SeenEvent> seen = Announced();
        // The size is asserted before indexing, as seen[1] exists only in the two-event case.
        ASSERT_EQ(seen.size(), c.offerChanges ? 2u : 1u) << c.body;
        EXPECT_EQ(seen[0].event, kEdsPropertyEvent_PropertyChanged) << c.body;
        EXPECT_EQ(seen[0].id, kEdsPropID_AEMode) << c.body;
        if (c.offerChanges)
        {
            EXPECT_EQ(seen[1].event, kEdsPropertyEvent_PropertyDescChanged) << c.body;
            EXPECT_EQ(seen[1].id, kEdsPropID_AEMode) << c.body;
            EXPECT_EQ(sdksim::AllowedValues(m_name, kEdsPropID_AEMode), std::vector<int32_t>{int32_t(c.mode)});
        }
        // Called by hand because gtest runs it only after the whole test, while each case opens
        // another body. It therefore runs once more at the end, with nothing opened since.
        TearDown();
    }
}

// Lists are compared with the one in force: repeating the same three values is silent, while
// dropping 0x70 is a difference and announced.
TEST_F(SdkProfileEvents, NewAllowedValuesAreAnnouncedOnlyWhenTheyDiffer)
{
    Open("Canon EOS 7D");
    ASSERT_TRUE(sdksim::SetAllowedValues(m_name, kEdsPropID_Tv, {0x60, 0x68, 0x70}));
    std::vector<SeenEvent> seen = Announced();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].event, kEdsPropertyEvent_PropertyDescChanged);
    EXPECT_EQ(seen[0].id, kEdsPropID_Tv);
    EXPECT_TRUE(seen[0].onStandInThread);

    ASSERT_TRUE(sdksim::SetAllowedValues(m_name, kEdsPropID_Tv, {0x60, 0x68, 0x70}));
    EXPECT_TRUE(Announced().empty());
    ASSERT_TRUE(sdksim::SetAllowedValues(m_name, kEdsPropID_Tv, {0x60, 0x68}));
    EXPECT_EQ(Announced().size(), 1u);
}

}  // namespace
