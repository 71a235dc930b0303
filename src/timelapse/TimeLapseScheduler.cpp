// The running half of the time-lapse dialog: Start and Stop, the one-second
// tick, the firing of each frame and the main window's reports on it. The
// main window's boxes and the dialog's own run nested event loops in which
// ticks and reports keep arriving: every decision reads the state afresh.
#include "timelapse/TimeLapseDlg.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "mainwindow/SettingsPanelChoices.h"
#include "mainwindow/VarlenWin.h"
#include "timelapse/TimeLapseRules.h"
#include "image/DialogKeys.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

const char* const kCaption = "Varlen for Mac";

void ShowError(const wxString& text)
{
    wxMessageBox(text, kCaption, wxOK | wxICON_ERROR);
}

int Selection(const wxChoice* choice)
{
    return choice ? std::max(choice->GetSelection(), 0) : 0;
}

}  // namespace

TimeLapseTickState CTimeLapseDlg::TickState() const
{
    TimeLapseTickState state;
    state.running = m_running;
    state.useEndTime = m_useEndTime;
    state.endTime = m_endTime;
    state.nextShotTime = m_nextShotTime;
    state.framesRemaining = m_framesRemaining;
    state.framesTaken = m_framesTaken;
    state.interval = m_interval;
    return state;
}

void CTimeLapseDlg::TakeTickState(const TimeLapseTickState& state)
{
    m_running = state.running;
    m_nextShotTime = state.nextShotTime;
    m_framesRemaining = state.framesRemaining;
    m_framesTaken = state.framesTaken;
}

bool CTimeLapseDlg::MainWindowBusy() const
{
    const VarlenWin* win = m_mainWindow;
    if (!win)
        return true;
    // Firing during the main window's own shot would end its bulb exposure
    // or meet a busy camera.
    if ((win->m_autoBracket && win->m_autoBracketShot >= 1) || win->m_shotInProgress || win->m_connecting)
        return true;
    if (m_cameraLeaving && win->m_cameraObject)
        return true;
    return win->m_cameraObject && win->m_cameraObject->IsDownloading();
}

bool CTimeLapseDlg::CameraInBulbMode() const
{
    const CCamera* camera = m_mainWindow ? m_mainWindow->m_cameraObject : nullptr;
    return camera && camera->m_bulbMode && camera->LiveViewModels();
}

int CTimeLapseDlg::ChosenBulbSeconds() const
{
    return JoinBulbLength(Selection(m_bulbHourChoice), Selection(m_bulbMinuteChoice), Selection(m_bulbSecondChoice));
}

time_t CTimeLapseDlg::ChosenTime(const wxDatePickerCtrl* date, const wxChoice* hour, const wxChoice* minute,
                                 const wxChoice* second) const
{
    // Built from the calendar day: the picker's own ticks are a midnight
    // that daylight saving moves and that stop at 2038.
    const wxDateTime day = date->GetValue();
    return LocalDateTime(day.GetYear(), int(day.GetMonth()) + 1, day.GetDay(), Selection(hour), Selection(minute),
                         Selection(second));
}

int CTimeLapseDlg::ReportsForNextFrame() const
{
    const VarlenWin* win = m_mainWindow;
    uint32_t quality = 0;
    const bool qualityKnown = SelectedValue(win->m_sizeQualityChoice, quality);
    const bool eachCardFile = win->m_cameraObject && ReportsEachCardFile(*win->m_cameraObject);
    return ReportsPerFrame(qualityKnown, IsRawPlusJpeg(quality), win->m_storeImage, eachCardFile);
}

void CTimeLapseDlg::OnStartButtonClick(wxCommandEvent&)
{
    if (m_running)
    {
        // A frame already fired still ends with its shot.
        StopSeries();
        return;
    }
    try
    {
        StartSeries();
    }
    catch (const wxString& text)
    {
        ShowError(text);
    }
    catch (...)
    {
        ShowError(_("Error starting time lapse sequence"));
    }
}

void CTimeLapseDlg::StartSeries()
{
    m_framesRemaining = 0;
    m_numFrames = m_numFramesSpin->GetValue();
    m_interval = m_intervalSpin->GetValue();
    const time_t now = Clock::Now();
    m_startTime = now;
    if (!m_startNow)
        m_startTime = std::max(now, ChosenTime(m_startDatePicker, m_startHourChoice, m_startMinuteChoice,
                                               m_startSecondChoice));
    m_nextShotTime = m_startTime;
    if (m_useEndTime)
        m_endTime = ChosenTime(m_endDatePicker, m_endHourChoice, m_endMinuteChoice, m_endSecondChoice);
    else
        m_framesRemaining = m_numFrames;

    const StartRefusal refusal =
        CheckStart(m_useEndTime, m_startTime, m_endTime, now, CameraInBulbMode(), ChosenBulbSeconds());
    if (refusal != StartRefusal::None)
    {
        m_framesRemaining = 0;
        ShowError(StartRefusalMessage(refusal));
        return;
    }

    m_running = true;
    m_framesTaken = 0;
    if (now >= m_startTime)
    {
        wxTimerEvent tick(m_timer);
        OnTimer(tick);
    }
    EnableDisable();
}

