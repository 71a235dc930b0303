// varlen-test: sanitize
#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "camera/ModelIdentification.h"
#include "mainwindow/ShotChecks.h"

#include <memory>

namespace {

// Checks the decisions taken around a shot: whether it is refused beforehand, which preview JPEG
// is requested, and how a capture error is reported. Body yields a camera identified from its
// product name alone, and the model predicates and ConditionsFor read that camera. CheckShot works
// on a plain set of conditions, so its order of refusals is tested without a camera first and then
// again through ConditionsFor with real custom-function entries. The error rules take just a code
// and a flag.
std::unique_ptr<CCamera> Body(const char* productName)
{
    auto camera = std::make_unique<CCamera>(nullptr, nullptr);
    camera->m_productName = productName;
    IdentifyBody(productName, *camera);
    return camera;
}

// The expected answers of the model predicates for one body. Rows are positional, so a new field
// has to be filled in throughout kBodies.
struct BodyCase
{
    const char* name;
    bool mirrorLockupBody;
    bool legacy1D;
    // True for the 20D, the 5D and the 5D Mark II, the bodies for which a capture error of 1 is
    // read as an autofocus failure.
    bool afFailureAsCode1;
    bool smallJpegAlways;  // whatever the preview setting
};

// The sets overlap without containing each other: the 1D and the 1Ds belong to the legacy 1D group
// but not to the mirror lock-up group, while the Mark II bodies of that line belong to both. The
// 500D and 550D are outside the lock-up group although older bodies are in it.
const BodyCase kBodies[] = {
    {"Canon EOS 350D DIGITAL",  true,  false, false, false},
    {"Canon EOS 20D",           true,  false, true,  false},
    {"Canon EOS 30D",           true,  false, false, false},
    {"Canon EOS-1D Mark II",    true,  true,  false, false},
    {"Canon EOS-1D Mark II N",  true,  true,  false, false},
    {"Canon EOS-1Ds Mark II",   true,  true,  false, false},
    {"Canon EOS 5D",            true,  false, true,  false},
    {"Canon EOS 5D Mark II",    true,  false, true,  false},
    {"Canon EOS-1D Mark IV",    true,  false, false, false},
    {"Canon EOS-1D Mark III",   true,  false, false, false},
    {"Canon EOS-1Ds Mark III",  true,  false, false, false},
    {"Canon EOS 400D DIGITAL",  true,  false, false, false},
    {"Canon EOS 450D",          true,  false, false, false},
    {"Canon EOS 40D",           true,  false, false, false},
    {"Canon EOS 50D",           true,  false, false, false},
    {"Canon EOS 7D",            true,  false, false, false},
    {"Canon EOS 1000D",         true,  false, false, false},
    {"Canon EOS 10D",           false, false, false, false},
    {"Canon EOS 300D DIGITAL",  false, false, false, false},
    {"Canon EOS 500D",          false, false, false, false},
    {"Canon EOS 550D",          false, false, false, false},
    {"Canon EOS-1D",            false, true,  false, true},
    {"Canon EOS-1Ds",           false, true,  false, true},
    {"Canon EOS DIGITAL REBEL XT", true, false, false, false},  // the 350D by another name
};

TEST(ShotChecks, BodySetsFollowTheModel)
{
    for (const BodyCase& c : kBodies)
    {
        // The assertions below print no body name of their own; the trace adds it to any failure
        // in this pass.
        SCOPED_TRACE(c.name);
        auto camera = Body(c.name);
        EXPECT_EQ(MirrorLockupModels(*camera), c.mirrorLockupBody);
        EXPECT_EQ(Legacy1DModels(*camera), c.legacy1D);
        EXPECT_EQ(ReportsAfFailureAsCode1(*camera), c.afFailureAsCode1);

        // With the preview setting off, a small JPEG is still wanted on the 1D and the 1Ds.
        const PreviewJpegRequest off = SmallJpegForPreview(*camera, false);
        EXPECT_EQ(off.wanted, c.smallJpegAlways);
        const PreviewJpegRequest on = SmallJpegForPreview(*camera, true);
        EXPECT_TRUE(on.wanted);
        // The legacy 1D group asks for large fine first, which is also what decides the quality
        // checked on the next line.
        EXPECT_EQ(on.largeFineFirst, c.legacy1D);
        EXPECT_EQ(on.quality, c.legacy1D ? 3u : 2u);  // fine after the large fine, else normal
        EXPECT_EQ(on.size, 2u);                       // small
    }
}

TEST(ShotChecks, BulbCodesAreTheTwoBulbTvValues)
{
    EXPECT_TRUE(IsBulbTv(0x0C));
    EXPECT_TRUE(IsBulbTv(0x04));
    // 0x0D directly follows the bulb code 0x0C, so a range test in place of two exact comparisons
    // would show up here. The all-ones value must not count as bulb either.
    for (uint32_t tv : {0x00u, 0x10u, 0x58u, 0x0Du, 0xFFFFFFFFu})
        EXPECT_FALSE(IsBulbTv(tv)) << tv;
}

// A set of conditions written out by hand. It need not match a body that exists, as the body names
// appear only in the descriptions.
struct CheckCase
{
    const char* what;
    // Filled by position with five bools, so reordering the members of ShotConditions would change
    // the meaning of the rows without a compile error.
    ShotConditions conditions;
    ShotRefusal expected;
};

// Bulb is tested before mirror lock-up: with both present, the bulb refusal is returned. Bulb is
// refused only on a body without live view. Lock-up needs both the setting and a body in the
// lock-up group, and the newer live-view flag then picks which of the two messages applies.
TEST(ShotChecks, RefusalsInTheirOrder)
{
    // tvIsBulb, liveViewBody, newerLiveViewBody, mirrorLockupOn, mirrorLockupBody
    const CheckCase cases[] = {
        {"plain shot",                         {false, false, false, false, false}, ShotRefusal::None},
        {"bulb on a 20D",                      {true,  false, false, false, true},  ShotRefusal::BulbNeedsCameraRelease},
        {"bulb on a 40D",                      {true,  true,  false, false, true},  ShotRefusal::None},
        {"bulb before mirror lock-up",         {true,  false, false, true,  true},  ShotRefusal::BulbNeedsCameraRelease},
        {"mirror lock-up on a 5D Mark II",     {false, true,  true,  true,  true},  ShotRefusal::MirrorLockupUseShutterButton},
        {"mirror lock-up on a 40D",            {false, true,  false, true,  true},  ShotRefusal::MirrorLockupUseCamera},
        {"mirror lock-up on a 500D",           {false, true,  true,  true,  false}, ShotRefusal::None},
        {"mirror lock-up on a 10D",            {false, false, false, true,  false}, ShotRefusal::None},
        {"mirror lock-up off on a 40D",        {false, true,  false, false, true},  ShotRefusal::None},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckShot(c.conditions), c.expected) << c.what;
}

// Joins the pieces: ConditionsFor derives the flags from the camera, and CheckShot turns them into
// a refusal. The 500D and the 10D have an entry set as well, but are not in the lock-up group, so
// the shot goes ahead.
TEST(ShotChecks, ConditionsReadTheBodysMirrorLockupSetting)
{
    struct Case
    {
        const char* name;
        int row;
        int entry;
        ShotRefusal expected;
    };
    // Where each body keeps its mirror lock-up custom function.
    const Case cases[] = {
        {"Canon EOS 5D Mark II",   3, 15, ShotRefusal::MirrorLockupUseShutterButton},
        {"Canon EOS 40D",          3, 15, ShotRefusal::MirrorLockupUseCamera},
        {"Canon EOS 20D",          0, 12, ShotRefusal::MirrorLockupUseCamera},
        {"Canon EOS 400D DIGITAL", 0, 7,  ShotRefusal::MirrorLockupUseCamera},
        {"Canon EOS 500D",         3, 15, ShotRefusal::None},
        {"Canon EOS 10D",          0, 12, ShotRefusal::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto camera = Body(c.name);
        // The same camera must pass before the entry is set, so the refusal afterwards can be
        // attributed to that one write.
        EXPECT_EQ(CheckShot(ConditionsFor(*camera, false)), ShotRefusal::None);
        camera->m_customFunctions[c.row][c.entry] = 1;
        EXPECT_EQ(CheckShot(ConditionsFor(*camera, false)), c.expected);
    }
}

TEST(ShotChecks, RefusalTexts)
{
    // An empty text goes with None, so a caller can use the message without a special case for an
    // allowed shot.
    EXPECT_EQ(RefusalMessage(ShotRefusal::None), "");
    EXPECT_EQ(RefusalMessage(ShotRefusal::BulbNeedsCameraRelease),
              "Bulb mode is only available when using the camera's shutter release");
    EXPECT_EQ(RefusalMessage(ShotRefusal::MirrorLockupUseShutterButton),
              "Mirror lock up can only be used by pressing the 'Shutter Release' button at the\nbottom of the main "
              "window or by releasing the shutter from the camera");
    EXPECT_EQ(RefusalMessage(ShotRefusal::MirrorLockupUseCamera),
              "Mirror lock up can only be used if the\nshutter is released from the camera");
    // Pins the dialog styles as exact flag combinations; a lost icon flag or a different set of
    // buttons fails here.
    EXPECT_EQ(kStyleYesNoError, wxYES_NO | wxICON_ERROR);
    EXPECT_EQ(kStyleOkError, wxOK | wxICON_ERROR);
    EXPECT_EQ(kStyleOk, wxOK);
}

// Valid indexes run from 0 to count - 1. -1, which wxWidgets controls use for no selection, is
// refused, and so is 0 in an empty list.
TEST(ShotChecks, SavedChoiceIndexRestoredOnlyInsideTheList)
{
    EXPECT_FALSE(IsItemIndex(-1, 5));
    EXPECT_FALSE(IsItemIndex(-1, 0));
    EXPECT_FALSE(IsItemIndex(0, 0));
    EXPECT_FALSE(IsItemIndex(5, 5));
    EXPECT_TRUE(IsItemIndex(0, 5));
    EXPECT_TRUE(IsItemIndex(4, 5));
}

// An error code with the kind of body it came from, and the three parts of the expected reaction.
struct ErrorCase
{
    uint32_t code;
    bool afFailureBody;
    CaptureErrorAction action;
    const char* text;
    // Tells whether the general error status is still shown after the reaction. It is false in
    // just those rows that already put the autofocus text into the status.
    bool errorStatusFollows;
};

TEST(ShotChecks, CaptureErrorTable)
{
    using A = CaptureErrorAction;
    // Code 1 depends on the body: an autofocus status where the flag is set, a hardware error
    // otherwise. The flag affects nothing else here, as 0 with the flag set is still a hardware
    // error. Codes 0x8D and 2 show no text of their own but let the error status follow. Unknown
    // codes are printed as eight lower-case hex digits, so 0xA0102 becomes 0x000a0102.
    const ErrorCase cases[] = {
        {0x8D01,     false, A::ShowStatus,  "AF unable to lock",        false},
        {0x8D01,     true,  A::ShowStatus,  "AF unable to lock",        false},
        {0x8D06,     false, A::ShowMessage, "Error: no CF card",        true},
        {0x2A,       false, A::ShowMessage, "Error: CF card full",      true},
        {0x8D,       false, A::Nothing,     "",                         true},
        {2,          false, A::Nothing,     "",                         true},
        {1,          true,  A::ShowStatus,  "AF unable to lock",        false},
        {1,          false, A::ShowMessage, "H/W Error: 0x00000001",    true},
        {0x87,       false, A::ShowMessage, "H/W Error: 0x00000087",    true},
        {0,          true,  A::ShowMessage, "H/W Error: 0x00000000",    true},
        {0xA0102,    false, A::ShowMessage, "H/W Error: 0x000a0102",    true},
        {0x80000001, false, A::ShowMessage, "H/W Error: 0x80000001",    true},
    };
    for (const ErrorCase& c : cases)
    {
        // Prints the code in hex, since several rows share the same expected text and could not be
        // told apart by it.
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " af body " << c.afFailureBody);
        const CaptureErrorReaction reaction = ReactionToCaptureError(c.code, c.afFailureBody);
        EXPECT_EQ(reaction.action, c.action);
        EXPECT_EQ(reaction.text, c.text);
        EXPECT_EQ(reaction.errorStatusFollows, c.errorStatusFollows);
    }
    EXPECT_EQ(ErrorTakingPictureText(), "Error taking picture");
}

}  // namespace
