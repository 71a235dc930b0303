#pragma once
// The time-lapse dialog: the schedule of a series (start now or at a date and
// time; a number of frames or an end date and time; the interval; a timed
// bulb length on the bodies that allow it), its status line and the one-
// second scheduler that fires each frame through the main window's release
// command and hears back from the main window when the frame's shot ends.
// The window and its input handlers are in TimeLapseDlg.cpp, the scheduler
// in TimeLapseScheduler.cpp, the rules both use in TimeLapseRules.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <ctime>

class wxButton;
class wxChoice;
class wxDatePickerCtrl;
class wxRadioBox;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class VarlenWin;
struct TimeLapseTickState;

#define SYMBOL_CTIMELAPSEDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CTIMELAPSEDLG_TITLE _("Time Lapse")
#define SYMBOL_CTIMELAPSEDLG_IDNAME 10096
#define SYMBOL_CTIMELAPSEDLG_SIZE wxSize(400, 300)
#define SYMBOL_CTIMELAPSEDLG_POSITION wxDefaultPosition

class CTimeLapseDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CTimeLapseDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_BULB_HOUR_CHOICE = 10103,
        ID_BULB_MINUTE_CHOICE = 10104,
        ID_BULB_SECOND_CHOICE = 10105,
        ID_NUM_FRAMES_SPINCTRL = 10107,
        ID_INTERVAL_SPINCTRL = 10108,
        ID_START_DATE_PICKER = 10109,
        ID_NUM_FRAMES_RADIOBUTTON = 10110,
        ID_SET_END_TIME_RADIOBUTTON = 10111,
        ID_END_DATE_PICKER = 10112,
        ID_CLOSE_BUTTON = 10113,
        ID_START_BUTTON = 10114,
        ID_START_MINUTE_CHOICE = 10116,
        ID_START_SECOND_CHOICE = 10117,
        ID_END_HOUR_CHOICE = 10118,
        ID_START_HOUR_CHOICE = 10119,
        ID_END_MINUTE_CHOICE = 10120,
        ID_END_SECOND_CHOICE = 10121,
        ID_STATUS_PANEL = 10122,
        ID_START_MODE_RADIOBOX = 10123,
        ID_TIME_LAPSE_TIMER = 1005,
    };

    CTimeLapseDlg();
    CTimeLapseDlg(wxWindow* parent, wxWindowID id = SYMBOL_CTIMELAPSEDLG_IDNAME,
                  const wxString& caption = SYMBOL_CTIMELAPSEDLG_TITLE,
                  const wxPoint& pos = SYMBOL_CTIMELAPSEDLG_POSITION, const wxSize& size = SYMBOL_CTIMELAPSEDLG_SIZE,
                  long style = SYMBOL_CTIMELAPSEDLG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CTIMELAPSEDLG_IDNAME,
                const wxString& caption = SYMBOL_CTIMELAPSEDLG_TITLE, const wxPoint& pos = SYMBOL_CTIMELAPSEDLG_POSITION,
                const wxSize& size = SYMBOL_CTIMELAPSEDLG_SIZE, long style = SYMBOL_CTIMELAPSEDLG_STYLE);

    void Init();
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Inputs enabled for the mode and state; the Start/Stop label.
    void EnableDisable();

    // --- The window and its inputs (TimeLapseDlg.cpp) -----------------------
    void OnInitDialog(wxInitDialogEvent& event);
    void OnRadioboxSelected(wxCommandEvent& event);
    void OnNumFramesRadiobuttonSelected(wxCommandEvent& event);
    void OnSetEndTimeRadiobuttonSelected(wxCommandEvent& event);
    void OnCloseButtonClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // --- The scheduler (TimeLapseScheduler.cpp) -------------------------------
    void OnStartButtonClick(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    // Fires one frame through the main window's release command.
    void TakePhoto();

    // Reports of the main window while the dialog runs. The end of a shot
    // (each picture, or each card job of a shot kept on the card): a frame
    // ends once every report its shot brings is in.
    void FinishedTakingPhoto();
    // A capture error; it ends the frame at once.
    void OnHWErrorEvent(wxCommandEvent& event);
    // The camera shut down: its frame ends uncounted and nothing fires at it
    // until the main window has let it go (CameraLeft).
    void CameraLeaving();
    void CameraLeft();

    // --- Controls ---------------------------------------------------------------
    wxRadioBox* m_startModeRadioBox;
    wxDatePickerCtrl* m_startDatePicker;
    wxChoice* m_startHourChoice;
    wxChoice* m_startMinuteChoice;
    wxChoice* m_startSecondChoice;
    wxRadioButton* m_numFramesRadio;
    wxSpinCtrl* m_numFramesSpin;
    wxRadioButton* m_endTimeRadio;
    wxDatePickerCtrl* m_endDatePicker;
    wxChoice* m_endHourChoice;
    wxChoice* m_endMinuteChoice;
    wxChoice* m_endSecondChoice;
    wxChoice* m_bulbHourChoice;
    wxChoice* m_bulbMinuteChoice;
    wxChoice* m_bulbSecondChoice;
    wxSpinCtrl* m_intervalSpin;
    wxStaticText* m_statusText;
    wxButton* m_startButton;

    // --- The series ---------------------------------------------------------------
    time_t m_startTime;
    time_t m_endTime;
    time_t m_nextShotTime;
    int m_framesRemaining;            // frame-count mode; 0 in end-time mode
    int m_framesTaken;
    bool m_takingPhoto;               // a frame fired, its end not yet reported
    bool m_running;
    bool m_startNow;
    bool m_useEndTime;
    VarlenWin* m_mainWindow;
    wxTimer m_timer;                  // one-second tick, id ID_TIME_LAPSE_TIMER

    // Copied in and out by the main window.
    int m_numFrames;
    int m_interval;
    int m_bulbExpTime;                // seconds; written by each bulb frame

    int m_bulbHours;
    int m_bulbMinutes;
    int m_bulbSeconds;

    // Reports the outstanding frame still waits for (two for a RAW+JPEG shot).
    int m_reportsAwaited;
    // TakePhoto is under way: the release command's boxes run ticks.
    bool m_firing;
    // The camera is shutting down; the main window still holds it.
    bool m_cameraLeaving;

private:
    // Closing while a series runs asks first; true to go ahead.
    bool CloseConfirmed();
    TimeLapseTickState TickState() const;
    void TakeTickState(const TimeLapseTickState& state);
    // Some other shot, download or connection of the main window in flight.
    bool MainWindowBusy() const;
    // A connected body of the live-view set in bulb mode.
    bool CameraInBulbMode() const;
    int ChosenBulbSeconds() const;
    // The chosen day and time of day of one row, as a time.
    time_t ChosenTime(const wxDatePickerCtrl* date, const wxChoice* hour, const wxChoice* minute,
                      const wxChoice* second) const;
    // A frame fired that brought no picture: its counts (and, with
    // dueTimeToo, its due time) are taken back.
    void UncountFrame(bool dueTimeToo);
    // As the Stop button: not running, the status line at once, inputs back.
    void StopSeries();
    void StartSeries();
    // How many reports the next frame's shot brings, from the main window's
    // quality and save-to settings and the body.
    int ReportsForNextFrame() const;
};
