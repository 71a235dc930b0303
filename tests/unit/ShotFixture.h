/*
 * Lets a test take shots without hardware and check what comes back. SetUp resets the simulated
 * SDK and its clock, Connect attaches a body and discards the events of connecting, and Shoot, or
 * OfferFile followed by Settle, brings the files over. The camera posts to the sink, which keeps
 * the events under a mutex, as they may come from other threads, until Clear frees them. The
 * naming settings and the orientation outlive a single test, so SetUp sets them and TearDown puts
 * them back.
 */
#pragma once
// A connected CCamera on the simulated camera, its events collected by a
// test event handler, its downloads named into a temporary folder.

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "camera/CameraDownload.h"
#include "camera/CameraEvents.h"
#include "camera/FileNaming.h"
#include "camera/NamingSettings.h"
#include "camera/PictureSaving.h"
#include "sdk/CameraSdk.h"
#include "sdk/ControlHelpers.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedCamera.h"
#include "support/StandInFixture.h"
#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/event.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using PostedCommand = std::pair<wxEventType, int>;

// Receives what the camera posts; takes over the bytes of each image.
class ShotSink : public wxEvtHandler
{
public:
    ~ShotSink() override { Clear(); }

    // The sink owns the event from here on. It is stored rather than dispatched, so tests need no
    // event loop, and the wake-up lets a waiting WaitUntil look again at once.
    void QueueEvent(wxEvent* event) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.emplace_back(event);
        m_changed.notify_all();
    }

    struct Image
    {
        std::vector<uint8_t> bytes;
        // Tells a null pointer from a buffer of no bytes, as the copied vector is empty in both
        // cases.
        bool nullBytes;
        uint32_t length;
        Exif exif;
        wxString error;
        wxString errorReason;
    };

    // Event types with their integer values in order of arrival. Pictures are left out, and
    // progress too unless asked for, so that a test can compare the rest as one exact list.
    std::vector<PostedCommand> Commands(bool withProgress = false)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<PostedCommand> commands;
        for (const auto& event : m_events)
            if (event->GetEventType() != WM_DISPLAY_IMAGE &&
                (withProgress || event->GetEventType() != WM_RELEASE_PROGRESS))
                commands.emplace_back(event->GetEventType(), static_cast<wxCommandEvent*>(event.get())->GetInt());
        return commands;
    }

    // Deep copies, so a result stays usable after Clear has freed the camera's buffers.
    std::vector<Image> Images()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Image> images;
        for (const auto& event : m_events)
        {
            if (event->GetEventType() != WM_DISPLAY_IMAGE)
                continue;
            auto* image = static_cast<CDisplayImageEvent*>(event.get());
            Image copy{{}, image->m_bytes == nullptr, image->m_length, image->m_exif, image->m_error,
                       image->m_errorReason};
            if (image->m_bytes)
                copy.bytes.assign(image->m_bytes, image->m_bytes + image->m_length);
            images.push_back(copy);
        }
        return images;
    }

    size_t ImageCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t count = 0;
        for (const auto& event : m_events)
            count += event->GetEventType() == WM_DISPLAY_IMAGE;
        return count;
    }

    // Bounded wait for the camera's threads; never a fixed sleep.
    bool WaitUntil(const std::function<bool()>& condition)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition runs without the mutex, since it may call ImageCount or Commands, which
        // lock it themselves; holding it here would deadlock.
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::unique_lock<std::mutex> lock(m_mutex);
            // The short limit matters: a condition can depend on something no event announces, and
            // a wake-up can come between the check and this wait.
            m_changed.wait_for(lock, std::chrono::milliseconds(2));
        }
        return true;
    }

    // The bytes have to go before the events, which hold the pointers to them. Deleting null does
    // nothing, so pictures without bytes need no check.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& event : m_events)
            if (event->GetEventType() == WM_DISPLAY_IMAGE)
                delete[] static_cast<CDisplayImageEvent*>(event.get())->m_bytes;
        m_events.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<wxEvent>> m_events;
};

