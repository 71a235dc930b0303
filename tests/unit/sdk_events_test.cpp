// varlen-test: sanitize tsan
#include <gtest/gtest.h>

#include "support/Eventually.h"
#include "support/StandInFixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One record shape for all three handlers. Only property events fill id and only object events
// fill fileName; what a handler does not have stays zero or empty.
struct SeenEvent {
    uint32_t event;
    uint32_t id;
    uint32_t parameter;
    std::string fileName;
};

// What the handlers saw, and what they do on the event thread.
struct Recorder {
    // Guards the lists, the thread id, the last download and the three flags of the hold. The
    // camera is set before the handlers are registered and is read without the lock.
    std::mutex mutex;
    std::vector<SeenEvent> seen;
    std::vector<uint32_t> progress;
    std::thread::id thread;
    // The handlers running right now, and the most there ever were at once. A final mostInside of
    // 1 shows that callbacks never overlapped.
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    EdsCameraRef camera = nullptr;
    bool downloadItems = true;
    std::vector<uint8_t> lastDownload;

    // Blocks the property handler until opened (handler-removal test).
    bool holdInHandler = false;
    // One half of a handshake: the handler sets entered and waits for open, while the test waits
    // for entered and later sets open. Both sides use the same condition variable.
    bool entered = false;
    bool open = false;
    std::condition_variable changed;

    // Counts a handler in and notes its thread. It does not count it out again: each handler
    // lowers inside itself just before returning, and a new way out of a handler must do the same.
    void Enter()
    {
        int now = ++inside;
        int most = mostInside;
        // Raises the maximum without a lock. A failed exchange reloads most with the current
        // value, so the loop ends once this count is stored or another thread has stored one at
        // least as high.
        while (now > most && !mostInside.compare_exchange_weak(most, now)) {
        }
        std::lock_guard<std::mutex> lock(mutex);
        thread = std::this_thread::get_id();
    }
    void Add(SeenEvent s)
    {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(std::move(s));
    }
};

EdsError OnProperty(EdsPropertyEvent event, EdsPropertyID id, EdsUInt32 parameter, void* context)
{
    auto* r = static_cast<Recorder*>(context);
    r->Enter();
    // Calling back into the SDK from a handler must not deadlock.
    uint32_t value = 0;
    // The result is ignored, since only the return of the call matters. The recorder's mutex is
    // not held here, so the test can still read what has been recorded.
    EdsGetPropertyData(r->camera, id, EdsInt32(parameter), 4, &value);
    r->Add({event, id, parameter, ""});
    {
        // The event is recorded before the hold, so it is visible while the handler is blocked.
        // Waiting gives up the mutex, without which the test could never set open.
        std::unique_lock<std::mutex> lock(r->mutex);
        if (r->holdInHandler) {
            r->entered = true;
            r->changed.notify_all();
            r->changed.wait(lock, [&] { return r->open; });
        }
    }
    --r->inside;
    return kEdsErr_OK;
}

// Takes the recorder's mutex, so OnObject must not hold it during EdsDownload.
EdsError OnProgress(EdsUInt32 percent, void* context, EdsBool*)
{
    auto* r = static_cast<Recorder*>(context);
    std::lock_guard<std::mutex> lock(r->mutex);
    r->progress.push_back(percent);
    return kEdsErr_OK;
}

// The handler owns the item it is given and releases it on its way out; the checks for live
// objects depend on that. A transfer request is also downloaded and completed before the event is
// recorded.
EdsError OnObject(EdsObjectEvent event, EdsBaseRef item, void* context)
{
    auto* r = static_cast<Recorder*>(context);
    r->Enter();
    EdsDirectoryItemInfo info;
    std::string name;
    if (EdsGetDirectoryItemInfo(item, &info) == kEdsErr_OK)
        name = info.szFileName;
    if (r->downloadItems && event == kEdsObjectEvent_DirItemRequestTransfer) {
        // The stream writes straight into this buffer, so the buffer must have the full size
        // beforehand and outlive the stream, which is released before the block ends.
        std::vector<uint8_t> buffer(size_t(info.size));
        EdsStreamRef stream = nullptr;
        EdsCreateMemoryStreamFromPointer(buffer.data(), info.size, &stream);
        EdsSetProgressCallback(stream, OnProgress, kEdsProgressOption_Periodically, r);
        if (EdsDownload(item, info.size, stream) == kEdsErr_OK) {
            std::lock_guard<std::mutex> lock(r->mutex);
            r->lastDownload = buffer;
        }
        // Called whether or not the download succeeded, so the request is finished either way.
        EdsDownloadComplete(item);
        EdsRelease(stream);
    }
    // Recorded last, so once a test sees the event, the download that belongs to it is over.
    r->Add({event, 0, 0, name});
    EdsRelease(item);
    --r->inside;
    return kEdsErr_OK;
}

