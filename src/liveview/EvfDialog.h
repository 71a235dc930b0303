#pragma once
// The live-view window. The main window creates it once, hidden, and keeps
// it for its whole life; the Camera menu's Live View command shows it.
// Its settings are static members, loaded and saved with the main window's
// preferences.

#include "mainwindow/FocusKeeper.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/timer.h>

#include <cstdint>
#include <ctime>
#include <vector>

struct __EdsObject;
class wxCheckBox;
class wxMenu;
class CCamera;
class FocusStackingDialog;
class MyBitmapStatic;
class VarlenWin;

enum EvfDialogId
{
    ID_EVF_MIRROR_MENU = 1000,
    ID_EVF_CAMERA_AF_MENU = 1001,
    ID_EVF_LIVE_VIEW_AF_MENU = 1002,
    ID_EVF_FOCUS_STACKING_MENU = 1003,
    ID_EVF_LCD_MENU = 1004,
    ID_EVF_TIMER = 1000,
    ID_EVF_PICTURE = 10025,
    ID_EVF_PREVIEW_BUTTON = 10033,
    ID_EVF_RELEASE_BUTTON = 10049,
    ID_EVF_NEAR3_BUTTON = 10050,
    ID_EVF_NEAR2_BUTTON = 10051,
    ID_EVF_NEAR1_BUTTON = 10052,
    ID_EVF_FAR1_BUTTON = 10053,
    ID_EVF_FAR2_BUTTON = 10054,
    ID_EVF_FAR3_BUTTON = 10055,
    ID_EVF_NAVIGATOR = 10136,
    ID_EVF_HISTOGRAM_VIEW = 10137,
    ID_EVF_HISTOGRAM_CHECKBOX = 10138,
    ID_EVF_DOF_CHECKBOX = 10139,
    ID_EVF_ZOOM_CHECKBOX = 10140,
};

#define SYMBOL_CEVFDIALOG_STYLE                                                                \
    (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | \
     wxTAB_TRAVERSAL)

class CEvfDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CEvfDialog);
    wxDECLARE_EVENT_TABLE();

public:
    CEvfDialog();
    CEvfDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
               const wxSize& size, long style = SYMBOL_CEVFDIALOG_STYLE);
    ~CEvfDialog() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style = SYMBOL_CEVFDIALOG_STYLE);
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Shows the window and starts polling frames from the connected camera.
    void ShowEvf();
    // The main window's camera, or null.
    CCamera* Camera() const;
    bool IsFocusStacking() const;

    // Draws the frame OnTimer has just fetched.
    void DrawEvf();
    // The release with no frame drawn until it returns: a refused release
    // waits in a message box, and the series must not go on meanwhile.
    void ReleaseWithFramesPaused(wxCommandEvent& event);
    // Builds the right-click menu into m_popupMenu (OnRightDown pops it up).
    void BuildPopupMenu();

    // ms_windowPos, brought onto the display, as the window's rectangle.
    void RestoreWindowRect();
    // The window's rectangle into ms_windowPos unless hidden, maximised or
    // iconised.
    void KeepWindowRect();

    void OnCloseWindow(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnEvfReleaseButtonClick(wxCommandEvent& event);
    void OnEvfPreviewButtonClick(wxCommandEvent& event);
    void OnEvfHistogramCheckboxClick(wxCommandEvent& event);
    void OnEvfDofPreviewCheckboxClick(wxCommandEvent& event);
    void OnEvfZoomCheckboxClick(wxCommandEvent& event);
    void OnEvfNear3ButtonClick(wxCommandEvent& event);
    void OnEvfNear2ButtonClick(wxCommandEvent& event);
    void OnEvfNear1ButtonClick(wxCommandEvent& event);
    void OnEvfFar1ButtonClick(wxCommandEvent& event);
    void OnEvfFar2ButtonClick(wxCommandEvent& event);
    void OnEvfFar3ButtonClick(wxCommandEvent& event);
    void OnMirror(wxCommandEvent& event);
    void OnCameraAF(wxCommandEvent& event);
    void OnLiveViewAF(wxCommandEvent& event);
    void OnFocusStacking(wxCommandEvent& event);
    void OnToggleLcdDisplay(wxCommandEvent& event);

    MyBitmapStatic* m_picture;
    MyBitmapStatic* m_navigator;
    wxCheckBox* m_histogramCheckBox;
    wxCheckBox* m_dofCheckBox;
    wxCheckBox* m_zoomCheckBox;
    MyBitmapStatic* m_liveHistogram;
    VarlenWin* m_mainWindow;          // set by the main window after Create
    time_t m_afStartTime;             // 0 = no autofocus running
    __EdsObject* m_evfImage;
    __EdsObject* m_evfStream;
    bool m_running;                   // shown by ShowEvf and not closed since
    wxTimer m_timer;                  // frame timer, id ID_EVF_TIMER
    wxPoint m_zoomPosition;
    wxPoint m_dragStartZoomPosition;
    wxPoint m_dragStartMouse;
    bool m_histogramAllowed;
    bool m_zoomed;
    bool m_showHistogram;
    int m_sensorWidth;
    int m_sensorHeight;
    wxMenu* m_popupMenu;
    FocusStackingDialog* m_focusStackingDialog;
    // Every enabling and hiding of the window's controls goes through it,
    // so that Space, Escape and Ctrl+D keep reaching the window.
    FocusKeeper m_focusKeeper{*this};

    // Settings shared by every use of the window (preferences).
    static wxRect ms_windowPos;
    static int ms_evfIntervalInMS;
    static bool ms_evfMirror;
    static bool ms_showControls;
    static bool ms_evfIntensity;
    static bool ms_evfRed;
    static bool ms_evfGreen;
    static bool ms_evfBlue;
    static int ms_focusStackingNumShots;
    static int ms_focusStackingSteps;

private:
    void ReleaseStream();
    void SendLensDrive(uint32_t command);
    // Starts live-view autofocus in `afMode`; false when the camera refuses.
    bool StartEvfAutofocus(CCamera& camera, uint32_t afMode);
    // The zoom position for a press or drag at (mx, my) on `pane`, written
    // to the camera; false when the press means nothing there.
    bool MoveZoomTo(wxWindow* pane, int mx, int my);
    void EndDrag(wxWindow* pane);
    void DrawLiveHistogram(bool shown);
    void DrawNavigator();

    // The camera's values of the last frame whose read succeeded.
    uint32_t m_frameZoom;
    std::vector<uint32_t> m_histogramCounts;
    // Set while a tick or a release of the series is under way: a refused
    // release waits in a message box, whose loop delivers further ticks.
    bool m_framesPaused;
};
