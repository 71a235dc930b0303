/*
 * Takes a series of shots and moves the lens by one chosen step between them. The start button
 * begins the count and fires the first shot; from then on the live-view window sets the pace by
 * calling DrawEvf after each frame, and the series object answers whether that frame is due a
 * shot, ends the series or changes nothing. Lens moves and releases go through the live-view
 * window's own handlers, so m_evfDialog has to be set before the dialog can do anything. Shot
 * count and step are copied into the controls by Create and back into the members by the close
 * button.
 */
#include "liveview/FocusStackingDialog.h"

#include "liveview/EvfDialog.h"
#include "liveview/LensDriveButtons.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

// The position in this table is the choice's selection and the value of m_steps, so reordering it
// changes what a stored step means. Labels stay untranslated here and are translated when the
// choice is filled.
const FocusStep kFocusSteps[6] = {
    {"large step further away", &CEvfDialog::OnEvfFar3ButtonClick},
    {"medium step further away", &CEvfDialog::OnEvfFar2ButtonClick},
    {"small step further away", &CEvfDialog::OnEvfFar1ButtonClick},
    {"small step closer", &CEvfDialog::OnEvfNear1ButtonClick},
    {"medium step closer", &CEvfDialog::OnEvfNear2ButtonClick},
    {"large step closer", &CEvfDialog::OnEvfNear3ButtonClick},
};

wxIMPLEMENT_DYNAMIC_CLASS(FocusStackingDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(FocusStackingDialog, wxDialog)
    EVT_BUTTON(ID_EVF_NEAR3_BUTTON, FocusStackingDialog::OnEvfNear3ButtonClick)
    EVT_BUTTON(ID_EVF_NEAR2_BUTTON, FocusStackingDialog::OnEvfNear2ButtonClick)
    EVT_BUTTON(ID_EVF_NEAR1_BUTTON, FocusStackingDialog::OnEvfNear1ButtonClick)
    EVT_BUTTON(ID_EVF_FAR1_BUTTON, FocusStackingDialog::OnEvfFar1ButtonClick)
    EVT_BUTTON(ID_EVF_FAR2_BUTTON, FocusStackingDialog::OnEvfFar2ButtonClick)
    EVT_BUTTON(ID_EVF_FAR3_BUTTON, FocusStackingDialog::OnEvfFar3ButtonClick)
    EVT_BUTTON(ID_FOCUS_STACKING_START_BUTTON, FocusStackingDialog::OnStartButtonClick)
    EVT_BUTTON(ID_FOCUS_STACKING_CLOSE_BUTTON, FocusStackingDialog::OnCloseButtonClick)
wxEND_EVENT_TABLE()
// clang-format on

FocusStackingDialog::FocusStackingDialog()
{
    Init();
}

// Creates the window at once with the defaults of Init. SetNumShots and SetSteps called afterwards
// change only the members, not the controls; to preset them, use the default constructor, the
// setters and then Create.
FocusStackingDialog::FocusStackingDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void FocusStackingDialog::Init()
{
    m_shotsSpin = nullptr;
    m_stepChoice = nullptr;
    m_statusText = nullptr;
    m_startButton = nullptr;
    // The opener hands these in before Create.
    m_numShots = 10;
    // An index into kFocusSteps: 3 is the small step closer.
    m_steps = 3;
    m_evfDialog = nullptr;
    m_series.Stop();
}

bool FocusStackingDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // Stops command events at this dialog instead of letting them climb to its parent. It is set
    // before the window is created.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    // Needs the controls, so it follows CreateControls. The values here replace the ones the
    // controls were built with: the spin shows m_numShots, 10 by default, and not 15.
    m_stepChoice->SetSelection(m_steps);
    m_shotsSpin->SetValue(m_numShots);
    return true;
}

void FocusStackingDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Adjust initial focus using the buttons below:")), 0,
             wxLEFT | wxRIGHT | wxTOP, 5);
    wxBoxSizer* lensRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(lensRow, 0, wxALIGN_LEFT);
    AddLensDriveButtons(this, lensRow);

    wxBoxSizer* shotsRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(shotsRow, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);
    shotsRow->Add(new wxStaticText(this, wxID_STATIC, _("Number of shots in the sequence:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // At least 2 shots, so that there is a lens step between them.
    m_shotsSpin = new wxSpinCtrl(this, ID_FOCUS_STACKING_SHOTS_SPIN, "15", wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 2, 1000, 15);
    shotsRow->Add(m_shotsSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

    wxBoxSizer* stepRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(stepRow, 0, wxALIGN_LEFT | wxBOTTOM, 5);
    stepRow->Add(new wxStaticText(this, wxID_STATIC, _("Focus adjustment:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    wxArrayString steps;
    // Filled in table order, which lets DrawEvf use the selection directly as the table index.
    for (const FocusStep& step : kFocusSteps)
        steps.Add(wxGetTranslation(step.label));
    m_stepChoice = new wxChoice(this, ID_FOCUS_STACKING_STEP_CHOICE, wxDefaultPosition, wxDefaultSize, steps);
    stepRow->Add(m_stepChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

    m_statusText = new wxStaticText(this, ID_FOCUS_STACKING_STATUS_TEXT, wxEmptyString);
    top->Add(m_statusText, 0, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_startButton = new wxButton(this, ID_FOCUS_STACKING_START_BUTTON, _("Start"));
    buttonRow->Add(m_startButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, ID_FOCUS_STACKING_CLOSE_BUTTON, _("Close")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

bool FocusStackingDialog::ShowToolTips()
{
    return true;
}

wxBitmap FocusStackingDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon FocusStackingDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Asked afresh at each use, as the camera can go while the dialog is open.
bool FocusStackingDialog::CameraConnected() const
{
    return m_evfDialog && m_evfDialog->Camera();
}

void FocusStackingDialog::ShowShotNumber()
{
    // The total comes from the spin and the number from the shots left: with 10 in the spin and 9
    // left, the text says shot 1 of 10.
    const int total = m_shotsSpin->GetValue();
    m_statusText->SetLabel(wxString::Format(_("Taking shot %d of %d"), m_series.ShotNumber(total), total));
}

// Needs m_evfDialog set. It may return late and with the series ended, so callers set the count,
// text and label before calling it and touch none of them afterwards.
void FocusStackingDialog::FireShot(wxCommandEvent& event)
{
    m_evfDialog->ReleaseWithFramesPaused(event);
    // A refused release may have waited in a message box, during which the
    // camera can have gone.
    if (m_series.Running() && !CameraConnected())
    {
        m_series.CameraLost();
        m_statusText->SetLabel(_("Camera not connected"));
        m_startButton->SetLabel(_("Start"));
    }
}

// Each lens button passes its event to the live-view handler of the same name, so both windows
// drive the lens through the same code. Without a live-view window the press does nothing.
#define FORWARD_LENS_BUTTON(handler)                            \
    void FocusStackingDialog::handler(wxCommandEvent& event)    \
    {                                                           \
        if (m_evfDialog)                                        \
            m_evfDialog->handler(event);                        \
    }
FORWARD_LENS_BUTTON(OnEvfNear3ButtonClick)
FORWARD_LENS_BUTTON(OnEvfNear2ButtonClick)
FORWARD_LENS_BUTTON(OnEvfNear1ButtonClick)
FORWARD_LENS_BUTTON(OnEvfFar1ButtonClick)
FORWARD_LENS_BUTTON(OnEvfFar2ButtonClick)
FORWARD_LENS_BUTTON(OnEvfFar3ButtonClick)
#undef FORWARD_LENS_BUTTON

void FocusStackingDialog::OnStartButtonClick(wxCommandEvent& event)
{
    if (!CameraConnected())
        return;
    // One button both starts and stops; whether a series is running decides which.
    if (!m_series.Running())
    {
        m_series.Start(m_shotsSpin->GetValue());
        ShowShotNumber();
        // Set before the shot: if the camera goes during the release, FireShot puts the label back
        // to Start, and setting Stop after it would undo that.
        m_startButton->SetLabel(_("Stop"));
        FireShot(event);
        return;
    }
    m_statusText->SetLabel(_("Sequence aborted by user"));
    m_startButton->SetLabel(_("Start"));
    // Sets the shots left to -1, so closing the dialog afterwards asks nothing.
    m_series.Stop();
}

void FocusStackingDialog::DrawEvf()
{
    switch (m_series.FrameDrawn(CameraConnected()))
    {
    case FocusStackingSeries::Step::CameraGone:
        m_statusText->SetLabel(_("Camera not connected"));
        m_startButton->SetLabel(_("Start"));
        break;
    case FocusStackingSeries::Step::NextShot:
    {
        ShowShotNumber();
        wxCommandEvent blank;
        const int step = m_stepChoice->GetSelection();
        // With nothing selected the index is -1: the lens stays where it is and the shot is still
        // fired. Otherwise the lens command goes out before the release, so the step comes between
        // two shots.
        if (step >= 0 && step < int(WXSIZEOF(kFocusSteps)))
            (m_evfDialog->*kFocusSteps[step].lensDrive)(blank);
        FireShot(blank);
        break;
    }
    case FocusStackingSeries::Step::Finished:
        m_statusText->SetLabel(_("Finished"));
        m_startButton->SetLabel(_("Start"));
        break;
    case FocusStackingSeries::Step::Nothing:
        break;
    }
}

void FocusStackingDialog::OnCloseButtonClick(wxCommandEvent&)
{
    // Asks only while shots are still to come. 0 left means the last one has been fired and -1
    // that no series runs. Any answer but Yes keeps the dialog open and the series going.
    if (m_series.ShotsRemaining() > 0 &&
        wxMessageBox(_("Do you wish to cancel the focus stacking sequence?"), "Varlen for Mac",
                     wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    // Copied back so the opener can read the choices through GetSteps and GetNumShots once the
    // dialog has ended.
    m_steps = m_stepChoice->GetSelection();
    m_numShots = m_shotsSpin->GetValue();
    // Ends the modal run; a dialog shown without one is hidden.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
