#include "camera/CameraEvents.h"

// One translation unit, so the types are allocated in this order.
wxDEFINE_EVENT(WM_STARTUP, wxCommandEvent);
wxDEFINE_EVENT(WM_UPDATE_SETTINGS, wxCommandEvent);
wxDEFINE_EVENT(WM_CAMERA_SHUTDOWN, wxCommandEvent);
wxDEFINE_EVENT(WM_HW_ERROR, wxCommandEvent);
wxDEFINE_EVENT(WM_JOB_STATUS, wxCommandEvent);
wxDEFINE_EVENT(WM_BULB_TIME, wxCommandEvent);
wxDEFINE_EVENT(WM_RELEASE_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(WM_DISPLAY_IMAGE, CDisplayImageEvent);

CDisplayImageEvent::CDisplayImageEvent(wxEventType type, int id)
    : wxCommandEvent(type, id), m_bytes(nullptr), m_length(0)
{
}

wxEvent* CDisplayImageEvent::Clone() const
{
    // The copy shares the bytes: only the final receiver owns them.
    return new CDisplayImageEvent(*this);
}
