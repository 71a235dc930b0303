// Shots end to end on the simulated bodies: release, the camera's transfer,
// the file written, the picture listed and shown, the window usable again
// and the camera's UI lock given back; RAW+JPEG pairs, shots kept on the
// card, preview shots and what they put back.
#include "gui/shot_workflow_fixture.h"

#include "image/Exif.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/SettingsPanelChoices.h"
#include "sdk/ValueLists.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr time_t kShotTime = 1267800000;

std::vector<unsigned char> ReadFile(const wxString& path)
{
    std::vector<unsigned char> bytes;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return bytes;
    bytes.resize(size_t(file.Length()));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

}  // namespace

class ShotsTest : public ShotWorkflowTest
{
protected:
    void SetUp() override
    {
        ShotWorkflowTest::SetUp();
        Clock::SetNowFunction([] { return kShotTime; });
    }

    // A listed picture: its file in the download folder with the camera's
    // bytes, and the window showing it.
    void ExpectListed(size_t index, const wxString& extension)
    {
        ASSERT_LT(index, m_window->m_images.GetCount());
        const wxString path = m_window->m_images[index].m_path;
        EXPECT_TRUE(path.StartsWith(wxString::FromUTF8(m_downloads.Path()))) << path;
        EXPECT_EQ(wxFileName(path).GetExt().Upper(), extension) << path;
        const std::vector<unsigned char> bytes = ReadFile(path);
        ASSERT_FALSE(bytes.empty()) << path;
        const Exif exif(bytes.data(), bytes.size());
        EXPECT_EQ(exif.m_model, wxString::FromUTF8(m_body));
    }
};

TEST_F(ShotsTest, ReleaseTakesListsAndShowsThePicture)
{
    OpenOn("Canon EOS 20D");

    Release();
    EXPECT_TRUE(m_window->m_shotInProgress);
    EXPECT_FALSE(m_window->m_previewShot);
    EXPECT_EQ(m_window->m_releaseTime, kShotTime);
    EXPECT_EQ(Status(), "Taking picture...");
    // The shot holds the window and every camera setting.
    EXPECT_FALSE(m_window->IsEnabled());
    EXPECT_FALSE(m_window->FindWindow(ID_RELEASE_BUTTON)->IsThisEnabled());
    for (wxChoice* choice : {m_window->m_exposureModeChoice, m_window->m_tvChoice, m_window->m_avChoice,
                             m_window->m_exposureCompChoice, m_window->m_flashExpCompChoice,
                             m_window->m_sizeQualityChoice, m_window->m_meteringModeChoice,
                             m_window->m_whiteBalanceChoice, m_window->m_driveModeChoice, m_window->m_isoChoice,
                             m_window->m_pictureStyleChoice})
        EXPECT_FALSE(choice->IsThisEnabled()) << choice->GetId();
    EXPECT_EQ(m_window->m_cameraObject->m_lockCount, 1);

    ASSERT_TRUE(WaitForShotEnd());
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    ASSERT_EQ(m_window->m_images.GetCount(), 1u);
    ExpectListed(0, "JPG");
    EXPECT_EQ(m_window->m_currentImage, 0);
    EXPECT_EQ(m_window->m_exif.m_path, m_window->m_images[0].m_path);
    EXPECT_EQ(Status(), m_window->m_images[0].m_path + " - " + m_window->m_exif.GetExposureSummary());
    // The window holds the file's bytes and shows them.
    EXPECT_EQ(ReadFile(m_window->m_exif.m_path),
              std::vector<unsigned char>(m_window->m_jpegData, m_window->m_jpegData + m_window->m_jpegLength));
    ASSERT_NE(m_window->m_viewBitmap, nullptr);
    EXPECT_EQ(m_window->m_imageView->m_bitmap, m_window->m_viewBitmap);

    ExpectShotEnded();
    EXPECT_EQ(ShotCommands(), 1u);
    EXPECT_EQ(UiLocks(), 1u);
    // The shot's own unlock and the extra one of every shot's end.
    EXPECT_GE(UiUnlocks(), 2u);
}

