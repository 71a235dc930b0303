// One shot, from the release or preview command to the event that ends it.
// Message boxes run a nested event loop in which camera events and timer
// ticks are handled: after each, the camera, the image list and the
// current image are read afresh, never kept from before.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "camera/CameraEvents.h"
#include "camera/Clock.h"
#include "image/ImagePreviewDlg.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/SettingsPanelChoices.h"
#include "mainwindow/ShotChecks.h"
#include "timelapse/TimeLapseDlg.h"
#include "sdk/CameraSdk.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/statusbr.h>
#include <wx/thread.h>

namespace {

void ShowStatus(VarlenWin& win, const wxString& text)
{
    if (win.m_statusBar)
        win.m_statusBar->SetStatusText(text, 0);
}

bool TvIsBulb(const VarlenWin& win)
{
    uint32_t tv = 0;
    return SelectedValue(win.m_tvChoice, tv) && IsBulbTv(tv);
}

// The checks both shot commands run, in order. False when the command ends
// here; nothing of the shot state has changed then. True means the shot
// holds one level of the camera's UI lock.
bool PassesShotChecks(VarlenWin& win)
{
    if (win.m_shotInProgress)
    {
        // A second command ends a bulb exposure opened from the computer.
        if (win.m_cameraObject && win.m_cameraObject->m_bulbRunning)
            win.m_cameraObject->EndBulbExposure();
        return false;
    }
    // A camera object under construction is not connected yet, and its
    // selection dialog or message box may be what let this command in.
    if (win.m_connecting)
        return false;
    if (!win.m_cameraObject)
    {
        if (win.ReportError(ReconnectQuestion(), kStyleYesNoError) == wxYES)
        {
            // The timer may have reconnected while the question was up.
            if (!win.m_cameraObject)
                win.Connect();
            if (!win.m_cameraObject)
                win.ReportError(UnableToConnectMessage(), kStyleOkError);
        }
        return false;
    }
    CCamera& camera = *win.m_cameraObject;
    if (camera.IsDownloading())
        return false;

    const ShotRefusal refusal = CheckShot(ConditionsFor(camera, TvIsBulb(win)));
    if (refusal != ShotRefusal::None)
    {
        win.ReportError(RefusalMessage(refusal), kStyleOk);
        return false;
    }
    if (!camera.Lock())
    {
        win.ReportError(UnableToLockMessage(), kStyleOk);
        return false;
    }
    return true;
}

// While a bulb exposure runs from the computer the window and the two shot
// buttons stay usable: a second command ends the exposure.
void DisableForShot(VarlenWin& win)
{
    const FocusKeeper::Batch focusOnce(win.m_focusKeeper);
    const CCamera* camera = win.m_cameraObject;
    const bool bulbExposure = camera && camera->LiveViewModels() && camera->m_bulbMode;
    if (!bulbExposure)
    {
        win.m_focusKeeper.Enable(&win, false);
        win.m_focusKeeper.Enable(win.FindWindow(ID_RELEASE_BUTTON), false);
        win.m_focusKeeper.Enable(win.FindWindow(ID_PREVIEW_BUTTON), false);
    }
    win.m_focusKeeper.Enable(win.FindWindow(ID_AUTO_BRACKET_CHECKBOX), false);
    win.m_focusKeeper.Enable(win.m_autoBracketSettingsButton, false);
    wxChoice* const settings[] = {
        win.m_exposureModeChoice, win.m_tvChoice,          win.m_avChoice,           win.m_exposureCompChoice,
        win.m_flashExpCompChoice, win.m_sizeQualityChoice, win.m_meteringModeChoice, win.m_whiteBalanceChoice,
        win.m_driveModeChoice,    win.m_isoChoice,         win.m_pictureStyleChoice,
    };
    for (wxChoice* choice : settings)
        win.m_focusKeeper.Enable(choice, false);
}

// Selects the item and lets the choice's handler write it to the camera.
// A plan made on longer lists than the camera now offers selects nothing.
void SelectAndApply(VarlenWin& win, wxChoice* choice, int index, void (VarlenWin::*handler)(wxCommandEvent&))
{
    if (!choice || !IsItemIndex(index, choice->GetCount()))
        return;
    choice->SetSelection(index);
    wxCommandEvent blank;
    (win.*handler)(blank);
}

void ApplyAutoBracketRow(VarlenWin& win, int row)
{
    if (row < 0 || row >= VarlenWin::kAutoBracketRows)
        return;
    const AutoBracketStep& step = win.m_autoBracketSteps[row];
    SelectAndApply(win, win.m_tvChoice, step.tvIndex, &VarlenWin::OnTvChoiceSelected);
    SelectAndApply(win, win.m_avChoice, step.avIndex, &VarlenWin::OnAvChoiceSelected);
    SelectAndApply(win, win.m_exposureCompChoice, step.compIndex, &VarlenWin::OnExposureCompChoiceSelected);
}

// Asks for a small JPEG for the preview, three tries a second apart. False
// when the camera refused every try or went away meanwhile.
bool SelectSmallJpeg(VarlenWin& win, const PreviewJpegRequest& request)
{
    if (request.largeFineFirst)
        win.m_cameraObject->SetImageFormatAttribute(3, 0);  // large fine; its answer does not matter
    for (int attempt = 1; attempt <= kSmallJpegTries; ++attempt)
    {
        if (!win.m_cameraObject)
            return false;
        if (win.m_cameraObject->SetImageFormatAttribute(request.quality, request.size))
            return true;
        if (attempt < kSmallJpegTries)
            Clock::SleepMilliseconds(kSmallJpegPauseMs);
    }
    return false;
}

}  // namespace

