// varlen-test: sanitize tsan
// Connecting to the simulated camera: the step sequence, failures that leave
// no reference behind, and a destructor that waits for callbacks and shots.
#include <gtest/gtest.h>

#include "camera/CameraEvents.h"
#include "support/CameraFixture.h"
#include "support/Eventually.h"

#include <wx/event.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Receives what the camera posts. Optionally holds the posting thread (the
// SDK's) inside QueueEvent until the test opens the latch.
class EventSink : public wxEvtHandler
{
public:
    ~EventSink() override
    {
        for (wxEvent* event : m_events)
            delete event;
    }

    void QueueEvent(wxEvent* event) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_events.push_back(event);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_holding; });
        m_leftQueue = true;
    }

    // From now on the next post is held; the flags speak of that post only.
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = true;
        m_entered = false;
        m_leftQueue = false;
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }
    bool WaitEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_entered; });
    }
    bool LeftQueue()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_leftQueue;
    }
    std::vector<std::pair<wxEventType, int>> Received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::pair<wxEventType, int>> received;
        for (wxEvent* event : m_events)
            received.emplace_back(event->GetEventType(), static_cast<wxCommandEvent*>(event)->GetInt());
        return received;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<wxEvent*> m_events;
    bool m_holding = false;
    bool m_entered = false;
    bool m_leftQueue = false;
};

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const sdksim::LoggedCall& call : sdksim::Calls())
        names.push_back(call.call);
    return names;
}

class CameraConnect : public CameraOnStandInTest
{
protected:
    // Connects; false when Connect threw the int 1.
    bool Connect()
    {
        m_camera = std::make_unique<CCamera>(nullptr, &m_sink);
        try
        {
            m_camera->Connect();
            return true;
        }
        catch (int failure)
        {
            EXPECT_EQ(failure, 1);
            return false;
        }
    }

    // The caller deletes the object after a failure; nothing may stay held.
    void ExpectEverythingReleased()
    {
        m_camera.reset();
        EXPECT_TRUE(sdksim::LiveObjects().empty()) << LiveObjectsText();
        ExpectReferencesUsedRightly();
    }

    EventSink m_sink;
};

}  // namespace

TEST_F(CameraConnect, NoCameraAttachedThrows)
{
    EXPECT_FALSE(Connect());
    EXPECT_EQ(m_camera->m_camera, nullptr);
    EXPECT_EQ(sdksim::CountCalls("EdsOpenSession"), 0u);
    ExpectEverythingReleased();
}

TEST_F(CameraConnect, OneCameraOpensReadsAndListens)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(Connect());
    EXPECT_NE(m_camera->m_camera, nullptr);
    EXPECT_EQ(m_camera->m_productName, "Canon EOS 5D Mark II");
    EXPECT_FALSE(m_camera->m_firmwareVersion.empty());
    EXPECT_TRUE(m_camera->m_is5D && m_camera->m_is5DMkII && m_camera->m_newGeneration);

    sdksim::BodyStatus status = sdksim::Status("Canon EOS 5D Mark II");
    EXPECT_TRUE(status.sessionOpen);
    EXPECT_TRUE(status.propertyHandler && status.objectHandler && status.stateHandler);
    EXPECT_TRUE(status.capacitySet);
    EXPECT_EQ(status.capacity.numberOfFreeClusters, 0x7FFFFFFF);
    EXPECT_EQ(status.capacity.bytesPerSector, 4096);
    EXPECT_EQ(status.capacity.reset, 1);
    // The list is given back at once; only the camera reference stays.
    EXPECT_EQ(sdksim::LiveObjects().size(), 1u) << LiveObjectsText();

    m_camera.reset();
    status = sdksim::Status("Canon EOS 5D Mark II");
    EXPECT_FALSE(status.sessionOpen);
    EXPECT_FALSE(status.propertyHandler || status.objectHandler || status.stateHandler);
    ExpectEverythingReleased();
}

