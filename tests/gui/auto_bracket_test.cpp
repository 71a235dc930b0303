// varlen-test: sanitize
// Auto-bracket series end to end on the simulated bodies: one release takes
// the whole series, each shot at its step, and the settings from before it
// are written back at its end; lists too short for the series, a value the
// camera refuses, clearing the checkbox, a capture error, a preview while a
// series waits, shots kept on the card and shots of two files.
#include "gui/shot_workflow_fixture.h"

#include "mainwindow/SettingsPanelChoices.h"
#include "sdk/ValueLists.h"

#include <wx/checkbox.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class AutoBracketTest : public ShotWorkflowTest
{
protected:
    void SetUp() override
    {
        ShotWorkflowTest::SetUp();
        sdksim::SetShotDelay(0);  // series of many shots
    }
    void NextCase()
    {
        ResetCamera();
        sdksim::SetShotDelay(0);
    }
    void TearDown() override
    {
        sdksim::ClearFaults();
        ShotWorkflowTest::TearDown();
    }

    // Ticks the checkbox as the user would, with the series' settings.
    void TickAutoBracket(int numShots, int interval, bool usingTv)
    {
        m_window->m_autoBracketNumShots = numShots;
        m_window->m_autoBracketInterval = interval;
        m_window->m_autoBracketUsingTv = usingTv;
        SetCheckbox(true);
    }
    void SetCheckbox(bool on)
    {
        wxCheckBox* box = dynamic_cast<wxCheckBox*>(m_window->FindWindow(ID_AUTO_BRACKET_CHECKBOX));
        ASSERT_NE(box, nullptr);
        box->SetValue(on);
        wxCommandEvent click(wxEVT_CHECKBOX, ID_AUTO_BRACKET_CHECKBOX);
        m_window->OnAutoBracketCheckboxClick(click);
    }
    // The series' one-second waits for a second file of a shot.
    size_t WaitsForNextFile()
    {
        const std::vector<int> sleeps = Sleeps();
        return size_t(std::count(sleeps.begin(), sleeps.end(), 1000));
    }
    bool WaitForSeriesEnd()
    {
        return WaitUntil([&] { return m_window->m_autoBracketShot == -1 && !m_window->m_shotInProgress; });
    }

    // Selects the item and writes it to the camera, as a click in the choice does.
    void Choose(wxChoice* choice, int index, void (VarlenWin::*handler)(wxCommandEvent&))
    {
        choice->SetSelection(index);
        wxCommandEvent blank;
        (m_window->*handler)(blank);
        ASSERT_EQ(choice->GetSelection(), index);
    }

    std::vector<uint32_t> ValuesOf(wxChoice* choice, const std::vector<int>& indices)
    {
        std::vector<uint32_t> values;
        for (int index : indices)
        {
            uint32_t value = 0;
            EXPECT_TRUE(ItemValue(choice, index, value)) << index;
            values.push_back(value);
        }
        return values;
    }

    // Each write of `id` comes before the next shot command, and the shot
    // before the next write: every shot was taken at its own step.
    void ExpectWriteBeforeEachShot(EdsPropertyID id, size_t shots)
    {
        std::vector<size_t> writes;
        std::vector<size_t> fired;
        const std::vector<sdksim::LoggedCall> calls = sdksim::Calls();
        for (size_t i = 0; i < calls.size(); ++i)
        {
            if (calls[i].call == "EdsSetPropertyData" && !calls[i].args.empty() && calls[i].args[0] == id)
                writes.push_back(i);
            if (calls[i].call == "EdsSendCommand" && !calls[i].args.empty() &&
                (calls[i].args[0] == kEdsCameraCommand_TakePicture ||
                 (calls[i].args[0] == kEdsCameraCommand_PressShutterButton && calls[i].args.size() > 1 &&
                  calls[i].args[1] == kEdsShutterButton_Completely)))
                fired.push_back(i);
        }
        ASSERT_GE(writes.size(), shots + 1);
        ASSERT_GE(fired.size(), shots);
        for (size_t k = 0; k < shots; ++k)
        {
            EXPECT_LT(writes[k], fired[k]) << k;
            EXPECT_GT(writes[k + 1], fired[k]) << k;
        }
    }
};