EdsError OnState(EdsStateEvent event, EdsUInt32 parameter, void* context)
{
    auto* r = static_cast<Recorder*>(context);
    r->Enter();
    r->Add({event, 0, parameter, ""});
    --r->inside;
    return kEdsErr_OK;
}

class SdkEvents : public StandInTest {
protected:
    // The body opened with every kind of event recorded.
    void Open(const std::string& productName, bool deterministic)
    {
        // A failed ASSERT in a helper returns only from that helper. The wrapper stops here too,
        // so no handlers are registered on a camera that did not open.
        ASSERT_NO_FATAL_FAILURE(StandInTest::Open(productName, deterministic));
        // Must come before the registration, because OnProperty uses it from its first call.
        m_recorder.camera = m_camera;
        ASSERT_EQ(EdsSetPropertyEventHandler(m_camera, kEdsPropertyEvent_All, OnProperty, &m_recorder), kEdsErr_OK);
        ASSERT_EQ(EdsSetObjectEventHandler(m_camera, kEdsObjectEvent_All, OnObject, &m_recorder), kEdsErr_OK);
        ASSERT_EQ(EdsSetCameraStateEventHandler(m_camera, kEdsStateEvent_All, OnState, &m_recorder), kEdsErr_OK);
    }

    // Returns a copy made under the lock, so a test can look through it while further events
    // arrive.
    std::vector<SeenEvent> Seen()
    {
        std::lock_guard<std::mutex> lock(m_recorder.mutex);
        return m_recorder.seen;
    }
    EdsError Write(EdsPropertyID id, uint32_t value)
    {
        return EdsSetPropertyData(m_camera, id, 0, 4, &value);
    }

    // The handlers get its address as their context, so it must live as long as they can still be
    // called.
    Recorder m_recorder;
};

TEST_F(SdkEvents, DeliveredInOrderOneAtATimeOnTheStandInsThread)
{
    Open("Canon EOS 5D Mark II", false);
    const uint32_t isos[] = {0x50, 0x58, 0x60, 0x68, 0x70, 0x78};
    for (uint32_t iso : isos) {
        ASSERT_EQ(Write(kEdsPropID_ISOSpeed, iso), kEdsErr_OK);
        // The ISO value doubles as the parameter, which ties each state event to the write before
        // it: seen[3] must carry 0x58.
        sdksim::SendStateEvent(m_name, kEdsStateEvent_JobStatusChanged, iso);
    }
    // Events arrive in the background here, so the test must wait before it looks at the recorder.
    sdksim::WaitUntilEventsDelivered();
    std::vector<SeenEvent> seen = Seen();
    // Six rounds of one property and one state event each: even positions hold the property
    // changes, odd ones the state events.
    ASSERT_EQ(seen.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(seen[2 * i].event, kEdsPropertyEvent_PropertyChanged);
        EXPECT_EQ(seen[2 * i].id, kEdsPropID_ISOSpeed);
        EXPECT_EQ(seen[2 * i + 1].event, kEdsStateEvent_JobStatusChanged);
        EXPECT_EQ(seen[2 * i + 1].parameter, isos[i]);
    }
    EXPECT_EQ(m_recorder.mostInside, 1);
    EXPECT_NE(m_recorder.thread, std::this_thread::get_id());
    CloseCamera();
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

TEST_F(SdkEvents, DeterministicModeDeliversOnlyWhenAsked)
{
    Open("Canon EOS 40D", true);
    ASSERT_EQ(Write(kEdsPropID_Av, 0x38), kEdsErr_OK);
    ASSERT_EQ(Write(kEdsPropID_Tv, 0x70), kEdsErr_OK);
    sdksim::CaptureError(m_name, 0x2A);
    EXPECT_TRUE(Seen().empty());
    // Two writes and one capture error wait in the queue, and nothing has reached a handler.
    EXPECT_EQ(sdksim::QueuedEvents(), 3u);
    // Delivers at most the number asked for and returns how many it delivered; without an argument
    // it empties the queue.
    EXPECT_EQ(sdksim::DeliverEvents(1), 1u);
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].id, kEdsPropID_Av);
    // Even when delivery is asked for, the handler runs on another thread than the caller.
    EXPECT_NE(m_recorder.thread, std::this_thread::get_id());
    EXPECT_EQ(sdksim::DeliverEvents(), 2u);
    ASSERT_EQ(Seen().size(), 3u);
    EXPECT_EQ(Seen()[2].event, kEdsStateEvent_CaptureError);
    EXPECT_EQ(Seen()[2].parameter, 0x2Au);
    EXPECT_EQ(sdksim::DeliverEvents(), 0u);
}