TEST_F(CameraConnect, OlderBodyIsLockedOnceAroundTheSetUpNewerNever)
{
    struct Case
    {
        const char* body;
        size_t locks;
    };
    for (const Case& c : {Case{"Canon EOS 20D", 1}, Case{"Canon EOS 40D", 0}})
    {
        SetUp();
        ASSERT_TRUE(sdksim::AttachCamera(c.body));
        ASSERT_TRUE(Connect()) << c.body;
        EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UILock}), c.locks) << c.body;
        EXPECT_EQ(sdksim::CountCalls("EdsSendStatusCommand", {kEdsCameraStatusCommand_UIUnLock}), c.locks)
            << c.body;
        EXPECT_EQ(m_camera->m_lockCount, 0);
        EXPECT_EQ(sdksim::Status(c.body).uiLockDepth, 0) << c.body;
        TearDown();
    }
}

TEST_F(CameraConnect, StepsRunInOrder)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 20D"));
    ASSERT_TRUE(Connect());
    // Each step's first call, in the order they must come.
    const std::vector<std::string> steps = {
        "EdsGetCameraList", "EdsGetChildCount", "EdsGetChildAtIndex", "EdsRelease", "EdsOpenSession",
        "EdsGetPropertyData", "EdsSetPropertyEventHandler", "EdsSetObjectEventHandler",
        "EdsSetCameraStateEventHandler", "EdsSendStatusCommand", "EdsSetCapacity", "EdsSendStatusCommand"};
    std::vector<std::string> names = CallNames();
    size_t at = 0;
    for (const std::string& step : steps)
    {
        while (at < names.size() && names[at] != step)
            ++at;
        ASSERT_LT(at, names.size()) << "missing or out of order: " << step;
        ++at;
    }
}

TEST_F(CameraConnect, ProductNameIsReadAfterOwnerAndFirmware)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    ASSERT_TRUE(Connect());
    std::vector<int64_t> textReads;
    for (const sdksim::LoggedCall& call : sdksim::CallsTo("EdsGetPropertyData"))
        if (!call.args.empty() && (call.args[0] == kEdsPropID_OwnerName || call.args[0] == kEdsPropID_FirmwareVersion ||
                                   call.args[0] == kEdsPropID_ProductName))
            textReads.push_back(call.args[0]);
    EXPECT_EQ(textReads, (std::vector<int64_t>{kEdsPropID_OwnerName, kEdsPropID_FirmwareVersion, kEdsPropID_ProductName}));
    EXPECT_TRUE(m_camera->m_is7D);
}

TEST_F(CameraConnect, EachFailingStepThrowsAndLeavesNothingHeld)
{
    const char* const failingCalls[] = {
        "EdsGetCameraList",           "EdsGetChildCount",         "EdsGetChildAtIndex",
        "EdsOpenSession",             "EdsSetPropertyEventHandler", "EdsSetObjectEventHandler",
        "EdsSetCameraStateEventHandler",
    };
    for (const char* call : failingCalls)
    {
        SetUp();
        ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
        sdksim::FailCall(call, kEdsErr_InternalError);
        EXPECT_FALSE(Connect()) << call;
        sdksim::ClearFaults();
        ExpectEverythingReleased();
        EXPECT_FALSE(sdksim::Status("Canon EOS 5D Mark II").sessionOpen) << call;
        sdksim::BodyStatus status = sdksim::Status("Canon EOS 5D Mark II");
        EXPECT_FALSE(status.propertyHandler || status.objectHandler || status.stateHandler) << call;
        TearDown();
    }
}