TEST_F(AutoBracketTest, SeriesStepsOneSettingAndPutsItBack)
{
    struct Case
    {
        const char* name;
        const char* body;
        uint32_t exposureMode;
        bool usingTv;
        EdsPropertyID stepped;
    };
    const Case cases[] = {
        {"Av mode steps the compensation", "Canon EOS 20D", 2, true, kEdsPropID_ExposureCompensation},
        {"manual mode steps the shutter speed", "Canon EOS 5D", 3, true, kEdsPropID_Tv},
        {"manual mode steps the aperture", "Canon EOS 5D", 3, false, kEdsPropID_Av},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        OpenOn(c.body, [&] {
            sdksim::SetAllowedValues(c.body, kEdsPropID_AEMode, {c.exposureMode});
            sdksim::SetValue(c.body, kEdsPropID_AEMode, c.exposureMode);
        });
        ASSERT_EQ(BodyValue(kEdsPropID_AEMode), c.exposureMode);
        m_window->m_appendLetterDuringAEB = true;

        wxChoice* const choices[] = {m_window->m_tvChoice, m_window->m_avChoice, m_window->m_exposureCompChoice};
        const EdsPropertyID properties[] = {kEdsPropID_Tv, kEdsPropID_Av, kEdsPropID_ExposureCompensation};
        wxChoice* choice = c.stepped == kEdsPropID_Tv   ? m_window->m_tvChoice
                           : c.stepped == kEdsPropID_Av ? m_window->m_avChoice
                                                        : m_window->m_exposureCompChoice;
        int before = choice->GetSelection();
        std::vector<int> steps;
        if (c.stepped == kEdsPropID_ExposureCompensation)
        {
            // -2 to +2 in thirds: the series centres on 0 whatever is set.
            ASSERT_EQ(choice->GetCount(), 13u);
            before = 8;
            Choose(choice, before, &VarlenWin::OnExposureCompChoiceSelected);
            steps = {3, 6, 9};
        }
        else
        {
            // Centred on the setting, well inside the list.
            ASSERT_GE(before, 4);
            ASSERT_LT(before + 3, int(choice->GetCount()) - 1);
            steps = {before - 3, before, before + 3};
        }
        const uint32_t valueBefore = BodyValue(c.stepped);
        sdksim::ClearCalls();

        TickAutoBracket(3, 3, c.usingTv);
        Release();
        EXPECT_EQ(Status(), "Auto-bracket shot 1: Taking picture...");
        ASSERT_TRUE(WaitForSeriesEnd());

        std::vector<int> written = steps;
        written.push_back(before);
        EXPECT_EQ(WritesOf(c.stepped), ValuesOf(choice, written));
        ExpectWriteBeforeEachShot(c.stepped, 3);
        for (size_t i = 0; i < 3; ++i)
        {
            // The others are only written back as they were.
            if (properties[i] != c.stepped)
            {
                EXPECT_EQ(WritesOf(properties[i]), ValuesOf(choices[i], {choices[i]->GetSelection()}))
                    << choices[i]->GetId();
            }
        }
        EXPECT_EQ(BodyValue(c.stepped), valueBefore);
        EXPECT_EQ(choice->GetSelection(), before);

        EXPECT_EQ(ShotCommands(), 3u);
        ASSERT_EQ(m_window->m_images.GetCount(), 3u);
        EXPECT_TRUE(m_boxes.Dialogs().empty());
        // The last picture's text stays; each file carries its shot's letter.
        EXPECT_TRUE(Status().StartsWith(m_window->m_images[2].m_path)) << Status();
        for (size_t i = 0; i < 3; ++i)
        {
            const wxString name = wxFileName(m_window->m_images[i].m_path).GetName();
            EXPECT_TRUE(name.EndsWith(wxString(wxUniChar('a' + i)))) << name;
        }
        SetCheckbox(false);
    }
}

TEST_F(AutoBracketTest, SeriesNearTheEndOfTheListIsShorter)
{
    OpenOn("Canon EOS 5D");
    wxChoice* choice = m_window->m_tvChoice;
    const int before = int(choice->GetCount()) - 2;
    Choose(choice, before, &VarlenWin::OnTvChoiceSelected);
    sdksim::ClearCalls();

    // Five shots asked for; the list has room above the setting for none.
    TickAutoBracket(5, 3, true);
    Release();
    ASSERT_TRUE(WaitForSeriesEnd());
    PumpEvents();

    EXPECT_EQ(ShotCommands(), 3u);
    EXPECT_EQ(WritesOf(kEdsPropID_Tv), ValuesOf(choice, {before - 6, before - 3, before, before}));
    EXPECT_EQ(choice->GetSelection(), before);
    ASSERT_EQ(m_window->m_images.GetCount(), 3u);
    EXPECT_TRUE(Status().StartsWith(m_window->m_images[2].m_path)) << Status();
}

