/*
 * Builds the time-lapse window, keeps its inputs in step with the chosen modes and asks before it
 * closes on a running series. Both constructors go through Init, which nulls the control pointers;
 * Create then builds the controls and finds the main window, and OnInitDialog fills them in and
 * starts the one-second timer. OnInitDialog uses the controls unchecked, so Create has to come
 * first. The mode handlers copy a radio control into m_startNow or m_useEndTime and leave the
 * greying to EnableDisable, which reads those flags together with m_running.
 */
#include "timelapse/TimeLapseDlg.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "dialogs/LabelledSpin.h"
#include "mainwindow/VarlenWin.h"
#include "timelapse/TimeLapseRules.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

const int kChoiceWidth = 55;

// Items "00" to "<count - 1>": the selected index is the value.
wxChoice* NumberChoice(wxWindow* parent, int id, int count)
{
    wxArrayString items;
    for (int i = 0; i < count; ++i)
        items.Add(wxString::Format("%02d", i));
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(kChoiceWidth, -1), items);
    // A new wxChoice has no selection and would read back as -1; selecting the first item makes it
    // a valid 0.
    choice->SetSelection(0);
    return choice;
}

// "Time:" and the hour, minute and second choices in one row.
wxBoxSizer* TimeRow(wxWindow* parent, const wxString& label, wxChoice*& hour, int hourId, wxChoice*& minute,
                    int minuteId, wxChoice*& second, int secondId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (!label.empty())
        row->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The choices are handed back through the reference parameters, so a row fills the dialog's
    // members directly. The parent window owns them; the sizer only places them.
    hour = NumberChoice(parent, hourId, 24);
    minute = NumberChoice(parent, minuteId, 60);
    second = NumberChoice(parent, secondId, 60);
    row->Add(hour, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(minute, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(second, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

wxDatePickerCtrl* DatePicker(wxWindow* parent, int id)
{
    // The day of the program's clock, not of the computer's.
    const LocalDay today = LocalDayOf(Clock::Now());
    // wxDateTime counts months from 0 and LocalDay from 1: March is 3 there and 2 here.
    const wxDateTime day(wxDateTime::wxDateTime_t(today.day), wxDateTime::Month(today.month - 1), today.year);
    return new wxDatePickerCtrl(parent, id, day, wxDefaultPosition, wxDefaultSize, wxDP_DEFAULT | wxDP_SHOWCENTURY);
}

wxBoxSizer* DateRow(wxWindow* parent, wxDatePickerCtrl*& picker, int id)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_STATIC, _("Date:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    picker = DatePicker(parent, id);
    row->Add(picker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

// Selects the nearest item that exists: 60 among the 60 items of a seconds choice selects index
// 59. An empty choice is left alone, having no last index to clamp to.
void SelectClamped(wxChoice* choice, int index)
{
    if (choice && choice->GetCount() > 0)
        choice->SetSelection(std::min(std::max(index, 0), int(choice->GetCount()) - 1));
}

}  // namespace

// Creation by class name uses the default constructor, which leaves the window unbuilt until
// Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(CTimeLapseDlg, wxDialog);

// The timer entry matches only because OnInitDialog makes this dialog the owner of m_timer under
// the same id.
wxBEGIN_EVENT_TABLE(CTimeLapseDlg, wxDialog)
    EVT_INIT_DIALOG(CTimeLapseDlg::OnInitDialog)
    EVT_CLOSE(CTimeLapseDlg::OnCloseWindow)
    EVT_RADIOBOX(ID_START_MODE_RADIOBOX, CTimeLapseDlg::OnRadioboxSelected)
    EVT_RADIOBUTTON(ID_NUM_FRAMES_RADIOBUTTON, CTimeLapseDlg::OnNumFramesRadiobuttonSelected)
    EVT_RADIOBUTTON(ID_SET_END_TIME_RADIOBUTTON, CTimeLapseDlg::OnSetEndTimeRadiobuttonSelected)
    EVT_BUTTON(ID_CLOSE_BUTTON, CTimeLapseDlg::OnCloseButtonClick)
    EVT_BUTTON(ID_START_BUTTON, CTimeLapseDlg::OnStartButtonClick)
    EVT_TIMER(ID_TIME_LAPSE_TIMER, CTimeLapseDlg::OnTimer)
wxEND_EVENT_TABLE()

CTimeLapseDlg::CTimeLapseDlg()
{
    Init();
}

CTimeLapseDlg::CTimeLapseDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Init has to come before Create: run afterwards, it would null the control pointers and the
    // m_mainWindow that Create sets.
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Gives the members defined values before any window exists. The null m_startButton is how
// EnableDisable tells that the controls are not built yet.
void CTimeLapseDlg::Init()
{
    m_startModeRadioBox = nullptr;
    m_startDatePicker = nullptr;
    m_startHourChoice = nullptr;
    m_startMinuteChoice = nullptr;
    m_startSecondChoice = nullptr;
    m_numFramesRadio = nullptr;
    m_numFramesSpin = nullptr;
    m_endTimeRadio = nullptr;
    m_endDatePicker = nullptr;
    m_endHourChoice = nullptr;
    m_endMinuteChoice = nullptr;
    m_endSecondChoice = nullptr;
    m_bulbHourChoice = nullptr;
    m_bulbMinuteChoice = nullptr;
    m_bulbSecondChoice = nullptr;
    m_intervalSpin = nullptr;
    m_statusText = nullptr;
    m_startButton = nullptr;

    // The schedule's times are set by Start before anything reads them;
    // they start defined all the same.
    m_startTime = 0;
    m_endTime = 0;
    m_nextShotTime = 0;
    m_framesRemaining = 0;
    m_framesTaken = 0;
    m_takingPhoto = false;
    m_running = false;
    m_startNow = true;
    m_useEndTime = false;
    m_mainWindow = nullptr;
    // What OnInitDialog shows unless the main window has copied other values in: 10 frames, 30
    // seconds apart, with a bulb length of 1 second.
    m_numFrames = 10;
    m_interval = 30;
    m_bulbExpTime = 1;
    m_bulbHours = 0;
    m_bulbMinutes = 0;
    m_bulbSeconds = 1;
    m_reportsAwaited = 0;
    m_firing = false;
    m_cameraLeaving = false;
}

bool CTimeLapseDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    // Fits the dialog to its contents and makes that its smallest size. Centre has to follow,
    // since it works from the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Null when there is no parent or the parent is of another class; OnInitDialog then behaves as
    // if no camera were connected.
    m_mainWindow = dynamic_cast<VarlenWin*>(parent);
    return true;
}

void CTimeLapseDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The dialog owns this sizer, and the sizers nested in it are deleted with it.
    SetSizer(top);

    // One row of two equal cells, so the Start and End boxes keep the same size whichever holds
    // more.
    auto* boxes = new wxGridSizer(1, 2, 0, 0);
    top->Add(boxes, 0, wxEXPAND | wxALL, 5);

    auto* startBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Start")), wxVERTICAL);
    boxes->Add(startBox, 0, wxEXPAND | wxALL, 5);
    // The order matters: OnInitDialog and OnRadioboxSelected take index 0 as an immediate start.
    const wxString startModes[] = {_("Start immediately"), _("Set start date and time")};
    m_startModeRadioBox = new wxRadioBox(this, ID_START_MODE_RADIOBOX, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, 2, startModes, 1, wxRA_SPECIFY_COLS);
    m_startModeRadioBox->SetSelection(0);
    startBox->Add(m_startModeRadioBox, 0, wxEXPAND | wxALL, 5);
    startBox->Add(DateRow(this, m_startDatePicker, ID_START_DATE_PICKER), 0, wxALL, 5);
    startBox->Add(TimeRow(this, _("Time:"), m_startHourChoice, ID_START_HOUR_CHOICE, m_startMinuteChoice,
                          ID_START_MINUTE_CHOICE, m_startSecondChoice, ID_START_SECOND_CHOICE),
                  0, wxALL, 5);

    auto* endBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("End")), wxVERTICAL);
    boxes->Add(endBox, 0, wxEXPAND | wxALL, 5);
    auto* framesRow = new wxBoxSizer(wxHORIZONTAL);
    // The first button of the pair starts the group: on GTK only setting
    // the other one clears it.
    m_numFramesRadio = new wxRadioButton(this, ID_NUM_FRAMES_RADIOBUTTON, _("Number of frames:"),
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    framesRow->Add(m_numFramesRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The limit of 100000 is also the frame count LongestStatusLine measures with; if it is raised
    // here alone, the status panel may become too narrow.
    m_numFramesSpin = new wxSpinCtrl(this, ID_NUM_FRAMES_SPINCTRL, "1", wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 1, 100000, 1);
    framesRow->Add(m_numFramesSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    endBox->Add(framesRow, 0, wxALL, 5);
    // Without wxRB_GROUP this button joins the group that m_numFramesRadio opened, so it must be
    // created after that one, with no other group started in between.
    m_endTimeRadio = new wxRadioButton(this, ID_SET_END_TIME_RADIOBUTTON, _("Set end date and time"));
    endBox->Add(m_endTimeRadio, 0, wxALL, 5);
    endBox->Add(DateRow(this, m_endDatePicker, ID_END_DATE_PICKER), 0, wxALL, 5);
    endBox->Add(TimeRow(this, _("Time:"), m_endHourChoice, ID_END_HOUR_CHOICE, m_endMinuteChoice,
                        ID_END_MINUTE_CHOICE, m_endSecondChoice, ID_END_SECOND_CHOICE),
                0, wxALL, 5);

    // The row has the same ranges as a time of day, so the longest length that can be chosen is
    // 23:59:59, or 86399 seconds.
    top->Add(TimeRow(this, _("BULB exposure duration  (HHMSS):"), m_bulbHourChoice, ID_BULB_HOUR_CHOICE,
                     m_bulbMinuteChoice, ID_BULB_MINUTE_CHOICE, m_bulbSecondChoice, ID_BULB_SECOND_CHOICE),
             0, wxALL, 5);

    auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
    m_intervalSpin =
        LabelledSpin(this, intervalRow, _("Interval between frames (secs):"), ID_INTERVAL_SPINCTRL, 1, 10000, 1);
    top->Add(intervalRow, 0, wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Status:")), 0, wxALL, 5);

    auto* statusPanel =
        new wxPanel(this, ID_STATUS_PANEL, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    top->Add(statusPanel, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 5);
    m_statusText = new wxStaticText(statusPanel, wxID_STATIC, wxEmptyString, wxPoint(0, 0));
    // The line is not laid out by a sizer: the panel is made wide enough
    // for the longest one, which would otherwise be cut.
    const wxSize longest = m_statusText->GetTextExtent(LongestStatusLine());
    statusPanel->SetMinSize(wxSize(longest.x + 8, longest.y + 4));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_CLOSE_BUTTON, _("Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_startButton = new wxButton(this, ID_START_BUTTON, _("Start"));
    // Return presses this button, which means Stop while a series runs, because one button serves
    // both and only its label changes.
    m_startButton->SetDefault();
    buttons->Add(m_startButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Escape is the Close button, with its question while a series runs.
    SetEscapeId(ID_CLOSE_BUTTON);
}

bool CTimeLapseDlg::ShowToolTips()
{
    return true;
}

wxBitmap CTimeLapseDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CTimeLapseDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Works out the enabled state afresh from m_running, m_startNow and m_useEndTime, so a caller
// changes the flag first and then calls this. The bulb choices are left out: they depend on the
// camera body and are set in OnInitDialog.
void CTimeLapseDlg::EnableDisable()
{
    if (!m_startButton)
        return;
    // A running series disables the input that may have the focus (the
    // one whose Return pressed Start): the dialog keeps hearing its keys.
    KeepFocusThrough(*this, [this] {
        const bool idle = !m_running;
        m_startModeRadioBox->Enable(idle);
        m_numFramesRadio->Enable(idle);
        m_endTimeRadio->Enable(idle);
        m_intervalSpin->Enable(idle);

        const bool startInputs = idle && !m_startNow;
        m_startDatePicker->Enable(startInputs);
        m_startHourChoice->Enable(startInputs);
        m_startMinuteChoice->Enable(startInputs);
        m_startSecondChoice->Enable(startInputs);

        // While idle, either the end date and time or the frame count is open, never both; during
        // a series both are closed.
        const bool endInputs = idle && m_useEndTime;
        m_endDatePicker->Enable(endInputs);
        m_endHourChoice->Enable(endInputs);
        m_endMinuteChoice->Enable(endInputs);
        m_endSecondChoice->Enable(endInputs);
        m_numFramesSpin->Enable(idle && !m_useEndTime);
    });
    m_startButton->SetLabel(m_running ? _("Stop") : _("Start"));
}

void CTimeLapseDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The dialog opens idle, with an immediate start and a frame count, whatever was chosen last
    // time. Only the frame count, the interval and the bulb length carry over.
    m_running = false;
    m_startNow = true;
    m_useEndTime = false;
    m_takingPhoto = false;
    m_reportsAwaited = 0;

    const CCamera* camera = m_mainWindow ? m_mainWindow->m_cameraObject : nullptr;
    // The bulb length is open only with a camera of the live-view set. With no main window or no
    // camera the choices are greyed and the title stays as it was.
    const bool bulbBody = camera && camera->LiveViewModels();
    m_bulbHourChoice->Enable(bulbBody);
    m_bulbMinuteChoice->Enable(bulbBody);
    m_bulbSecondChoice->Enable(bulbBody);
    if (bulbBody)
        SetTitle(_("Time lapse/bulb shooting"));

    // A stored length beyond the choices would select no hour.
    m_bulbExpTime = ClampBulbSeconds(m_bulbExpTime);
    // The three parts serve as item indexes unchanged, since the choices count up from 00.
    const BulbLength bulb = SplitBulbSeconds(m_bulbExpTime);
    m_bulbHours = bulb.hours;
    m_bulbMinutes = bulb.minutes;
    m_bulbSeconds = bulb.seconds;
    m_bulbHourChoice->SetSelection(m_bulbHours);
    m_bulbMinuteChoice->SetSelection(m_bulbMinutes);
    m_bulbSecondChoice->SetSelection(m_bulbSeconds);

    // Both rows start at the present time of the program's clock, the same clock that gave the
    // date pickers their day. An end left untouched is therefore not later than now, which
    // CheckStart refuses.
    const time_t now = Clock::Now();
    struct tm local = {};
    localtime_r(&now, &local);
    for (wxChoice* hour : {m_startHourChoice, m_endHourChoice})
        SelectClamped(hour, local.tm_hour);
    for (wxChoice* minute : {m_startMinuteChoice, m_endMinuteChoice})
        SelectClamped(minute, local.tm_min);
    // A leap second reads 60: the last item.
    for (wxChoice* second : {m_startSecondChoice, m_endSecondChoice})
        SelectClamped(second, local.tm_sec);

    m_startModeRadioBox->SetSelection(m_startNow ? 0 : 1);
    // Setting a radio button false does nothing on GTK: set the true one.
    if (m_useEndTime)
        m_endTimeRadio->SetValue(true);
    else
        m_numFramesRadio->SetValue(true);

    m_numFramesSpin->SetValue(m_numFrames);
    m_intervalSpin->SetValue(m_interval);

    m_timer.SetOwner(this, ID_TIME_LAPSE_TIMER);
    // The tick runs from the opening of the dialog, not from the start of a series; DecideTick has
    // a status text for the idle state too.
    m_timer.Start(1000, wxTIMER_CONTINUOUS);

    m_framesTaken = 0;
    // Comes last because it reads the mode flags and m_running, which must be settled by then.
    EnableDisable();
}

void CTimeLapseDlg::OnRadioboxSelected(wxCommandEvent&)
{
    m_startNow = m_startModeRadioBox->GetSelection() == 0;
    EnableDisable();
}

void CTimeLapseDlg::OnNumFramesRadiobuttonSelected(wxCommandEvent&)
{
    // Read from the button, so the flag follows what the screen shows. The handler below reads the
    // opposite button and so needs no negation.
    m_useEndTime = !m_numFramesRadio->GetValue();
    EnableDisable();
}

void CTimeLapseDlg::OnSetEndTimeRadiobuttonSelected(wxCommandEvent&)
{
    m_useEndTime = m_endTimeRadio->GetValue();
    EnableDisable();
}

// An idle dialog closes without a question. During a series the message box runs its own event
// loop, so ticks can go on behind it while the user decides; any answer but Yes keeps the dialog
// open.
bool CTimeLapseDlg::CloseConfirmed()
{
    return !m_running || wxMessageBox(_("Do you wish to cancel the current time lapse sequence?"), "Varlen for Mac",
                                      wxYES_NO | wxICON_QUESTION) == wxYES;
}

void CTimeLapseDlg::OnCloseButtonClick(wxCommandEvent&)
{
    // The series is not stopped apart: deleting the dialog stops its timer,
    // and the main window still ends a frame already fired.
    if (CloseConfirmed() && IsModal())
        EndModal(wxID_CANCEL);
}

void CTimeLapseDlg::OnCloseWindow(wxCloseEvent& event)
{
    if (!CloseConfirmed())
    {
        // Veto tells whoever called Close that the window stays. It asserts on an event that does
        // not allow it, hence the test.
        if (event.CanVeto())
            event.Veto();
        return;
    }
    // EndModal is valid only while ShowModal runs. It ends the loop without destroying the dialog,
    // so the settings can still be read from its members afterwards.
    if (IsModal())
        EndModal(wxID_CANCEL);
}