TEST_F(ShotsTest, RawPlusJpegListsBothAndGivesTheLockBackOnce)
{
    OpenOn("Canon EOS 20D", [] {
        ASSERT_TRUE(sdksim::SetValue("Canon EOS 20D", kEdsPropID_ImageQuality,
                                     sdksim::ImageQuality(0, sdksim::kOldRaw, 0, sdksim::kFine)));
    });

    Release();
    ASSERT_TRUE(WaitUntil([&] { return m_window->m_images.GetCount() == 2; }));
    PumpEvents();
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    ExpectListed(0, "CR2");
    ExpectListed(1, "JPG");
    EXPECT_EQ(m_window->m_currentImage, 1);
    EXPECT_EQ(FilesInDownloads(), 2u);
    ExpectShotEnded();
    EXPECT_EQ(UiLocks(), 1u);
    // Two ends of a shot, each with its extra unlock; one lock level given back.
    EXPECT_EQ(UiUnlocks(), 3u);
}

TEST_F(ShotsTest, ShotKeptOnTheCardEndsOnTheJobStatus)
{
    // The 40D reports the card job; the 7D announces each file it writes.
    for (const char* body : {"Canon EOS 40D", "Canon EOS 7D"})
    {
        SCOPED_TRACE(body);
        ResetCamera();
        OpenOn(body);
        m_window->m_storeImage = 2;
        m_window->m_cameraObject->StoreOnCF(2);

        Release();
        ASSERT_TRUE(WaitForShotEnd());
        PumpEvents();
        EXPECT_EQ(Status(), "Image stored on memory card");
        EXPECT_TRUE(m_boxes.Dialogs().empty());
        EXPECT_EQ(m_window->m_images.GetCount(), 0u);
        EXPECT_EQ(FilesInDownloads(), 0u);
        EXPECT_EQ(sdksim::Status(body).shotsTaken, 1);
        ExpectShotEnded();
    }
}

TEST_F(ShotsTest, JobStatusWhileSavingToTheComputerChangesNothing)
{
    sdksim::SetShotDelay(3600 * 1000);
    OpenOn("Canon EOS 20D");
    Release();
    ASSERT_TRUE(m_window->m_shotInProgress);
    Send(WM_JOB_STATUS, 0);
    Send(WM_JOB_STATUS, 1);
    EXPECT_TRUE(m_window->m_shotInProgress);
    EXPECT_EQ(Status(), "Taking picture...");
    EXPECT_FALSE(m_window->IsEnabled());
}

TEST_F(ShotsTest, PreviewOnAnEos1DAsksForSmallFineAndPutsQualityAndSaveToBack)
{
    const uint32_t raw = sdksim::ImageQuality(0, sdksim::kOldRaw, sdksim::kRawCompression);
    OpenOn("Canon EOS-1D", [&] { ASSERT_TRUE(sdksim::SetValue("Canon EOS-1D", kEdsPropID_ImageQuality, raw)); });
    ASSERT_FALSE(m_window->m_useSmallJpegForPreviews);
    const int selected = m_window->m_sizeQualityChoice->GetSelection();
    ASSERT_NE(selected, wxNOT_FOUND);
    m_window->m_storeImage = 3;
    m_window->m_cameraObject->StoreOnCF(3);
    const uint32_t saveTo = BodyValue(kEdsPropID_SaveTo);
    sdksim::ClearCalls();

    PreviewShot();
    EXPECT_TRUE(m_window->m_previewShot);
    EXPECT_EQ(m_window->m_savedSizeQualitySel, selected);
    ASSERT_TRUE(WaitForShotEnd());
    PumpEvents();

    // Large fine first, then small fine, and the user's quality at the end.
    EXPECT_EQ(WritesOf(kEdsPropID_ImageQuality),
              (std::vector<uint32_t>{sdksim::ImageQuality(0, sdksim::kJpeg, sdksim::kFine),
                                     sdksim::ImageQuality(2, sdksim::kJpeg, sdksim::kFine), raw}));
    EXPECT_EQ(BodyValue(kEdsPropID_ImageQuality), raw);
    EXPECT_EQ(m_window->m_sizeQualityChoice->GetSelection(), selected);
    // The preview went to the computer only; the user's target is back.
    const std::vector<uint32_t> saveToWrites = WritesOf(kEdsPropID_SaveTo);
    EXPECT_NE(std::find(saveToWrites.begin(), saveToWrites.end(), uint32_t(kEdsSaveTo_Host)), saveToWrites.end());
    EXPECT_EQ(BodyValue(kEdsPropID_SaveTo), saveTo);

    // Shown, never saved or listed.
    EXPECT_TRUE(Status().StartsWith("Preview - ")) << Status();
    EXPECT_EQ(m_window->m_currentImage, -1);
    EXPECT_EQ(m_window->m_images.GetCount(), 0u);
    EXPECT_EQ(FilesInDownloads(), 0u);
    EXPECT_NE(m_window->m_viewBitmap, nullptr);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    ExpectShotEnded();
}