TEST_F(AutoBracketTest, StoredShotCountsOutsideTheDialogsRangeAreBroughtIntoIt)
{
    OpenOn("Canon EOS 20D");
    const int before = m_window->m_exposureCompChoice->GetSelection();
    // A count of 1 from the preferences takes the smallest series.
    TickAutoBracket(1, 1, true);
    Release();
    ASSERT_TRUE(WaitForSeriesEnd());
    EXPECT_EQ(ShotCommands(), 3u);
    EXPECT_EQ(WritesOf(kEdsPropID_ExposureCompensation),
              ValuesOf(m_window->m_exposureCompChoice, {5, 6, 7, before}));
}

TEST_F(AutoBracketTest, RefusedStepSnapsBackAndTheSeriesGoesOn)
{
    OpenOn("Canon EOS 20D");
    wxChoice* choice = m_window->m_exposureCompChoice;
    const int before = choice->GetSelection();
    ASSERT_EQ(before, 6);
    const uint32_t valueBefore = BodyValue(kEdsPropID_ExposureCompensation);
    // The body refuses the first step only.
    sdksim::RefuseWrite(kEdsPropID_ExposureCompensation, kEdsErr_PropertyValueRefused, 1);

    TickAutoBracket(3, 3, true);
    Release();
    // Shot 1 goes at the camera's own value, shown in the choice.
    EXPECT_EQ(choice->GetSelection(), before);
    EXPECT_EQ(BodyValue(kEdsPropID_ExposureCompensation), valueBefore);
    ASSERT_TRUE(WaitForSeriesEnd());

    EXPECT_EQ(ShotCommands(), 3u);
    EXPECT_EQ(m_window->m_images.GetCount(), 3u);
    EXPECT_EQ(WritesOf(kEdsPropID_ExposureCompensation), ValuesOf(choice, {3, 6, 9, before}));
    EXPECT_EQ(BodyValue(kEdsPropID_ExposureCompensation), valueBefore);
    EXPECT_EQ(choice->GetSelection(), before);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(AutoBracketTest, ClearingTheCheckboxEndsTheSeriesAtTheNextPicture)
{
    OpenOn("Canon EOS 20D");
    wxChoice* choice = m_window->m_exposureCompChoice;
    const int before = choice->GetSelection();
    TickAutoBracket(5, 1, true);
    EXPECT_TRUE(m_window->m_autoBracketSettingsButton->IsThisEnabled());

    Release();
    EXPECT_EQ(m_window->m_autoBracketShot, 1);
    // Cleared while shot 1 is under way: the series is not stopped yet.
    SetCheckbox(false);
    EXPECT_FALSE(m_window->m_autoBracket);
    EXPECT_FALSE(m_window->m_autoBracketSettingsButton->IsThisEnabled());
    EXPECT_EQ(m_window->m_autoBracketShot, 1);
    ASSERT_TRUE(WaitForSeriesEnd());
    PumpEvents();

    EXPECT_EQ(Status(), "Auto-bracket sequence cancelled");
    EXPECT_EQ(ShotCommands(), 1u);
    EXPECT_EQ(WritesOf(kEdsPropID_ExposureCompensation), ValuesOf(choice, {4, before}));
    EXPECT_EQ(choice->GetSelection(), before);
}

TEST_F(AutoBracketTest, PreviewWhileASeriesWaitsLeavesItAtItsShot)
{
    OpenOn("Canon EOS 20D");
    wxChoice* choice = m_window->m_exposureCompChoice;
    const int before = choice->GetSelection();
    // A series whose release of shot 1 was refused waits at that shot.
    TickAutoBracket(3, 3, true);
    m_window->m_autoBracketShot = 1;
    m_window->CalculateAutoBracketValues();

    PreviewShot();
    ASSERT_TRUE(WaitForShotEnd());
    PumpEvents();
    EXPECT_EQ(m_window->m_autoBracketShot, 1);
    EXPECT_EQ(ShotCommands(), 1u);
    EXPECT_TRUE(WritesOf(kEdsPropID_ExposureCompensation).empty());

    // The next release goes on with shot 1.
    Release();
    EXPECT_EQ(Status(), "Auto-bracket shot 1: Taking picture...");
    ASSERT_TRUE(WaitForSeriesEnd());
    EXPECT_EQ(ShotCommands(), 4u);
    EXPECT_EQ(WritesOf(kEdsPropID_ExposureCompensation), ValuesOf(choice, {3, 6, 9, before}));
}

TEST_F(AutoBracketTest, ShotsKeptOnTheCardEndWithTheirOwnMessage)
{
    OpenOn("Canon EOS 40D");
    m_window->m_storeImage = 2;
    m_window->m_cameraObject->StoreOnCF(2);

    TickAutoBracket(3, 3, true);
    Release();
    ASSERT_TRUE(WaitForSeriesEnd());
    EXPECT_EQ(ShotCommands(), 3u);
    EXPECT_EQ(Status(), "Auto-bracket sequence completed, images saved to memory card");
    EXPECT_EQ(BodyValue(kEdsPropID_ExposureCompensation), 0u);
}

TEST_F(AutoBracketTest, CaptureErrorCancelsTheSeries)
{
    sdksim::UseSimulatedClock(1267800000);
    sdksim::SetShotDelay(1000);
    OpenOn("Canon EOS 20D");
    TickAutoBracket(3, 3, true);

    Release();
    ASSERT_TRUE(WaitUntil([&] { return ShotCommands() == 1; }));
    sdksim::AdvanceClock(1000);
    // The first picture fires shot 2.
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_autoBracketShot == 2 && ShotCommands() == 2; }))
        << m_window->m_autoBracketShot << " " << ShotCommands() << " " << m_window->m_images.GetCount() << " "
        << sdksim::ClockNowMs();
    ASSERT_TRUE(m_window->m_shotInProgress);

    sdksim::CaptureError(m_body, 2);
    ASSERT_TRUE(WaitForShotEnd());
    EXPECT_EQ(m_window->m_autoBracketShot, -1);
    EXPECT_EQ(Status(), "Error taking picture");

    // A picture of the failed series arriving later fires nothing more.
    ASSERT_TRUE(WaitUntil([&] { return sdksim::Status(m_body).shotUnderWay; }));
    sdksim::AdvanceClock(1000);
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_images.GetCount() == 2; }));
    sdksim::WaitUntilEventsDelivered();
    PumpEvents();
    EXPECT_EQ(m_window->m_autoBracketShot, -1);
    EXPECT_EQ(ShotCommands(), 2u);
    EXPECT_FALSE(m_window->m_shotInProgress);
}