TEST_F(SdkEvents, RemovingAHandlerWaitsForItsCallbackUnderWay)
{
    Open("Canon EOS 7D", false);
    {
        std::lock_guard<std::mutex> lock(m_recorder.mutex);
        m_recorder.holdInHandler = true;
    }
    ASSERT_EQ(Write(kEdsPropID_ISOSpeed, 0x58), kEdsErr_OK);
    {
        std::unique_lock<std::mutex> lock(m_recorder.mutex);
        // The handler must be inside its callback before the removal starts; otherwise there might
        // be no callback to wait for.
        m_recorder.changed.wait(lock, [&] { return m_recorder.entered; });
    }
    std::atomic<bool> removed{false};
    // The removal blocks until the handler returns, and only this test lets the handler go, so
    // calling it from here would never end.
    std::thread remover([&] {
        EXPECT_EQ(EdsSetPropertyEventHandler(m_camera, kEdsPropertyEvent_All, nullptr, nullptr), kEdsErr_OK);
        removed = true;
    });
    // Other calls go on meanwhile: no stand-in lock is held by the callback.
    uint32_t iso = 0;
    EXPECT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_ISOSpeed, 0, 4, &iso), kEdsErr_OK);
    // The removal has come to the callback under way and waits for it.
    EXPECT_TRUE(Eventually([] { return sdksim::CallsWaitingForCallback() == 1; }));
    // Meaningful only after the check above: the removal has arrived and is held up, not merely
    // late in starting.
    EXPECT_FALSE(removed);
    {
        std::lock_guard<std::mutex> lock(m_recorder.mutex);
        // Changed under the mutex the handler waits with, so the wake-up that follows cannot be
        // missed.
        m_recorder.open = true;
        m_recorder.holdInHandler = false;
    }
    m_recorder.changed.notify_all();
    remover.join();
    EXPECT_TRUE(removed);
    // Later property events find no handler.
    ASSERT_EQ(Write(kEdsPropID_ISOSpeed, 0x60), kEdsErr_OK);
    sdksim::WaitUntilEventsDelivered();
    // The one event is the write that was held; it was recorded before the handler blocked.
    EXPECT_EQ(Seen().size(), 1u);
    CloseCamera();
}

TEST_F(SdkEvents, HandlerMayRemoveItselfFromItsOwnCallback)
{
    Open("Canon EOS 50D", true);
    // Static so that the lambda below can use it without a capture. A lambda with captures does
    // not convert to the plain function pointer the SDK takes, and the context is already used for
    // the counter.
    static EdsCameraRef camera;
    camera = m_camera;
    auto selfRemoving = [](EdsStateEvent, EdsUInt32, void* context) -> EdsError {
        ++*static_cast<int*>(context);
        return EdsSetCameraStateEventHandler(camera, kEdsStateEvent_All, nullptr, nullptr);
    };
    int calls = 0;
    ASSERT_EQ(EdsSetCameraStateEventHandler(m_camera, kEdsStateEvent_All, selfRemoving, &calls), kEdsErr_OK);
    sdksim::AnnounceShutDownSoon(m_name);
    sdksim::AnnounceShutDownSoon(m_name);
    // Both events leave the queue and are counted, but the second finds no handler because the
    // removal took effect at once. A removal that waited for its own callback would hang here.
    EXPECT_EQ(sdksim::DeliverEvents(), 2u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sdksim::CallsTo("EdsSetCameraStateEventHandler", {kEdsStateEvent_All, 0}).size(), 1u);
}