TEST_F(ShotsTest, PreviewWithNothingSelectedWritesNoQualityAtItsEnd)
{
    struct Case
    {
        bool smallJpeg;
        std::vector<uint32_t> writes;
    };
    const Case cases[] = {
        {false, {}},
        {true, {sdksim::ImageQuality(2, sdksim::kJpeg, sdksim::kNormal)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.smallJpeg ? "small JPEG asked for" : "camera's own quality");
        ResetCamera();
        OpenOn("Canon EOS 20D");
        m_window->m_useSmallJpegForPreviews = c.smallJpeg;
        m_window->m_sizeQualityChoice->SetSelection(wxNOT_FOUND);

        PreviewShot();
        EXPECT_EQ(m_window->m_savedSizeQualitySel, wxNOT_FOUND);
        ASSERT_TRUE(WaitForShotEnd());
        PumpEvents();
        // Nothing to put back: no image quality 0, nothing else either.
        EXPECT_EQ(WritesOf(kEdsPropID_ImageQuality), c.writes);
        EXPECT_NE(BodyValue(kEdsPropID_ImageQuality), 0u);
        ExpectShotEnded();
    }
}

TEST_F(ShotsTest, SmallJpegRefusedThreeTimesEndsThePreviewWithItsMessage)
{
    OpenOn("Canon EOS 20D");
    m_window->m_useSmallJpegForPreviews = true;
    const int selected = m_window->m_sizeQualityChoice->GetSelection();
    sdksim::RefuseWrite(kEdsPropID_ImageQuality);

    PreviewShot();

    EXPECT_EQ(Messages(), std::vector<wxString>{"Error selecting small, normal quality JPEG for preview"});
    EXPECT_EQ(Sleeps(), (std::vector<int>{1000, 1000}));
    const uint32_t smallNormal = sdksim::ImageQuality(2, sdksim::kJpeg, sdksim::kNormal);
    EXPECT_EQ(WritesOf(kEdsPropID_ImageQuality), (std::vector<uint32_t>{smallNormal, smallNormal, smallNormal}));
    EXPECT_EQ(m_window->m_savedSizeQualitySel, selected);
    EXPECT_FALSE(m_window->m_shotInProgress);
    EXPECT_FALSE(m_window->m_previewShot);
    EXPECT_TRUE(m_window->IsEnabled());
    EXPECT_EQ(UiLocks(), 1u);
    EXPECT_EQ(m_window->m_cameraObject->m_lockCount, 0);
    EXPECT_EQ(sdksim::Status(m_body).uiLockDepth, 0);
    PumpEvents();
    EXPECT_EQ(ShotCommands(), 0u);
}

TEST_F(ShotsTest, AutofocusFallbackSwitchesLiveViewOffForThePreviewAndBackOn)
{
    enum class Case { Taken, ClosedMeanwhile, Refused };
    for (Case which : {Case::Taken, Case::ClosedMeanwhile, Case::Refused})
    {
        const bool refused = which == Case::Refused;
        SCOPED_TRACE(refused ? "preview refused"
                     : which == Case::ClosedMeanwhile ? "live view closed during the preview"
                                                      : "preview taken");
        ResetCamera();
        OpenOn("Canon EOS 50D");
        ASSERT_TRUE(m_window->m_cameraObject->EvfOn(true));
        m_window->m_evfDlg->m_running = true;  // as ShowEvf leaves it
        if (refused)
            m_window->m_cameraObject->Downloading(true);

        m_window->OnCameraAutofocus();
        if (!refused)
        {
            EXPECT_TRUE(m_window->m_previewShot);
            EXPECT_TRUE(m_window->m_resumeLiveView);
            EXPECT_FALSE(m_window->m_cameraObject->EvfOn());
            // The window closed meanwhile: the shot's end still turns the
            // camera's output back on, as the fallback turned it off.
            if (which == Case::ClosedMeanwhile)
                m_window->m_evfDlg->m_running = false;
            ASSERT_TRUE(WaitForShotEnd());
        }
        // Live view is back on whether the preview ran or not.
        EXPECT_TRUE(m_window->m_cameraObject->EvfOn());
        EXPECT_FALSE(m_window->m_resumeLiveView);
        m_window->m_cameraObject->Downloading(false);
        m_window->m_evfDlg->m_running = false;
    }
}

TEST_F(ShotsTest, BracketingReleaseShowsItsShotAndAppliesItsRowBeforeTheCameraFires)
{
    OpenOn("Canon EOS 20D");
    m_window->m_autoBracket = true;

    // A series under way: its row is applied as it stands.
    const int tvItem = 2;
    uint32_t tvValue = 0;
    ASSERT_TRUE(ItemValue(m_window->m_tvChoice, tvItem, tvValue));
    m_window->m_autoBracketShot = 2;
    m_window->m_autoBracketSteps[2] = AutoBracketStep();
    m_window->m_autoBracketSteps[2].tvIndex = tvItem;

    Release();
    EXPECT_EQ(Status(), "Auto-bracket shot 2: Taking picture...");
    EXPECT_EQ(m_window->m_tvChoice->GetSelection(), tvItem);
    ASSERT_TRUE(WaitUntil([&] { return ShotCommands() == 1; }));
    const std::vector<sdksim::LoggedCall> calls = sdksim::Calls();
    size_t tvWrite = calls.size();
    size_t shot = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
    {
        if (calls[i].call == "EdsSetPropertyData" && calls[i].args.size() >= 4 &&
            calls[i].args[0] == kEdsPropID_Tv && uint32_t(calls[i].args[3]) == tvValue && tvWrite == calls.size())
            tvWrite = i;
        if (calls[i].call == "EdsSendCommand" && !calls[i].args.empty() &&
            calls[i].args[0] == kEdsCameraCommand_TakePicture && shot == calls.size())
            shot = i;
    }
    ASSERT_LT(tvWrite, calls.size());
    EXPECT_LT(tvWrite, shot);
    ASSERT_TRUE(WaitForShotEnd());

    // No series yet: the release starts one at shot 1.
    m_window->m_autoBracketShot = -1;
    Release();
    EXPECT_EQ(m_window->m_autoBracketShot, 1);
    EXPECT_EQ(Status(), "Auto-bracket shot 1: Taking picture...");
    ASSERT_TRUE(WaitForShotEnd());
    m_window->m_autoBracket = false;
    m_window->m_autoBracketShot = -1;
}

TEST_F(ShotsTest, PhotoboothSequenceCountsDownWithEachPictureAndEndsOnTheLast)
{
    Open();
    // No camera here: the window's own tick would end the sequence.
    m_window->m_timer.Stop();
    m_window->m_photobooth.interval = 5;
    m_window->m_photoboothShotsRemaining = 3;
    FileBuilder::ExifFields fields;
    const std::vector<uint8_t> jpeg = FileBuilder::BuildJpeg(fields);

    // The camera layer's events, posted as it posts them.
    for (int expected : {2, 1, -1})
    {
        CDisplayImageEvent event(WM_DISPLAY_IMAGE, 0);
        event.m_bytes = new unsigned char[jpeg.size()];
        std::copy(jpeg.begin(), jpeg.end(), event.m_bytes);
        event.m_length = uint32_t(jpeg.size());
        event.m_exif = Exif(event.m_bytes, event.m_length);
        wxQueueEvent(m_window, event.Clone());
        ASSERT_TRUE(WaitUntil([&] { return m_window->m_photoboothShotsRemaining == expected; })) << expected;
        if (expected > 0)
        {
            EXPECT_EQ(m_window->m_photoboothNextShotTime, kShotTime + 5);
        }
        EXPECT_EQ(m_window->m_photoboothHoldTicks, 0);  // no full-screen window holds it
        EXPECT_EQ(Status(), "Image saved on camera's memory card - " + m_window->m_exif.GetExposureSummary());
    }
    // The page composer ran and has finished.
    EXPECT_TRUE(WaitUntil([&] { return !m_window->m_composingPrint; }));
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    EXPECT_NE(m_window->m_viewBitmap, nullptr);
}

// A download folder that refuses pictures (a file in its place refuses
// them to root too) loses none: each goes to the unsaved folder and is
// listed from there, and one box per run of refusals says why and where.
TEST_F(ShotsTest, PicturesTheFolderRefusesAreSavedElsewhereWithOneBoxPerRun)
{
    OpenOn("Canon EOS 20D");
    const wxString blocker = wxString::FromUTF8(m_downloads.File("a-file"));
    ASSERT_TRUE(wxFFile(blocker, "w").IsOpened());
    const wxString refusing = blocker + "/pictures";
    const wxString unsaved = wxGetHomeDir() + "/Varlen-unsaved/";

    const struct
    {
        wxString folder;
        bool saved;   // written where it was meant to go
        size_t boxes; // boxes shown so far
    } shots[] = {
        {refusing, false, 1},
        {refusing, false, 1},
        {wxString::FromUTF8(m_downloads.Path()), true, 1},
        {refusing, false, 2},
    };
    for (size_t i = 0; i < WXSIZEOF(shots); ++i)
    {
        SCOPED_TRACE(i);
        m_window->m_downloadDirectory = shots[i].folder;
        Release();
        ASSERT_TRUE(WaitForShotEnd());
        PumpEvents();
        ASSERT_EQ(m_window->m_images.GetCount(), i + 1);
        const wxString path = m_window->m_images[i].m_path;
        EXPECT_EQ(path.StartsWith(shots[i].saved ? shots[i].folder : unsaved), true) << path;
        EXPECT_EQ(ReadFile(path),
                  std::vector<unsigned char>(m_window->m_jpegData, m_window->m_jpegData + m_window->m_jpegLength));
        EXPECT_EQ(m_window->m_currentImage, int(i));
        ASSERT_TRUE(WaitUntil([&] { return m_boxes.Dialogs().size() >= shots[i].boxes; }));
        EXPECT_EQ(m_boxes.Dialogs().size(), shots[i].boxes);
        ExpectShotEnded();
    }
    const std::vector<wxString> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].Contains("\n" + refusing + "/")) << messages[0];
    EXPECT_TRUE(messages[0].Contains(wxString::FromUTF8(std::strerror(ENOTDIR)))) << messages[0];
    EXPECT_TRUE(messages[0].Contains(m_window->m_images[0].m_path)) << messages[0];
    EXPECT_TRUE(messages[1].Contains(m_window->m_images[3].m_path)) << messages[1];
    EXPECT_EQ(m_boxes.Dialogs()[0].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
}