// The body offers a file of its own making for transfer (any name, any bytes).
inline void OfferFile(const std::string& camera, const std::string& name, std::vector<uint8_t> bytes)
{
    sdksim::SdkState& state = sdksim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    sdksim::BodyPtr body = sdksim::FindBody(state, camera);
    ASSERT_TRUE(body);
    auto picture = std::make_shared<sdksim::PictureFile>();
    picture->name = name;
    picture->bytes = std::move(bytes);
    EdsBaseRef item = state.objects.Create(sdksim::ObjectKind::DirectoryItem);
    item->body = body;
    item->picture = picture;
    sdksim::PendingEvent event;
    event.body = body;
    event.kind = sdksim::EventKind::Object;
    event.event = kEdsObjectEvent_DirItemRequestTransfer;
    event.item = item;
    // The event is only queued here; a test calls Settle to have it delivered.
    state.events.Queue(std::move(event));
}

class ShotFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        sdksim::Reset();
        sdksim::SetDeterministicEvents(true);
        sdksim::UseSimulatedClock(kStandInClockStart);
        sdksim::SetPictureScale(64);
        EdsInitializeSDK();
        DownloadFileNamer().Reset();
        SetDownloadOrientation(4);
        m_folderHolder = std::make_unique<TempDir>();
        m_settings = NamingSettings();
        m_settings.directory = wxString::FromUTF8(Folder());
        // Without dated subfolders the files land directly in Folder(), where a test can find them
        // by name.
        m_settings.dateFolderYear = m_settings.dateFolderMonth = m_settings.dateFolderDay = false;
        // Pictures the folder refuses go below the test's folder, not the user's home.
        m_settings.homeFolder = wxString::FromUTF8(InFolder("home"));
        DownloadNamingSettings().Set(m_settings);
    }

    // The camera goes first, while the SDK and the sink it uses still exist. The sink is emptied
    // after that, so that events posted during the shutdown are freed too.
    void TearDown() override
    {
        m_camera.reset();
        EdsTerminateSDK();
        sdksim::Reset();
        m_sink.Clear();
        DownloadNamingSettings().Set(NamingSettings());
        SetDownloadOrientation(0);
    }

    // Replaces the settings as a whole; change a copy of m_settings to keep the temporary folders.
    void UseSettings(const NamingSettings& settings)
    {
        m_settings = settings;
        DownloadNamingSettings().Set(settings);
    }

    // A failed assertion here ends this method but not the test that called it, which goes on with
    // a camera that is missing or not connected.
    void Connect(const std::string& body, int saveTo = 2)
    {
        m_body = body;
        if (!sdksim::Status(body).attached)
        {
            ASSERT_TRUE(sdksim::AttachCamera(body));
        }
        m_camera = std::make_unique<CCamera>(nullptr, &m_sink);
        m_camera->m_saveTo = saveTo;
        try
        {
            m_camera->Connect();
        }
        catch (int)
        {
            FAIL() << "no connection to " << body;
        }
        sdksim::DeliverEvents();
        m_sink.Clear();
        sdksim::ClearCalls();
    }

    // The shot on this thread, then the body's events up to the files.
    void Shoot(bool preview = false)
    {
        m_camera->TriggerReleaseThread(preview);
        Settle();
    }

    void Settle()
    {
        sdksim::AdvanceClock(1000);
        sdksim::DeliverEvents();
    }

    const std::string& Folder() const { return m_folderHolder->Path(); }
    std::string InFolder(const std::string& name) const { return m_folderHolder->File(name); }

    // Only the camera reference is still held, and nothing twice.
    void ExpectOnlyTheCameraHeld()
    {
        EXPECT_EQ(sdksim::LiveObjects().size(), 1u) << LiveObjectsText();
        ExpectReferencesUsedRightly();
    }

    std::unique_ptr<TempDir> m_folderHolder;  // a fresh one for every SetUp
    NamingSettings m_settings;
    ShotSink m_sink;
    std::string m_body;
    std::unique_ptr<CCamera> m_camera;
};