void VarlenWin::OnReleaseButtonClick(wxCommandEvent&)
{
    if (!PassesShotChecks(*this))
        return;

    m_previewShot = false;
    m_shotInProgress = true;
    DisableForShot(*this);

    if (m_autoBracket)
    {
        if (m_autoBracketShot < 0)
        {
            m_autoBracketShot = 1;
            CalculateAutoBracketValues();
        }
        ShowStatus(*this, wxString::Format(_("Auto-bracket shot %d: Taking picture..."), m_autoBracketShot));
        ApplyAutoBracketRow(*this, m_autoBracketShot);
    }
    else
    {
        ShowStatus(*this, _("Taking picture..."));
    }

    // The camera's thread names and stamps this shot's files from copies.
    PublishNamingSettings();
    m_releaseTime = Clock::Now();
    if (m_cameraObject)
        m_cameraObject->Release();
}

void VarlenWin::OnPreviewButtonClick(wxCommandEvent&)
{
    if (!PassesShotChecks(*this))
        return;

    m_savedSizeQualitySel = m_sizeQualityChoice ? m_sizeQualityChoice->GetSelection() : wxNOT_FOUND;

    const PreviewJpegRequest request = SmallJpegForPreview(*m_cameraObject, m_useSmallJpegForPreviews);
    if (request.wanted && !SelectSmallJpeg(*this, request))
    {
        // The lock goes back before the box, whose nested loop may see the
        // camera go.
        if (m_cameraObject)
            m_cameraObject->Unlock();
        ReportError(SmallJpegFailedMessage(), kStyleOk);
        return;
    }

    m_previewShot = true;
    m_shotInProgress = true;
    DisableForShot(*this);

    // The camera's thread names and stamps this shot's files from copies.
    PublishNamingSettings();
    m_releaseTime = Clock::Now();
    if (m_cameraObject)
        m_cameraObject->Preview();
}

void VarlenWin::OnCameraAutofocus()
{
    if (!m_evfDlg || !m_evfDlg->m_running || !m_cameraObject)
        return;
    m_resumeLiveView = true;
    m_cameraObject->EvfOn(false);
    wxCommandEvent blank;
    OnPreviewButtonClick(blank);
    // A refused preview ends no shot that would switch live view back on.
    if (!m_shotInProgress && m_resumeLiveView)
    {
        if (m_cameraObject)
            m_cameraObject->EvfOn(true);
        m_resumeLiveView = false;
    }
}

void VarlenWin::FinishedTakingPhoto()
{
    {
        // The controls come back in one run: the focus returns to the one
        // that had it before the shot, not to whichever is enabled first.
        const FocusKeeper::Batch focusOnce(m_focusKeeper);
        m_focusKeeper.Enable(this, true);
        m_focusKeeper.Enable(FindWindow(ID_RELEASE_BUTTON), true);
        m_focusKeeper.Enable(FindWindow(ID_PREVIEW_BUTTON), true);

        if (m_shotInProgress)
        {
            m_shotInProgress = false;
            if (m_cameraObject)
                m_cameraObject->Unlock();
        }
        // One more unlock, also with no shot in flight; its answer does not matter.
        if (m_cameraObject && m_cameraObject->m_camera)
            EdsSendStatusCommand(m_cameraObject->m_camera, kEdsCameraStatusCommand_UIUnLock, 0);

        UpdateSettings(0);
        EnableDisable();
    }

    if (m_previewShot)
    {
        // Nothing selected when the preview started (or a list that has
        // shrunk since) leaves nothing to put back.
        if (m_sizeQualityChoice && IsItemIndex(m_savedSizeQualitySel, m_sizeQualityChoice->GetCount()))
        {
            m_sizeQualityChoice->SetSelection(m_savedSizeQualitySel);
            wxCommandEvent blank;
            OnSizeQualityChoiceSelected(blank);
        }
        if (m_cameraObject)
            m_cameraObject->StoreOnCF(m_storeImage);
        m_previewShot = false;
    }
    if (m_resumeLiveView)
    {
        if (m_cameraObject)
            m_cameraObject->EvfOn(true);
        m_resumeLiveView = false;
    }
}