TEST_F(SdkEvents, ShotToTheComputerSendsOneTransferPerFileInTheChosenOrder)
{
    Open("Canon EOS 7D", true);
    UseTestClock();
    ASSERT_EQ(Write(kEdsPropID_SaveTo, kEdsSaveTo_Host), kEdsErr_OK);
    ASSERT_EQ(Write(kEdsPropID_ImageQuality, 0x00640013), kEdsErr_OK);   // RAW + large fine JPEG
    // Gets the events of the two writes out of the way, so that the records below come from the
    // shots alone.
    sdksim::DeliverEvents();
    m_recorder.seen.clear();

    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely), kEdsErr_OK);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off), kEdsErr_OK);
    // The shot finishes on the test clock: until the clock moves there is nothing to deliver.
    EXPECT_EQ(sdksim::QueuedEvents(), 0u);
    sdksim::AdvanceClock(1000);
    EXPECT_EQ(sdksim::DeliverEvents(), 2u);
    std::vector<SeenEvent> seen = Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].fileName, "IMG_0001.CR2");
    EXPECT_EQ(seen[1].fileName, "IMG_0001.JPG");
    // The list runs across both downloads, so the first entry belongs to the CR2 file and the last
    // to the JPEG.
    EXPECT_EQ(m_recorder.progress.front(), 0u);
    EXPECT_EQ(m_recorder.progress.back(), 100u);
    EXPECT_GE(m_recorder.progress.size(), 3u);
    // The later download replaces the earlier one, so these are the bytes of the JPEG, which
    // contain the file's own name.
    std::string bytes(m_recorder.lastDownload.begin(), m_recorder.lastDownload.end());
    EXPECT_NE(bytes.find("IMG_0001.JPG"), std::string::npos);

    sdksim::SetJpegBeforeRaw(m_name, true);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_OK);
    // The body stays busy until the clock has moved past the shot before.
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_DeviceBusy);
    sdksim::AdvanceClock(1000);
    sdksim::DeliverEvents();
    seen = Seen();
    // The records of the first shot are still there, so the new files are at 2 and 3, now with the
    // JPEG first.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].fileName, "IMG_0002.JPG");
    EXPECT_EQ(seen[3].fileName, "IMG_0002.CR2");
    CloseCamera();
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

TEST_F(SdkEvents, HeldDownloadStopsHalfWayUntilLetGo)
{
    Open("Canon EOS 5D Mark II", false);
    ASSERT_EQ(Write(kEdsPropID_SaveTo, kEdsSaveTo_Host), kEdsErr_OK);
    // This test does not use the test clock, so the shot must finish without a delay.
    sdksim::SetShotDelay(0);
    // Set before the shot, or the download could run through before the hold takes effect.
    sdksim::HoldDownloadsHalfway(true);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Completely), kEdsErr_OK);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, kEdsShutterButton_Off), kEdsErr_OK);
    while (sdksim::DownloadsWaiting() == 0)
        std::this_thread::yield();
    {
        std::lock_guard<std::mutex> lock(m_recorder.mutex);
        // The download reported 0 and 25 and then stopped: 50 must not appear before it is let go.
        EXPECT_EQ(m_recorder.progress, (std::vector<uint32_t>{0, 25}));
    }
    // The SDK answers other calls while the download waits.
    uint32_t tv = 0;
    EXPECT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_Tv, 0, 4, &tv), kEdsErr_OK);
    sdksim::HoldDownloadsHalfway(false);
    sdksim::WaitUntilEventsDelivered();
    // Reads the list without the lock, which works because the wait above has seen the last
    // callback end.
    EXPECT_EQ(m_recorder.progress, (std::vector<uint32_t>{0, 25, 50, 75, 100}));
    CloseCamera();
}

TEST_F(SdkEvents, TransferRequestCanOvertakeTheShotCommand)
{
    Open("Canon EOS 20D", false);
    ASSERT_EQ(Write(kEdsPropID_SaveTo, kEdsSaveTo_Host), kEdsErr_OK);
    // The write of SaveTo sends an event of its own, which must arrive before the list is cleared.
    sdksim::WaitUntilEventsDelivered();
    m_recorder.seen.clear();
    sdksim::SetTransferBeforeShotReturns(true);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_OK);
    // Read without waiting: the transfer request was already handled when the shot command
    // returned.
    std::vector<SeenEvent> seen = Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].event, kEdsObjectEvent_DirItemRequestTransfer);
    EXPECT_EQ(seen[0].fileName, "IMG_0001.JPG");
    sdksim::WaitUntilEventsDelivered();
    // The request that came early is not sent a second time afterwards.
    EXPECT_EQ(Seen().size(), 1u);
    CloseCamera();
}