// Each shot fires the next once all its files are in: a RAW file waits a
// second for a JPEG that may follow it; a RAW that follows its JPEG fires
// nothing more.
TEST_F(AutoBracketTest, EachShotAdvancesOnceWhateverItsFiles)
{
    struct Case
    {
        const char* name;
        uint32_t quality;
        bool jpegFirst;
        size_t filesPerShot;
        size_t waitsPerShot;
    };
    const Case cases[] = {
        {"RAW then JPEG", sdksim::ImageQuality(0, sdksim::kOldRaw, 0, sdksim::kFine), false, 2, 1},
        {"JPEG then RAW", sdksim::ImageQuality(0, sdksim::kOldRaw, 0, sdksim::kFine), true, 2, 0},
        {"RAW only", sdksim::ImageQuality(0, sdksim::kOldRaw, sdksim::kRawCompression), false, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        OpenOn("Canon EOS 20D", [&] {
            ASSERT_TRUE(sdksim::SetValue("Canon EOS 20D", kEdsPropID_ImageQuality, c.quality));
            sdksim::SetJpegBeforeRaw("Canon EOS 20D", c.jpegFirst);
        });
        wxChoice* choice = m_window->m_exposureCompChoice;
        const int before = choice->GetSelection();
        m_window->m_appendLetterDuringAEB = true;
        const size_t waitsBefore = WaitsForNextFile();

        TickAutoBracket(3, 3, true);
        Release();
        ASSERT_TRUE(WaitForSeriesEnd());
        PumpEvents();

        EXPECT_EQ(ShotCommands(), 3u);
        ASSERT_EQ(m_window->m_images.GetCount(), 3 * c.filesPerShot);
        EXPECT_EQ(WritesOf(kEdsPropID_ExposureCompensation), ValuesOf(choice, {3, 6, 9, before}));
        EXPECT_EQ(WaitsForNextFile() - waitsBefore, 3 * c.waitsPerShot);
        EXPECT_TRUE(m_boxes.Dialogs().empty());
        // Every file carries its shot's letter.
        for (size_t i = 0; i < m_window->m_images.GetCount(); ++i)
        {
            const wxString name = wxFileName(m_window->m_images[i].m_path).GetName();
            EXPECT_TRUE(name.EndsWith(wxString(wxUniChar('a' + i / c.filesPerShot)))) << name;
        }
        SetCheckbox(false);
    }
}
