/*
 * Builds the link to one camera and takes it down again while other threads may still be calling
 * in. Connect picks a camera, opens its session, reads its identity, registers the callbacks and
 * applies the first settings. For the way down, Detach closes the gate that Activity passes
 * through, WaitForActivities waits for the count of those inside to reach zero, and only then does
 * the destructor close the session. The gate and the count share m_activityMutex; the event target
 * has a mutex of its own, so posting never holds up the count.
 */
#include "camera/Camera.h"

#include "camera/AsciiText.h"
#include "camera/CameraCallbacks.h"
#include "camera/CameraEvents.h"
#include "camera/CameraSelectionDlg.h"
#include "camera/ModelIdentification.h"
#include "camera/SdkReference.h"
#include "sdk/CameraSdk.h"

#include <wx/choice.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A download of a large RAW file is the longest a callback stays inside.
constexpr std::chrono::milliseconds kDefaultActivityWaitLimit = std::chrono::seconds(15);
// One limit serves every camera in the process. It is held as a plain count, so 15 s is stored as
// 15000.
std::atomic<std::chrono::milliseconds::rep> gs_activityWaitLimitMs(kDefaultActivityWaitLimit.count());

// Turns a failed step into the int 1 that Connect promises its caller.
void Require(bool done)
{
    if (!done)
        throw 1;
}

}  // namespace

// Makes no SDK call. With m_camera null, an object that never reached Connect can be destroyed
// without touching a session.
CCamera::CCamera(VarlenWin* owner, wxEvtHandler* eventTarget)
    : m_camera(nullptr),
      m_owner(owner),
      m_newGeneration(false),
      m_customFunctions(),
      m_progress(0),
      m_is5D(false),
      m_is5DMkII(false),
      m_is7D(false),
      m_is50D(false),
      m_is40D(false),
      m_is30D(false),
      m_is20D(false),
      m_is10D(false),
      m_is300D(false),
      m_is350D(false),
      m_is400D(false),
      m_is450D(false),
      m_is500D(false),
      m_is550D(false),
      m_is1000D(false),
      m_is1D(false),
      m_is1DMkII(false),
      m_is1DMkIIN(false),
      m_is1DMkIII(false),
      m_is1DMkIV(false),
      m_is1Ds(false),
      m_is1DsMkII(false),
      m_is1DsMkIII(false),
      m_downloading(false),
      m_bulbMode(false),
      m_bulbRunning(false),
      m_lockCount(0),
      m_saveTo(2),
      m_previewRelease(false),
      m_eventTarget(eventTarget),
      m_activities(0),
      m_closing(false)
{
}

// The order matters: no new callers, then none left inside, then the session closed and the
// reference given up. After Destroy the first two steps return at once, since the gate is already
// shut and the count is zero.
CCamera::~CCamera()
{
    Detach();
    // A callback already under way, or a shot thread, may still use us.
    WaitForActivities();
    if (m_camera)
    {
        EdsCloseSession(m_camera);
        ReleaseCameraReference();
    }
}

bool CCamera::Destroy(CCamera* camera)
{
    if (!camera)
        return true;
    camera->Detach();
    if (!camera->WaitForActivities())
    {
        // Freeing it would pull the object from under the call still inside.
        std::fprintf(stderr,
                     "Varlen: a camera call has not returned after %lld ms; the camera object is left "
                     "in memory, detached, and not freed\n",
                     static_cast<long long>(gs_activityWaitLimitMs.load()));
        // Its window may go next: what the call still posts goes nowhere.
        std::lock_guard<std::mutex> lock(camera->m_postMutex);
        // Taken under the mutex that Post holds, so a post already in progress finishes first and
        // each later one finds null.
        camera->m_eventTarget = nullptr;
        return false;
    }
    delete camera;
    return true;
}

void CCamera::SetActivityWaitLimit(std::chrono::milliseconds limit)
{
    gs_activityWaitLimitMs = limit.count();
}

