#pragma once
// The program's own event types. The camera layer posts all but WM_STARTUP
// from the SDK's thread to the main window; the GUI thread handles them.

#include "image/Exif.h"

#include <wx/event.h>

#include <cstdint>

class CDisplayImageEvent;

// Created in this order at program load.
wxDECLARE_EVENT(WM_STARTUP, wxCommandEvent);
wxDECLARE_EVENT(WM_UPDATE_SETTINGS, wxCommandEvent);   // int: property id, 0xFFFF all
wxDECLARE_EVENT(WM_CAMERA_SHUTDOWN, wxCommandEvent);   // int: the reason
wxDECLARE_EVENT(WM_HW_ERROR, wxCommandEvent);          // int: capture error code
wxDECLARE_EVENT(WM_JOB_STATUS, wxCommandEvent);        // int: job status
wxDECLARE_EVENT(WM_BULB_TIME, wxCommandEvent);         // int: seconds of the bulb exposure
wxDECLARE_EVENT(WM_RELEASE_PROGRESS, wxCommandEvent);  // int: download percent
wxDECLARE_EVENT(WM_DISPLAY_IMAGE, CDisplayImageEvent);

// Carries one downloaded file. The receiver takes over m_bytes and frees it
// (delete[]); the event, and every clone of it, never does.
class CDisplayImageEvent : public wxCommandEvent
{
public:
    explicit CDisplayImageEvent(wxEventType type = WM_DISPLAY_IMAGE, int id = 0);

    wxEvent* Clone() const override;

    unsigned char* m_bytes;
    uint32_t m_length;
    Exif m_exif;       // path set when the file was written (in a fallback folder too)
    wxString m_error;  // empty unless writing the file under its name failed
    wxString m_refusedPath;  // the name it was not written under, when it failed
    wxString m_errorReason;  // the system's error text of that failure
};

// For static event tables: EVT_DISPLAY_IMAGE(wxID_ANY, VarlenWin::OnDisplayImageEvent).
typedef void (wxEvtHandler::*CDisplayImageEventFunction)(CDisplayImageEvent&);
#define CDisplayImageEventHandler(func) wxEVENT_HANDLER_CAST(CDisplayImageEventFunction, func)
#define EVT_DISPLAY_IMAGE(id, func) wx__DECLARE_EVT1(WM_DISPLAY_IMAGE, id, CDisplayImageEventHandler(func))