// Pictures from the body's own shutter button, which no release hands
// anything over for, carry the orientation as it stands: the stored one
// after start-up, then each one the View menu chooses.
TEST_F(ShotsTest, BodyShutterPicturesCarryTheOrientationAsItStands)
{
    {
        wxFileConfig stored("Varlen for Mac", wxEmptyString, wxGetHomeDir() + "/.Varlen for Mac");
        stored.Write("OrientationSetting", 2L);
        ASSERT_TRUE(stored.Flush());
    }
    OpenOn("Canon EOS 40D");
    ASSERT_EQ(m_window->m_orientationSetting, 2);

    const struct
    {
        int command;   // 0: none, the stored setting
        int rotation;  // clockwise degrees the picture says it needs
    } rows[] = {
        {0, 90},
        {ID_MENU_PORTRAIT_90CCW, 270},
        {ID_MENU_INVERTED, 180},
        {ID_MENU_LANDSCAPE, 0},
        {ID_MENU_PORTRAIT_90CW, 90},
        {ID_MENU_USE_ORIENTATION_SENSOR, 0},  // the camera's own: upright
    };
    for (size_t i = 0; i < WXSIZEOF(rows); ++i)
    {
        SCOPED_TRACE(i);
        if (rows[i].command)
            Command(rows[i].command);
        ASSERT_TRUE(sdksim::ShootOnBody(m_body));
        ASSERT_TRUE(WaitUntil([&] { return m_window->m_images.GetCount() == i + 1; }));
        const std::vector<unsigned char> bytes = ReadFile(m_window->m_images[i].m_path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(Exif(bytes.data(), bytes.size()).m_rotation, rows[i].rotation);
    }
}
