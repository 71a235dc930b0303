#pragma once
// Shared set-up of the shot-workflow tests: the real main window on a
// simulated body whose pictures are real JPEG and CR2 files from the file
// builder, downloads into a folder of the test's own, and program sleeps
// recorded instead of waited.

#include "gui/mainwindow_fixture.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TempDir.h"

#include <wx/choice.h>
#include <wx/dir.h>

#include <mutex>
#include <string>
#include <vector>

class ShotWorkflowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Clock::SetSleepFunction([this](int ms) {
            std::lock_guard<std::mutex> lock(m_sleepMutex);
            m_sleeps.push_back(ms);
        });
        UseBuilderPictures();
    }

    // A fresh stand-in for the next case of a table, with real pictures.
    void ResetCamera()
    {
        CloseWindow();
        sdksim::Reset();
        UseBuilderPictures();
    }

    static void UseBuilderPictures()
    {
        sdksim::SetPictureMaker([](const sdksim::ShotFile& file) {
            FileBuilder::ExifFields fields;
            fields.model = file.productName;
            fields.imageCounter = uint32_t(file.imageNumber);
            fields.rawPaddingBytes = 4096;
            return file.raw ? FileBuilder::BuildCr2(fields) : FileBuilder::BuildJpeg(fields);
        });
    }


    // The body attached, `prepare` run on it as the photographer would set
    // it up, then the window opened and connected to it.
    template <typename Prepare>
    VarlenWin* OpenOn(const char* body, Prepare prepare)
    {
        m_body = body;
        sdksim::AttachCamera(body);
        prepare();
        Open();
        EXPECT_NE(m_window->m_cameraObject, nullptr) << body;
        m_window->m_downloadDirectory = m_downloads.Path();
        m_boxes.Clear();
        sdksim::ClearCalls();
        return m_window;
    }
    VarlenWin* OpenOn(const char* body)
    {
        return OpenOn(body, [] {});
    }

    void Release()
    {
        wxCommandEvent blank;
        m_window->OnReleaseButtonClick(blank);
    }
    void PreviewShot()
    {
        wxCommandEvent blank;
        m_window->OnPreviewButtonClick(blank);
    }
    bool WaitForShotEnd()
    {
        return WaitUntil([&] { return !m_window->m_shotInProgress; });
    }

    // Every command that fires the body: take picture, full press, bulb start.
    size_t ShotCommands() const
    {
        return sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_TakePicture}) +
               sdksim::CountCalls("EdsSendCommand",
                                  {kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely}) +
               sdksim::CountCalls("EdsSendCommand", {kEdsCameraCommand_BulbStart});
    }
    size_t UiLocks() const
    {
        return sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UILock});
    }
    size_t UiUnlocks() const
    {
        return sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UIUnLock});
    }
    uint32_t BodyValue(EdsPropertyID id) const
    {
        uint32_t value = 0;
        sdksim::Value(m_body, id, value);
        return value;
    }
    // The values written to a property since the calls were cleared, in order.
    std::vector<uint32_t> WritesOf(EdsPropertyID id) const
    {
        std::vector<uint32_t> values;
        for (const sdksim::LoggedCall& call : sdksim::CallsTo("EdsSetPropertyData", {id}))
            if (call.args.size() >= 4)
                values.push_back(uint32_t(call.args[3]));
        return values;
    }
    // The shot is over: the window and its settings usable again, no lock
    // level held on either side (the camera may have gone with the shot).
    void ExpectShotEnded()
    {
        EXPECT_FALSE(m_window->m_shotInProgress);
        EXPECT_FALSE(m_window->m_previewShot);
        EXPECT_TRUE(m_window->IsEnabled());
        EXPECT_TRUE(m_window->FindWindow(ID_RELEASE_BUTTON)->IsThisEnabled());
        EXPECT_TRUE(m_window->FindWindow(ID_PREVIEW_BUTTON)->IsThisEnabled());
        if (m_window->m_cameraObject)
        {
            EXPECT_TRUE(m_window->m_sizeQualityChoice->IsThisEnabled());
            EXPECT_TRUE(m_window->FindWindow(ID_AUTO_BRACKET_CHECKBOX)->IsThisEnabled());
            EXPECT_EQ(m_window->m_cameraObject->m_lockCount, 0);
            EXPECT_EQ(sdksim::Status(m_body).uiLockDepth, 0);
        }
    }

    std::vector<int> Sleeps()
    {
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        return m_sleeps;
    }
    std::vector<wxString> Messages() const { return m_boxes.Messages(); }
    // Every file under the download folder, dated folders included.
    size_t FilesInDownloads() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(wxString::FromUTF8(m_downloads.Path()), &files);
        return files.GetCount();
    }

    TempDir m_downloads;
    std::string m_body;
    std::mutex m_sleepMutex;
    std::vector<int> m_sleeps;
};