TEST_F(CameraConnect, UnreadableTextsAndRefusedLockAreNoFailure)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 20D"));
    sdksim::FailRead(kEdsPropID_ProductName);
    sdksim::FailRead(kEdsPropID_OwnerName);
    sdksim::FailCall("EdsSendStatusCommand", kEdsErr_DeviceBusy, sdksim::kAlways, kEdsCameraStatusCommand_UILock);
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(m_camera->m_productName.empty());
    EXPECT_TRUE(m_camera->m_ownerName.empty());
    EXPECT_FALSE(m_camera->m_firmwareVersion.empty());
    // An empty name is no body: every flag stays false.
    EXPECT_FALSE(m_camera->m_is20D || m_camera->m_newGeneration || m_camera->LiveViewModels());
    EXPECT_EQ(m_camera->m_lockCount, 0);
}

TEST_F(CameraConnect, CameraEventsArePostedToTheTarget)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    sdksim::SetDeterministicEvents(true);
    ASSERT_TRUE(Connect());
    sdksim::DeliverEvents();
    size_t before = m_sink.Received().size();

    sdksim::AnnounceShutDownSoon("Canon EOS 5D Mark II");
    sdksim::CaptureError("Canon EOS 5D Mark II", kEdsErr_DeviceBusy);  // busy is never reported
    sdksim::CaptureError("Canon EOS 5D Mark II", 0x2A);
    sdksim::SendPropertyEvent("Canon EOS 5D Mark II", kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Tv);
    sdksim::SendPropertyEvent("Canon EOS 5D Mark II", kEdsPropertyEvent_PropertyChanged, kEdsPropID_ISOSpeed);
    sdksim::SendPropertyEvent("Canon EOS 5D Mark II", kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_All);
    sdksim::SendStateEvent("Canon EOS 5D Mark II", kEdsStateEvent_BulbExposureTime, 3);
    sdksim::DeliverEvents();

    EXPECT_EQ(sdksim::Status("Canon EOS 5D Mark II").shutDownTimerExtensions, 1);
    auto received = m_sink.Received();
    received.erase(received.begin(), received.begin() + long(before));
    std::vector<std::pair<wxEventType, int>> expected = {{WM_HW_ERROR, 0x2A},
                                                         {WM_UPDATE_SETTINGS, kEdsPropID_ISOSpeed},
                                                         {WM_UPDATE_SETTINGS, kEdsPropID_All},
                                                         {WM_BULB_TIME, 3}};
    EXPECT_EQ(received, expected);
}

// The rest of the event table: shut-down and job status carry the SDK's
// parameter, events of no meaning post nothing, and the 1D Mark II family
// never reports new allowed values.
TEST_F(CameraConnect, StateAndPropertyEventsFollowTheTableOnEachBody)
{
    struct Case
    {
        const char* body;
        bool allowedValuesReported;
    };
    const Case cases[] = {
        {"Canon EOS 5D Mark II", true},   {"Canon EOS 20D", true},
        {"Canon EOS-1D Mark II", false},  {"Canon EOS-1D Mark II N", false},
        {"Canon EOS-1Ds Mark II", false},
    };
    for (const Case& c : cases)
    {
        SetUp();
        ASSERT_TRUE(sdksim::AttachCamera(c.body)) << c.body;
        sdksim::SetDeterministicEvents(true);
        ASSERT_TRUE(Connect()) << c.body;
        sdksim::DeliverEvents();
        const size_t before = m_sink.Received().size();

        sdksim::SendPropertyEvent(c.body, kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_All);
        sdksim::SendPropertyEvent(c.body, kEdsPropertyEvent_All, kEdsPropID_Tv);  // no meaning
        sdksim::SendStateEvent(c.body, kEdsStateEvent_JobStatusChanged, 5);
        sdksim::SendStateEvent(c.body, kEdsStateEvent_All, 7);  // no meaning
        sdksim::ShutDown(c.body, 0x89);
        sdksim::DeliverEvents();

        auto received = m_sink.Received();
        received.erase(received.begin(), received.begin() + long(before));
        std::vector<std::pair<wxEventType, int>> expected;
        if (c.allowedValuesReported)
            expected.push_back({WM_UPDATE_SETTINGS, kEdsPropID_All});
        expected.push_back({WM_JOB_STATUS, 5});
        expected.push_back({WM_CAMERA_SHUTDOWN, 0x89});
        EXPECT_EQ(received, expected) << c.body;
        TearDown();
    }
}