TEST_F(SdkEvents, ShotToTheCardIsReportedAsThatBodyReportsIt)
{
    struct Case { const char* body; std::vector<uint32_t> events; };
    // SaveTo is left alone here, so the shot goes to the card. The 7D reports each file as an
    // object event, while the other two bodies send only state events.
    const Case cases[] = {
        {"Canon EOS 7D", {kEdsObjectEvent_DirItemCreated, kEdsObjectEvent_DirItemCreated}},   // RAW + JPEG
        {"Canon EOS 40D", {kEdsStateEvent_JobStatusChanged, kEdsStateEvent_JobStatusChanged}},
        {"Canon EOS 20D", {kEdsStateEvent_JobStatusChanged, kEdsStateEvent_JobStatusChanged}},
    };
    for (const Case& c : cases) {
        // The recorder serves all three bodies, so the events of the previous one have to go.
        m_recorder.seen.clear();
        Open(c.body, true);
        UseTestClock();
        ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_OK);
        sdksim::AdvanceClock(1000);
        sdksim::DeliverEvents();
        std::vector<SeenEvent> seen = Seen();
        ASSERT_EQ(seen.size(), c.events.size()) << c.body;
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].event, c.events[i]) << c.body;
        if (seen.back().event == kEdsStateEvent_JobStatusChanged) {
            // The last job status carries 0.
            EXPECT_EQ(seen.back().parameter, 0u);
        }
        // Closed inside the loop, so that the next body can be opened and leftover objects are
        // blamed on the right one.
        CloseCamera();
        EXPECT_TRUE(sdksim::LiveObjects().empty()) << c.body;
    }
}

TEST_F(SdkEvents, MissingOrFullCardGivesACaptureError)
{
    Open("Canon EOS 50D", true);
    UseTestClock();
    // First shot without a card; for the second the card is back but full.
    sdksim::SetCard(m_name, false);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_OK);
    sdksim::AdvanceClock(1000);
    sdksim::SetCard(m_name, true, true);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_OK);
    sdksim::AdvanceClock(1000);
    sdksim::DeliverEvents();
    std::vector<SeenEvent> seen = Seen();
    // Both commands were accepted, and the failures come later as events, in the order of the
    // shots.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].event, kEdsStateEvent_CaptureError);
    EXPECT_EQ(seen[0].parameter, 0x8D06u);
    EXPECT_EQ(seen[1].parameter, 0x2Au);
    // A shot that failed for want of space does not count as taken.
    EXPECT_EQ(sdksim::Status(m_name).shotsTaken, 0);
}

TEST_F(SdkEvents, BulbExposureTicksEverySecondThenSendsTheFile)
{
    Open("Canon EOS 40D", true);
    UseTestClock();
    ASSERT_EQ(Write(kEdsPropID_SaveTo, kEdsSaveTo_Host), kEdsErr_OK);
    ASSERT_TRUE(sdksim::SetValue(m_name, kEdsPropID_Tv, 0x0C));
    sdksim::DeliverEvents();
    m_recorder.seen.clear();
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_BulbStart, 0), kEdsErr_OK);
    // An exposure under way keeps the body busy for other shots.
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_DeviceBusy);
    // 3500 ms hold three full seconds: ticks come at 1, 2 and 3, and the remaining half second
    // gives none.
    sdksim::AdvanceClock(3500);
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_BulbEnd, 0), kEdsErr_OK);
    // Time enough for three more ticks; that only the file arrives shows that the ticking stopped
    // with BulbEnd.
    sdksim::AdvanceClock(3000);
    sdksim::DeliverEvents();
    std::vector<SeenEvent> seen = Seen();
    ASSERT_EQ(seen.size(), 4u);
    for (uint32_t second = 1; second <= 3; ++second) {
        EXPECT_EQ(seen[second - 1].event, kEdsStateEvent_BulbExposureTime);
        EXPECT_EQ(seen[second - 1].parameter, second);
    }
    EXPECT_EQ(seen[3].event, kEdsObjectEvent_DirItemRequestTransfer);
    CloseCamera();
}