void CTimeLapseDlg::StopSeries()
{
    m_running = false;
    wxTimerEvent tick(m_timer);
    OnTimer(tick);
    EnableDisable();
}

void CTimeLapseDlg::OnTimer(wxTimerEvent&)
{
    const time_t now = Clock::Now();

    const bool bulbInputs = !m_running && CameraInBulbMode();
    KeepFocusThrough(*this, [&] {
        m_bulbHourChoice->Enable(bulbInputs);
        m_bulbMinuteChoice->Enable(bulbInputs);
        m_bulbSecondChoice->Enable(bulbInputs);
    });

    TimeLapseTickState state = TickState();
    const TimeLapseTickResult tick = DecideTick(state, now, m_takingPhoto || m_firing, MainWindowBusy());
    TakeTickState(state);
    // The line first: the release command's boxes may run further ticks,
    // which write their own.
    m_statusText->SetLabel(tick.status);
    if (tick.completed)
        EnableDisable();
    if (tick.fire)
        TakePhoto();
}

void CTimeLapseDlg::UncountFrame(bool dueTimeToo)
{
    --m_framesTaken;
    if (m_running && !m_useEndTime)
        ++m_framesRemaining;
    if (dueTimeToo)
        m_nextShotTime -= m_interval;
}

void CTimeLapseDlg::TakePhoto()
{
    if (m_takingPhoto || m_firing || !m_mainWindow)
        return;
    VarlenWin& win = *m_mainWindow;

    if (CameraInBulbMode())
    {
        const int length = ChosenBulbSeconds();
        if (length <= 0)
        {
            // Untimed, the exposure would stay open for good.
            UncountFrame(true);
            StopSeries();
            ShowError(StartRefusalMessage(StartRefusal::BulbLengthZero));
            return;
        }
        m_bulbExpTime = length;
        win.m_bulbDuration = length;
    }

    m_takingPhoto = true;
    m_reportsAwaited = ReportsForNextFrame();
    const bool hadCamera = win.m_cameraObject != nullptr;
    m_firing = true;
    wxCommandEvent blank;
    win.OnReleaseButtonClick(blank);
    m_firing = false;

    // A shot started, or a capture error or the camera's shutdown already
    // ended the frame.
    if (!m_takingPhoto || win.m_shotInProgress)
        return;
    // The release started no shot (and reported it to nobody).
    m_takingPhoto = false;
    m_reportsAwaited = 0;
    UncountFrame(true);
    // A camera connected by the release's own offer takes the frame at the
    // next tick; otherwise the refusal would come back every tick.
    const bool reconnected = !hadCamera && win.m_cameraObject;
    if (m_running && !reconnected)
        StopSeries();
}

void CTimeLapseDlg::FinishedTakingPhoto()
{
    // While the release command runs, its boxes' loops may bring the end of
    // some other shot: the frame's own has not started yet.
    if (!m_takingPhoto || m_firing)
        return;
    if (--m_reportsAwaited > 0)
        return;
    m_reportsAwaited = 0;
    m_takingPhoto = false;
}

void CTimeLapseDlg::OnHWErrorEvent(wxCommandEvent& event)
{
    // During the release command the frame's shot has not started: the
    // error is another's, and the release's own outcome decides the frame.
    const bool frameFailed = m_takingPhoto && !m_firing;
    if (frameFailed)
    {
        m_takingPhoto = false;
        m_reportsAwaited = 0;
    }

    const wxString message = CardErrorMessage(uint32_t(event.GetInt()));
    if (message.empty())
        return;
    // Stopped before the box: ticks run inside it and would fire every due
    // frame into the same card.
    if (m_running)
    {
        if (frameFailed)
            --m_framesTaken;
        StopSeries();
    }
    ShowError(message);
}

void CTimeLapseDlg::CameraLeaving()
{
    if (m_takingPhoto)
    {
        m_takingPhoto = false;
        m_reportsAwaited = 0;
        UncountFrame(false);
    }
    m_cameraLeaving = true;
}

void CTimeLapseDlg::CameraLeft()
{
    m_cameraLeaving = false;
}