// A shot thread is inside the object: the destructor removes the handlers,
// then waits for it before it closes the session.
TEST_F(CameraConnect, DestructorWaitsForAShotThread)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(Connect());
    CCamera* camera = m_camera.release();
    auto shot = std::make_unique<CCamera::Activity>(*camera);
    ASSERT_TRUE(shot->Admitted());

    std::atomic<bool> deleted(false);
    std::thread owner([&] {
        delete camera;
        deleted = true;
    });
    ASSERT_TRUE(Eventually([] {
        return sdksim::CountCalls("EdsSetCameraStateEventHandler") == 2;  // installed, then removed
    }));
    if (deleted || sdksim::CountCalls("EdsCloseSession") != 0)
    {
        // The object is gone: touch nothing of it.
        shot.release();
        owner.join();
        FAIL() << "the destructor closed the session while a shot thread was inside";
    }
    // Nothing new gets in once destruction has begun.
    EXPECT_FALSE(CCamera::Activity(*camera).Admitted());

    shot.reset();
    owner.join();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(sdksim::CountCalls("EdsCloseSession"), 1u);
    ExpectEverythingReleased();
}

// A callback is still posting on the SDK's thread when the owner deletes
// the camera: the destructor returns only once the callback has left.
TEST_F(CameraConnect, DestructorWaitsForARunningCallback)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(Connect());
    sdksim::WaitUntilEventsDelivered();
    m_sink.Hold();
    sdksim::SendPropertyEvent("Canon EOS 5D Mark II", kEdsPropertyEvent_PropertyChanged, kEdsPropID_Av);
    ASSERT_TRUE(m_sink.WaitEntered());

    CCamera* camera = m_camera.release();
    std::atomic<bool> deleted(false);
    std::atomic<bool> callbackLeftFirst(false);
    std::thread owner([&] {
        delete camera;
        callbackLeftFirst = m_sink.LeftQueue();
        deleted = true;
    });
    // The destructor has reached the callback still under way and waits for it.
    EXPECT_TRUE(Eventually([] { return sdksim::CallsWaitingForCallback() == 1; }));
    EXPECT_FALSE(deleted);
    m_sink.Open();
    owner.join();
    EXPECT_TRUE(callbackLeftFirst);
    sdksim::WaitUntilEventsDelivered();
    ExpectEverythingReleased();
}

// A call that never returns (a hung SDK call inside a shot thread): after
// the bound the camera is left alive and detached rather than freed under
// it, and stderr says so; once the call has left, a second Destroy frees it.
TEST_F(CameraConnect, DestroyLeavesACameraInUseAliveAfterTheBound)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(Connect());
    CCamera* camera = m_camera.release();
    auto hung = std::make_unique<CCamera::Activity>(*camera);
    ASSERT_TRUE(hung->Admitted());

    CCamera::SetActivityWaitLimit(std::chrono::milliseconds(50));
    testing::internal::CaptureStderr();
    const bool freed = CCamera::Destroy(camera);
    const std::string said = testing::internal::GetCapturedStderr();
    CCamera::SetActivityWaitLimit(std::chrono::seconds(15));

    EXPECT_FALSE(freed);
    EXPECT_NE(said.find("left in memory"), std::string::npos) << said;
    EXPECT_EQ(sdksim::CountCalls("EdsSetCameraStateEventHandler"), 2u) << "installed, then removed";
    EXPECT_EQ(sdksim::CountCalls("EdsCloseSession"), 0u);
    // The object is still whole: the call inside can finish with it.
    EXPECT_FALSE(CCamera::Activity(*camera).Admitted());
    hung.reset();

    EXPECT_TRUE(CCamera::Destroy(camera));
    EXPECT_EQ(sdksim::CountCalls("EdsCloseSession"), 1u);
    ExpectEverythingReleased();
}