// Can be called repeatedly: Destroy calls it and the destructor calls it again, but only the first
// call goes past the flag.
void CCamera::Detach()
{
    {
        std::lock_guard<std::mutex> lock(m_activityMutex);
        if (m_closing)
            return;
        // Set before the handlers are removed, so a callback arriving in between is refused by
        // EnterActivity. The mutex is released before the SDK calls, so callbacks can still enter
        // or leave meanwhile.
        m_closing = true;
    }
    if (m_camera)
    {
        EdsSetPropertyEventHandler(m_camera, kEdsPropertyEvent_All, nullptr, nullptr);
        EdsSetObjectEventHandler(m_camera, kEdsObjectEvent_All, nullptr, nullptr);
        EdsSetCameraStateEventHandler(m_camera, kEdsStateEvent_All, nullptr, nullptr);
    }
}

void CCamera::ReleaseCameraReference()
{
    if (m_camera)
        EdsRelease(m_camera);
    // Cleared so that a second call releases nothing.
    m_camera = nullptr;
}

// ---- Activity guard ----

CCamera::Activity::Activity(CCamera& camera) : m_camera(camera), m_admitted(camera.EnterActivity())
{
}

CCamera::Activity::~Activity()
{
    // A refused activity was never counted; leaving for it would push the count below its true
    // value and let the object be freed too early.
    if (m_admitted)
        m_camera.LeaveActivity();
}

// The flag is tested and the count raised under one lock, so once Detach has set the flag the
// count can only fall.
bool CCamera::EnterActivity()
{
    std::lock_guard<std::mutex> lock(m_activityMutex);
    if (m_closing)
        return false;
    ++m_activities;
    return true;
}

void CCamera::LeaveActivity()
{
    std::lock_guard<std::mutex> lock(m_activityMutex);
    // Notifies with the mutex still held: the waiter cannot wake and free the object, with its
    // condition variable, while this call is using it.
    if (--m_activities == 0)
        m_activityDone.notify_all();
}

bool CCamera::WaitForActivities()
{
    std::unique_lock<std::mutex> lock(m_activityMutex);
    // The condition is tested before sleeping, so an idle camera costs no wait. At the time limit
    // the result is that of a last test.
    return m_activityDone.wait_for(lock, std::chrono::milliseconds(gs_activityWaitLimitMs.load()),
                                   [this] { return m_activities == 0; });
}

// ---- Events to the owner ----

void CCamera::Post(const wxEvent& event)
{
    // Called from the SDK's thread: the queue takes its own copy.
    std::lock_guard<std::mutex> lock(m_postMutex);
    // Null once Destroy has given up on a hung call; the event is then dropped.
    if (m_eventTarget)
        wxQueueEvent(m_eventTarget, event.Clone());
}

// The value travels in the event's int, and the id is 0, so handlers must tell these events apart
// by type.
void CCamera::PostCommand(wxEventType type, int value)
{
    wxCommandEvent event(type, 0);
    event.SetInt(value);
    Post(event);
}

// ---- Body sets ----

bool CCamera::LiveViewModels() const
{
    return m_is1DMkIV || m_is1DMkIII || m_is1DsMkIII || m_is5DMkII || m_is40D || m_is50D || m_is7D ||
           m_is450D || m_is500D || m_is550D || m_is1000D;
}

// A subset of LiveViewModels: the 40D, 450D, 1000D, 1D Mark III and 1Ds Mark III are left out.
bool CCamera::NewerLiveViewModels() const
{
    return m_is1DMkIV || m_is50D || m_is7D || m_is5DMkII || m_is500D || m_is550D;
}

// Every body of LiveViewModels plus the 30D and 400D. A body added to one set has to be considered
// for the others.
bool CCamera::NewerProtocolModels() const
{
    return m_is30D || m_is40D || m_is50D || m_is7D || m_is400D || m_is5DMkII || m_is1DMkIII ||
           m_is1DMkIV || m_is1DsMkIII || m_is450D || m_is500D || m_is550D || m_is1000D;
}

// Matches "1D" anywhere in the name, so the 1Ds bodies count too, while a 1000D does not. False
// before Connect has read the name.
bool CCamera::SupportsExpModeSetting()
{
    return m_productName.Matches("*1D*");
}

// ---- Connection ----