void VarlenWin::OnDisplayImageEvent(CDisplayImageEvent& event)
{
    delete[] m_jpegData;
    m_jpegData = event.m_bytes;
    m_jpegLength = event.m_length;
    event.m_bytes = nullptr;  // ours now
    m_exif = event.m_exif;

    // A picture its folder refused went to a fallback folder, or nowhere.
    const bool refused = !event.m_errorReason.empty();
    wxString caption;
    bool listed = false;
    if (m_previewShot)
    {
        caption = _("Preview");
        m_currentImage = -1;
    }
    else if (!event.m_error.empty() && m_exif.m_path.empty())
    {
        caption = event.m_error;
        m_currentImage = -1;
    }
    else if (m_exif.m_path.empty())
    {
        caption = _("Image saved on camera's memory card");
        m_currentImage = -1;
    }
    else
    {
        caption = refused ? event.m_error + " - " + _("saved instead as ") + m_exif.m_path : m_exif.m_path;
        m_images.Add(new CEosImage(m_exif.m_path, m_exif));
        m_currentImage = int(m_images.GetCount()) - 1;
        listed = true;
    }
    if (!m_previewShot && m_unsavedPictureNotice.BoxFor(refused))
    {
        // After this handler: the box's nested loop must not meet a
        // half-handled picture.
        const wxString message = UnsavedPictureMessage(event.m_refusedPath, event.m_errorReason, m_exif.m_path);
        CallAfter([this, message] { ReportError(message, kStyleOkError); });
    }
    ShowStatus(*this, caption + " - " + m_exif.GetExposureSummary());
    m_rotation = m_exif.m_rotation;

    // Photobooth: count the sequence down, hold or show the picture on the
    // full-screen window, compose the page after the last shot.
    PhotoboothImageStep(listed, m_exif.m_path);

    FinishedTakingPhoto();
    // Before the next bracket shot, which would otherwise look like the
    // frame's own.
    if (m_timeLapseDlg)
        m_timeLapseDlg->FinishedTakingPhoto();
    TakeNextAutoBracketShot(caption);
    SizePreview();
    if (m_imagePreviewDlg && m_imagePreviewDlg->IsShown() && m_jpegData)
        m_imagePreviewDlg->Update(m_jpegData, m_jpegLength, m_rotation);
}

void VarlenWin::OnJobStatusEvent(wxCommandEvent& event)
{
    // Only a shot kept on the card alone ends here; the others end with
    // their picture.
    if (event.GetInt() != 0 || m_storeImage != 2)
        return;
    FinishedTakingPhoto();
    // Its picture never arrives: a sequence would fire on for ever.
    m_photoboothShotsRemaining = -1;
    const wxString text = _("Image stored on memory card");
    ShowStatus(*this, text);
    TakeNextAutoBracketShot(text);
    if (m_timeLapseDlg)
        m_timeLapseDlg->FinishedTakingPhoto();
}

void VarlenWin::OnHWErrorEvent(wxCommandEvent& event)
{
    m_autoBracketShot = -1;
    m_photoboothShotsRemaining = -1;
    FinishedTakingPhoto();

    if (m_timeLapseDlg)
    {
        // The running time-lapse dialog handles the error with its own
        // messages.
        m_timeLapseDlg->OnHWErrorEvent(event);
    }
    else
    {
        const bool afFailureBody = m_cameraObject && ReportsAfFailureAsCode1(*m_cameraObject);
        const CaptureErrorReaction reaction = ReactionToCaptureError(uint32_t(event.GetInt()), afFailureBody);
        if (reaction.action == CaptureErrorAction::ShowStatus)
            ShowStatus(*this, reaction.text);
        else if (reaction.action == CaptureErrorAction::ShowMessage)
            ReportError(reaction.text, kStyleOkError);
        if (!reaction.errorStatusFollows)
            return;
    }
    ShowStatus(*this, ErrorTakingPictureText());
}
