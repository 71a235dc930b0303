// varlen-test: sanitize
#include <gtest/gtest.h>

#include "camera/CameraEvents.h"

#include <memory>

// Checks the camera events in three steps: the order of their type numbers, what a cloned
// display-image event shares with its original, and delivery to a handler. Delivery is tried both
// through a run-time binding with a queued clone and through a static event table with a direct
// call.
TEST(CameraEvents, TypesAreDistinctAndMadeInTheirOrder)
{
    const wxEventType types[] = {WM_STARTUP,   WM_UPDATE_SETTINGS, WM_CAMERA_SHUTDOWN,  WM_HW_ERROR,
                                 WM_JOB_STATUS, WM_BULB_TIME,      WM_RELEASE_PROGRESS, WM_DISPLAY_IMAGE};
    // Each type is compared only with its neighbour; a strictly rising list cannot contain the
    // same number twice, so this covers distinctness as well.
    for (size_t i = 1; i < sizeof types / sizeof types[0]; ++i)
        EXPECT_LT(types[i - 1], types[i]) << i;
}

// The queue delivers a clone: it shares the bytes (the receiver frees them
// once) and carries its own copy of the metadata and the error.
TEST(CameraEvents, DisplayImageCloneSharesBytesAndCopiesTheRest)
{
    unsigned char* bytes = new unsigned char[3]{1, 2, 3};
    // Declared outside the block so that the clone outlives the original, whose destructor runs
    // before the checks below.
    std::unique_ptr<wxEvent> clone;
    {
        CDisplayImageEvent event;
        EXPECT_EQ(event.GetEventType(), WM_DISPLAY_IMAGE);
        EXPECT_EQ(event.GetId(), 0);
        EXPECT_EQ(event.m_bytes, nullptr);
        event.m_bytes = bytes;
        event.m_length = 3;
        event.m_exif.m_path = "/photos/0001.JPG";
        event.m_exif.m_iso = 400;
        event.m_error = "Error writing file: /photos/0001.JPG";
        clone.reset(event.Clone());
    }  // the original leaves the bytes alone
    auto* copy = dynamic_cast<CDisplayImageEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_bytes, bytes);
    EXPECT_EQ(copy->m_bytes[2], 3);
    EXPECT_EQ(copy->m_length, 3u);
    EXPECT_EQ(copy->m_exif.m_path, "/photos/0001.JPG");
    EXPECT_EQ(copy->m_exif.m_iso, 400);
    EXPECT_EQ(copy->m_error, "Error writing file: /photos/0001.JPG");
    // The clone goes before the bytes do: if an event's destructor freed them, the delete[] that
    // follows would be a second release.
    clone.reset();
    delete[] bytes;  // the receiver's part
}

TEST(CameraEvents, DisplayImageReachesAHandlerOfItsOwnType)
{
    wxEvtHandler handler;
    wxString path;
    handler.Bind(WM_DISPLAY_IMAGE, [&path](CDisplayImageEvent& event) { path = event.m_exif.m_path; });
    CDisplayImageEvent event;
    event.m_exif.m_path = "/photos/0002.CR2";
    // wxQueueEvent takes ownership of the heap clone and only queues it; the handler runs inside
    // ProcessPendingEvents.
    wxQueueEvent(&handler, event.Clone());
    handler.ProcessPendingEvents();
    EXPECT_EQ(path, "/photos/0002.CR2");
}

namespace {

// Has its own handler class because a static event table belongs to a class, unlike the Bind call
// above.
class TableReceiver : public wxEvtHandler
{
public:
    void OnDisplayImage(CDisplayImageEvent& event) { m_length = event.m_length; }
    uint32_t m_length = 0;

private:
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(TableReceiver, wxEvtHandler)
    EVT_DISPLAY_IMAGE(wxID_ANY, TableReceiver::OnDisplayImage)
wxEND_EVENT_TABLE()

}  // namespace

TEST(CameraEvents, DisplayImageInAStaticEventTable)
{
    TableReceiver receiver;
    CDisplayImageEvent event;
    event.m_length = 42;
    // ProcessEvent dispatches before it returns, so a stack event will do and m_length can be
    // checked at once.
    receiver.ProcessEvent(event);
    EXPECT_EQ(receiver.m_length, 42u);
}