namespace {

// The list index of the camera to connect to, asking the user when several
// are attached. Cameras whose description cannot be read get no entry, so
// each entry remembers its own list index.
int ChooseCamera(EdsCameraListRef list, uint32_t count, wxWindow* parent)
{
    std::vector<int> entryIndex;
    wxArrayString descriptions;
    for (uint32_t index = 0; index < count; ++index)
    {
        EdsCameraRef child = nullptr;
        if (EdsGetChildAtIndex(list, int32_t(index), &child) != kEdsErr_OK || !child)
            continue;
        EdsDeviceInfo info;
        std::memset(&info, 0, sizeof info);
        if (EdsGetDeviceInfo(child, &info) == kEdsErr_OK)
        {
            descriptions.Add(AsciiText(info.szDeviceDescription, sizeof info.szDeviceDescription));
            // With three cameras and the second unreadable, this holds 0 and 2, so choosing the
            // second entry connects to list index 2.
            entryIndex.push_back(int(index));
        }
        EdsRelease(child);
    }
    if (entryIndex.empty())
        return 0;

    CCameraSelectionDlg dialog(parent, CCameraSelectionDlg::ID_CAMERA_SELECTION_DIALOG,
                               _("Camera Selection"), wxDefaultPosition, wxSize(400, 300),
                               wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.m_cameraChoice->Append(descriptions);
    dialog.m_cameraChoice->SetSelection(0);
    // Cancelling does not stop the connection: index 0, the first camera in the list, is used.
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    int entry = dialog.m_cameraChoice->GetSelection();
    if (entry < 0 || size_t(entry) >= entryIndex.size())
        return 0;
    return entryIndex[size_t(entry)];
}

}  // namespace

void CCamera::Connect()
{
    try
    {
        {
            SdkReference<EdsCameraListRef> list;
            Require(EdsGetCameraList(list.Out()) == kEdsErr_OK && list.Get());
            uint32_t count = 0;
            if (EdsGetChildCount(list.Get(), &count) == kEdsErr_OK)
            {
                int index = 0;
                // One camera is taken without asking. The dialog has no parent when the event
                // target is not a window.
                if (count >= 2)
                    index = ChooseCamera(list.Get(), count, dynamic_cast<wxWindow*>(m_eventTarget));
                // Whatever a failed call left in the pointer is discarded, because the destructor
                // closes and releases any non-null m_camera.
                if (EdsGetChildAtIndex(list.Get(), index, &m_camera) != kEdsErr_OK)
                    m_camera = nullptr;
                Require(m_camera != nullptr);
            }
        }
        Require(m_camera != nullptr);
        Require(EdsOpenSession(m_camera) == kEdsErr_OK);

        // The three texts are optional: a failed read does not end the connection.
        m_ownerName.clear();
        m_firmwareVersion.clear();
        m_productName.clear();
        GetProperty(kEdsPropID_OwnerName, m_ownerName);
        GetProperty(kEdsPropID_FirmwareVersion, m_firmwareVersion);
        GetProperty(kEdsPropID_ProductName, m_productName);
        // Needs the product name just read; the body flags behind the model sets depend on it.
        IdentifyBody(m_productName, *this);

        // From here callbacks can arrive on the SDK's thread, even before Connect returns. They
        // receive this object as their context, which is why Detach must unregister them before it
        // is freed.
        Require(EdsSetPropertyEventHandler(m_camera, kEdsPropertyEvent_All, ::handlePropertyEvent, this) ==
                kEdsErr_OK);
        Require(EdsSetObjectEventHandler(m_camera, kEdsObjectEvent_All, ::handleObjectEvent, this) == kEdsErr_OK);
        Require(EdsSetCameraStateEventHandler(m_camera, kEdsStateEvent_All, ::handleStateEvent, this) ==
                kEdsErr_OK);

        Lock();
        // m_saveTo starts at 2, so a new camera saves to the computer unless the value was changed
        // before Connect.
        SetSaveTo(m_saveTo);
        ReadCustomSettings();
        SendHostCapacity();
        Unlock();
    }
    catch (...)
    {
        // The caller deletes the object, which closes what was opened.
        throw 1;
    }
}