TEST_F(SdkEvents, ShutDownTellsTheReasonAndEveryLaterCallFails)
{
    Open("Canon EOS 5D Mark II", true);
    sdksim::ShutDown(m_name, 0x89);
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(EdsGetCameraList(&list), kEdsErr_OK);
    // Starts at 1 so that the zero below must come from the call. The body leaves the list at
    // once, before the shutdown event has been delivered.
    EdsUInt32 count = 1;
    EdsGetChildCount(list, &count);
    EXPECT_EQ(count, 0u);
    EdsRelease(list);
    sdksim::DeliverEvents();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].event, kEdsStateEvent_Shutdown);
    EXPECT_EQ(Seen()[0].parameter, 0x89u);
    uint32_t value;
    EXPECT_EQ(EdsGetPropertyData(m_camera, kEdsPropID_Tv, 0, 4, &value), kEdsErr_DeviceNotFound);
    EXPECT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_DeviceNotFound);
    // Events after the shut-down reach nobody.
    sdksim::SendStateEvent(m_name, kEdsStateEvent_JobStatusChanged, 0);
    sdksim::DeliverEvents();
    EXPECT_EQ(Seen().size(), 1u);
    // The handles of a body that has gone must still be given back, or they would show up as live
    // objects.
    CloseCamera();
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

TEST_F(SdkEvents, ShutDownSoonShutsTheBodyDownUnlessTheTimerIsExtended)
{
    Open("Canon EOS 30D", true);
    UseTestClock();
    sdksim::AnnounceShutDownSoon(m_name, 5000);
    sdksim::DeliverEvents();
    // Cancels the first announcement: the clock then passes its 5000 ms and the body stays on.
    ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_ExtendShutDownTimer, 0), kEdsErr_OK);
    sdksim::AdvanceClock(6000);
    EXPECT_FALSE(sdksim::Status(m_name).shutDown);
    // Announced again and this time not extended, so the same 6000 ms shut the body down.
    sdksim::AnnounceShutDownSoon(m_name, 5000);
    sdksim::AdvanceClock(6000);
    sdksim::DeliverEvents();
    EXPECT_TRUE(sdksim::Status(m_name).shutDown);
    std::vector<SeenEvent> seen = Seen();
    // Two warnings but a single shutdown, since the first warning had no consequence.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].event, kEdsStateEvent_WillSoonShutDown);
    EXPECT_EQ(seen[1].event, kEdsStateEvent_WillSoonShutDown);
    EXPECT_EQ(seen[2].event, kEdsStateEvent_Shutdown);
    CloseCamera();
}

TEST_F(SdkEvents, ItemsNobodyTakesAndItemsQueuedAtTerminateAreReleased)
{
    Open("Canon EOS 500D", true);
    UseTestClock();
    ASSERT_EQ(Write(kEdsPropID_SaveTo, kEdsSaveTo_Host), kEdsErr_OK);
    ASSERT_EQ(EdsSetObjectEventHandler(m_camera, kEdsObjectEvent_All, nullptr, nullptr), kEdsErr_OK);
    ASSERT_TRUE(sdksim::ShootOnBody(m_name));
    sdksim::AdvanceClock(1000);
    // The first item is delivered to nobody and must be released at this point.
    sdksim::DeliverEvents();
    ASSERT_TRUE(sdksim::ShootOnBody(m_name));
    sdksim::AdvanceClock(1000);
    // The second item is left in the queue on purpose, so that only closing and terminating can
    // free it.
    EXPECT_EQ(sdksim::QueuedEvents(), 1u);
    CloseCamera();
    ASSERT_EQ(EdsTerminateSDK(), kEdsErr_OK);
    EXPECT_TRUE(sdksim::LeaksAtTerminate().empty());
    EXPECT_EQ(sdksim::QueuedEvents(), 0u);
}

TEST_F(SdkEvents, CallsFromManyThreadsAtOnceStayConsistent)
{
    Open("Canon EOS 7D", false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                // Alternates between two values, and neighbouring threads start on different ones,
                // so the writes keep changing the property against each other.
                uint32_t iso = (i + t) % 2 ? 0x58 : 0x60;
                EXPECT_EQ(Write(kEdsPropID_ISOSpeed, iso), kEdsErr_OK);
                // Creating and releasing streams between the writes puts the SDK's handling of
                // objects under the same load from all four threads.
                EdsStreamRef stream = nullptr;
                EXPECT_EQ(EdsCreateMemoryStream(16, &stream), kEdsErr_OK);
                EXPECT_EQ(EdsRelease(stream), kEdsErr_OK);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    sdksim::WaitUntilEventsDelivered();
    // Four threads write at once, yet the handlers still run one at a time.
    EXPECT_EQ(m_recorder.mostInside, 1);
    // Four threads with 50 writes each; fewer would mean that a call was lost from the record.
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_ISOSpeed}), 200u);
    CloseCamera();
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

}  // namespace
