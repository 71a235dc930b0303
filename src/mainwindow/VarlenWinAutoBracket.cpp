// Auto-bracketing: planning a series, advancing it, its settings dialog.
// The plan itself is worked out in AutoBracketPlan; here the window's
// choices feed it and its rows go back to the camera through the choices'
// own handlers, so a value the camera refuses snaps back to the camera's.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "mainwindow/AutoBracketPlan.h"
#include "mainwindow/SettingsPanelChoices.h"
#include "sdk/CameraSdk.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

namespace {

constexpr uint32_t kManualExposure = 3;
// Time the second file of a RAW+JPEG shot is given to start arriving.
constexpr int kNextFileWaitMs = 1000;

wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

BracketChoice ChoiceState(const wxChoice* choice)
{
    BracketChoice state;
    if (choice)
    {
        state.count = int(choice->GetCount());
        state.selection = choice->GetSelection();
    }
    return state;
}

bool IsManualExposure(VarlenWin& win)
{
    uint32_t mode = 0;
    if (win.m_cameraObject && ReadSetting(*win.m_cameraObject, kEdsPropID_AEMode, mode) && mode == kManualExposure)
        return true;
    return SelectedValue(win.m_exposureModeChoice, mode) && mode == kManualExposure;
}

bool HasAutoItem(const wxChoice* choice)
{
    if (!choice)
        return false;
    const wxString autoLabel = Translated("Auto");
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (IsAutoTvLabel(choice->GetString(i), autoLabel))
            return true;
    return false;
}

// Selects the item and lets the choice's handler write it to the camera. A
// list that has become shorter than the plan's is left alone.
void SelectAndApply(VarlenWin& win, wxChoice* choice, int index, void (VarlenWin::*handler)(wxCommandEvent&))
{
    if (!choice || index < 0 || index >= int(choice->GetCount()))
        return;
    choice->SetSelection(index);
    wxCommandEvent blank;
    (win.*handler)(blank);
}

wxString WithoutExtension(const wxString& path)
{
    const wxFileName name(path);
    return name.HasExt() ? wxFileName(name.GetPath(), name.GetName()).GetFullPath() : wxString();
}

void RememberFiringPicture(VarlenWin& win, const wxString& text)
{
    win.m_autoBracketFiringPicture = {WithoutExtension(text), win.m_exif.m_imageCounter};
}

void ForgetFiringPicture(VarlenWin& win)
{
    win.m_autoBracketFiringPicture = AutoBracketFiringPicture();
}

bool IsOtherHalfOfFiringPair(const VarlenWin& win, const wxString& text)
{
    const AutoBracketFiringPicture& last = win.m_autoBracketFiringPicture;
    if (last.imageCounter != 0 && win.m_exif.m_imageCounter == last.imageCounter)
        return true;
    return !last.pathWithoutExtension.empty() && WithoutExtension(text) == last.pathWithoutExtension;
}

void ShowStatus(VarlenWin& win, const wxString& text)
{
    if (win.m_statusBar)
        win.m_statusBar->SetStatusText(text, 0);
}

}  // namespace

void VarlenWin::CalculateAutoBracketValues()
{
    AutoBracketInputs inputs;
    inputs.numShots = m_autoBracketNumShots;
    inputs.intervalCode = m_autoBracketInterval;
    inputs.manualMode = IsManualExposure(*this);
    inputs.usingTv = m_autoBracketUsingTv;
    inputs.tvAvStepsPerStop = m_tvAvStepsPerStop;
    inputs.compStepsPerStop = m_compStepsPerStop;
    inputs.tv = ChoiceState(m_tvChoice);
    inputs.av = ChoiceState(m_avChoice);
    inputs.comp = ChoiceState(m_exposureCompChoice);
    inputs.tvHasAuto = HasAutoItem(m_tvChoice);
    inputs.tvFirstIsBulb = m_tvChoice && !m_tvChoice->IsEmpty() && IsBulbTvLabel(m_tvChoice->GetString(0));
    PlanAutoBracket(inputs, m_autoBracketSteps, kAutoBracketRows);
    ForgetFiringPicture(*this);
}

void VarlenWin::TakeNextAutoBracketShot(const wxString& text)
{
    if (m_autoBracketShot < 1)
        return;
    // A preview taken while a series waits for its next release is no shot
    // of the series.
    if (text == Translated("Preview"))
        return;

    const bool lastFile = IsLastFileOfShot(text, Translated("memory card"));
    if (!lastFile && IsOtherHalfOfFiringPair(*this, text))
        return;
    if (!lastFile)
    {
        // The JPEG of a RAW+JPEG pair may still be on its way; its arrival
        // advances the series instead.
        Clock::SleepMilliseconds(kNextFileWaitMs);
        if (m_cameraObject && m_cameraObject->GetProgress() != 100)
            return;
    }

    const int arrivedShot = m_autoBracketShot;
    const AutoBracketAdvance next =
        AdvanceAutoBracket(m_autoBracketShot, m_autoBracketNumShots, m_autoBracket, m_autoBracketSteps, kAutoBracketRows);
    m_autoBracketShot = next.shot;
    PublishNamingSettings();

    switch (next.outcome)
    {
    case BracketOutcome::Cancelled:
        ShowStatus(*this, Translated("Auto-bracket sequence cancelled"));
        break;
    case BracketOutcome::Completed:
        if (text.Contains(Translated("memory card")))
            ShowStatus(*this, Translated("Auto-bracket sequence completed, images saved to memory card"));
        break;
    case BracketOutcome::NextShot:
    {
        wxCommandEvent blank;
        OnReleaseButtonClick(blank);
        // A JPEG that came before its RAW: the release waits for the RAW's
        // download. The series stays at the shot that arrived, so the RAW
        // is named for it and its arrival fires the next shot.
        if (!m_shotInProgress && m_cameraObject && m_cameraObject->IsDownloading())
        {
            m_autoBracketShot = arrivedShot;
            PublishNamingSettings();
        }
        else if (m_shotInProgress && lastFile)
        {
            RememberFiringPicture(*this, text);
        }
        break;
    }
    case BracketOutcome::NoSeries:
    case BracketOutcome::RanOut:
        break;
    }

    if (next.restoreSettings)
    {
        ForgetFiringPicture(*this);
        const AutoBracketStep before = m_autoBracketSteps[0];
        SelectAndApply(*this, m_tvChoice, before.tvIndex, &VarlenWin::OnTvChoiceSelected);
        SelectAndApply(*this, m_avChoice, before.avIndex, &VarlenWin::OnAvChoiceSelected);
        SelectAndApply(*this, m_exposureCompChoice, before.compIndex, &VarlenWin::OnExposureCompChoiceSelected);
    }
}

// Nothing calls it: the command text is edited and kept, never run.
void VarlenWin::ExecuteAutoBracketCmd(int)
{
}

void VarlenWin::OnAutoBracketCheckboxClick(wxCommandEvent&)
{
    // A series under way is not stopped here: its next picture ends it.
    const wxCheckBox* checkbox = dynamic_cast<wxCheckBox*>(FindWindow(ID_AUTO_BRACKET_CHECKBOX));
    if (checkbox)
        m_autoBracket = checkbox->GetValue();
    m_focusKeeper.Enable(m_autoBracketSettingsButton, m_autoBracket);
    PublishNamingSettings();
}
