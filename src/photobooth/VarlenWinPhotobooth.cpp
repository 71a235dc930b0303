// The main window's photobooth: its stage of the 100 ms tick, the two
// launchers, the photobooth step of each arriving picture and the page
// composer's start and end. The decisions are PhotoboothSequence's; the
// page is PageComposer's, over a snapshot taken here on the GUI thread.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "camera/Clock.h"
#include "camera/StringMap.h"
#include "liveview/EvfDialog.h"
#include "photobooth/CaptionLayout.h"
#include "photobooth/CaptionMask.h"
#include "photobooth/FullScreenDlg.h"
#include "photobooth/PageCompositions.h"
#include "photobooth/PageComposer.h"
#include "photobooth/PhotoboothSequence.h"

#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/thread.h>

namespace {

// Title of the message boxes opened directly from this code: the refusals, the missing-images
// question and the live view warning.
const char* const kBoxCaption = "Varlen for Mac";

// Composes one page from its snapshot; deletes itself when done.
class PrintImagesThread : public wxThread
{
public:
    // Detached, so the object frees itself when Entry returns and nobody may wait on it or keep
    // its pointer once it runs. The job is moved in, and the shared pointer keeps the compositions
    // record alive for the thread's last call on it.
    PrintImagesThread(VarlenWin* window, PageJob job, std::shared_ptr<PageCompositions> compositions)
        : wxThread(wxTHREAD_DETACHED), m_mainWindow(window), m_job(std::move(job)),
          m_compositions(std::move(compositions))
    {
    }

protected:
    ExitCode Entry() override
    {
        // The composing itself is a method of the window, so its pointer has to stay valid until
        // that method has ended the composition.
        if (m_mainWindow)
            m_mainWindow->PrintPhotoBoothImagesThread(m_job, *m_compositions);
        return 0;
    }

private:
    VarlenWin* m_mainWindow;
    PageJob m_job;
    std::shared_ptr<PageCompositions> m_compositions;
};

wxString SizeQualityLabel(const VarlenWin& win)
{
    // An absent choice control and one with no selection both give the empty label.
    if (!win.m_sizeQualityChoice || win.m_sizeQualityChoice->GetSelection() == wxNOT_FOUND)
        return wxString();
    return win.m_sizeQualityChoice->GetStringSelection();
}

// Gathers what both launchers have to check. The values are read afresh at each click, the image
// folder from the disk itself, so a folder removed since the last sequence is noticed.
PhotoboothStartInputs StartInputs(const VarlenWin& win)
{
    PhotoboothStartInputs in;
    in.camera = win.m_cameraObject != nullptr;
    in.shotInProgress = win.m_shotInProgress;
    in.fullScreenUp = win.m_fullScreenDlg != nullptr;
    in.sizeQualityLabel = SizeQualityLabel(win);
    in.storeImage = win.m_storeImage;
    in.imageFolderExists = wxDirExists(win.m_photobooth.imageDir);
    return in;
}

void ShowRefusal(PhotoboothRefusal refusal, const wxString& imageDir)
{
    // A refusal whose message is empty shows no box; the launcher still stops.
    const wxString message = PhotoboothRefusalMessage(refusal, imageDir);
    if (!message.empty())
        wxMessageBox(message, kBoxCaption, wxOK | wxICON_ERROR, nullptr);
}

}  // namespace

// The object is made anew for each use over four members of the window. What has to last between
// ticks, clicks and arriving pictures is in those members, which is why a temporary is enough to
// cancel a sequence.
PhotoboothSequence VarlenWin::Photobooth()
{
    return PhotoboothSequence(m_photoboothShotsRemaining, m_photoboothNextShotTime, m_photoboothHoldTicks,
                              m_photoboothShots);
}

CFullScreenDlg* VarlenWin::PhotoboothWindow() const
{
    // Review windows never show the photobooth's screens.
    return m_fullScreenDlg && m_fullScreenDlg->PhotoboothMode() ? m_fullScreenDlg : nullptr;
}

// A sequence can also run from the main window with no photobooth window up; the screens are then
// skipped and only the status bar tells of the countdown.
void VarlenWin::ShowPhotoboothScreen(PhotoboothScreen screen, int shotNumber)
{
    if (CFullScreenDlg* window = PhotoboothWindow())
        window->PhotoboothImage(PhotoboothScreenPath(m_photobooth.imageDir, screen, shotNumber), true);
}

// Asks the sequence what this tick means and carries it out in a fixed order: a countdown is shown
// and ends the tick, otherwise the old text goes, a new screen comes up, and the shot is released
// last.
void VarlenWin::PhotoboothTick()
{
    // The release below can run a box whose loop keeps ticking: those ticks
    // must not fire (or refuse) again on top of it.
    if (m_photoboothReleasing)
        return;
    PhotoboothSequence sequence = Photobooth();
    PhotoboothTickInputs in;
    in.camera = m_cameraObject != nullptr;
    in.shotInProgress = m_shotInProgress;
    in.composing = m_composingPrint;
    in.numberOfImages = m_photobooth.numberOfImages;
    in.interval = m_photobooth.interval;
    const PhotoboothTickStep step = sequence.Tick(in);

    if (step.countdown)
    {
        if (m_statusBar)
            m_statusBar->SetStatusText(wxString::Format(_("Taking photobooth photo %d of %d in %d secs"),
                                                        step.shotNumber, in.numberOfImages, step.secondsToShot),
                                       0);
        ShowPhotoboothScreen(PhotoboothScreen::Countdown, step.shotNumber);
        if (CFullScreenDlg* window = PhotoboothWindow())
            window->PhotoboothText(
                CountdownText(m_photobooth.msg, step.shotNumber, in.numberOfImages, step.secondsToShot));
        return;
    }
    if (step.clearText)
    {
        if (CFullScreenDlg* window = PhotoboothWindow())
            window->PhotoboothText(wxString());
    }
    if (step.screen != PhotoboothScreen::None)
        ShowPhotoboothScreen(step.screen, step.shotNumber);
    if (!step.release)
        return;

    // The count is compared after the release to tell a refusal that opened a box from one that
    // passed without a word.
    const int boxesBefore = m_reportedBoxes;
    m_photoboothReleasing = true;
    wxCommandEvent blank;
    OnReleaseButtonClick(blank);
    m_photoboothReleasing = false;
    // A refusal that told the photographer why ends the sequence: repeating
    // it every tick would only stack the same box. Silent ones retry.
    if (!m_shotInProgress && m_reportedBoxes != boxesBefore)
        Photobooth().Cancel();
}

// Carries out the sequence's answer to an arriving picture. The full-screen flag is true for a
// review window as well as the booth, so photobooth mode is passed separately to tell the two
// apart.
void VarlenWin::PhotoboothImageStep(bool listed, const wxString& path)
{
    PhotoboothArrivalInputs in;
    in.listed = listed;
    in.path = path;
    in.fullScreen = m_fullScreenUp && m_fullScreenDlg;
    in.photoboothMode = m_fullScreenDlg && m_fullScreenDlg->PhotoboothMode();
    in.numberOfImages = m_photobooth.numberOfImages;
    in.interval = m_photobooth.interval;
    in.previewTime = m_photobooth.previewTime;
    const PhotoboothArrival step = Photobooth().ImageArrived(in);
    if (step.holdOnScreen && m_fullScreenDlg)
    {
        m_fullScreenDlg->PhotoboothImage(wxString(), false);
        m_fullScreenDlg->DisplayJpeg();
    }
    if (step.compose)
    {
        // The list has to be in the member before composing starts, because MakePageJob reads it
        // from there.
        m_photoboothShots = step.shots;
        PrintPhotoBoothImages();
    }
    // The picture's own status says why there is no page; the booth is
    // ready for the next sequence once any hold is over.
    if (step.readyAgain && m_photoboothHoldTicks < 2)
        ShowPhotoboothScreen(PhotoboothScreen::Ready);
    if (step.display && m_fullScreenDlg)
        m_fullScreenDlg->DisplayJpeg();
}

// Starts the sequence without firing: the countdown and the release both come from later calls of
// PhotoboothTick.
void VarlenWin::OnPhotoboothShotClick(wxCommandEvent&)
{
    PhotoboothSequence sequence = Photobooth();
    const PhotoboothRefusal refusal = sequence.CheckShotStart(StartInputs(*this));
    if (refusal != PhotoboothRefusal::None)
    {
        ShowRefusal(refusal, m_photobooth.imageDir);
        return;
    }
    sequence.Start(m_photobooth.numberOfImages, m_photobooth.interval);
}

// Checks first and builds last: a refusal or an answer other than Yes returns before the
// full-screen window exists, so there is nothing to undo on those paths.
void VarlenWin::OnFullscreenPhotoboothModeClick(wxCommandEvent&)
{
    const wxString dir = m_photobooth.imageDir;
    const PhotoboothRefusal refusal = Photobooth().CheckFullScreenStart(StartInputs(*this));
    if (refusal != PhotoboothRefusal::None)
    {
        ShowRefusal(refusal, dir);
        return;
    }
    // Missing screen images are no refusal. The names are put in a question, and Yes opens the
    // booth without them.
    const wxString missing = MissingScreenImages(dir, m_photobooth.numberOfImages,
                                                 [](const wxString& path) { return wxFileExists(path); });
    if (!missing.empty() && wxMessageBox(MissingScreenImagesQuestion(dir, missing), kBoxCaption,
                                         wxYES_NO | wxICON_ERROR, nullptr) != wxYES)
        return;

    CFullScreenDlg* window = MakeFullScreenWindow();
    // Set before the modal loop starts, since PhotoboothWindow returns this window only in
    // photobooth mode and the ticks would otherwise find no booth to draw on.
    window->m_photoboothMode = true;
    window->PhotoboothImage(PhotoboothScreenPath(dir, PhotoboothScreen::Ready), true);
    window->m_mirrorLiveView = m_photobooth.mirrorLiveView;
    window->m_evfMaxHeight = m_photobooth.evfMaxHeight;

    if (m_photobooth.enableLiveView && m_cameraObject)
    {
        if (m_cameraObject->LiveViewModels())
        {
            // A live view dialog that is running is closed first, so that two windows do not run
            // live view at once.
            if (m_evfDlg && m_evfDlg->m_running)
                m_evfDlg->Close(false);
            window->EvfOn();
        }
        else
        {
            // Only a warning: the booth still opens, without live view.
            wxMessageBox(_("WARNING: this camera model doesn't support live view."), kBoxCaption,
                         wxOK | wxICON_ERROR, nullptr);
        }
    }

    // Stays here until the window is closed and then deletes it, so the pointer must not be used
    // after this call.
    RunFullScreenWindow(window);
}

// Copies the settings and shots into a job the composer thread can read by itself, while the
// photographer changes settings or starts another sequence.
PageJob VarlenWin::MakePageJob()
{
    const PhotoboothSettings& p = m_photobooth;
    PageJob job;
    job.rows = p.numberOfRows;
    job.cols = p.numberOfColumns;
    job.borderInMM = p.borderInMM;
    job.rotateToFitPaper = p.rotateToFitPaper;
    job.cropToFit = p.cropToFit;
    job.repeatToFillEmptyCols = p.repeatToFillEmptyCols;
    job.bw = p.bw;
    // Zero stands for sharpening switched off, so the job needs no separate flag.
    job.sharpeningAmount = p.enableSharpening ? p.sharpeningAmount : 0;
    job.saveJpegCopyOfPrints = p.saveJpegCopyOfPrints;
    job.numberOfImages = p.numberOfImages;
    job.shots = m_photoboothShots;
    job.imageDir = p.imageDir;
    job.page = DefaultPageSize();
    return job;
}

// Draws the caption here so that the job carries only a finished mask, its origin and its colour.
// The job is left as it was when captions or the first caption are off, the text is empty or there
// are no shots.
void VarlenWin::AddPageCaption(PageJob& job, const wxString& fileName)
{
    const PhotoboothSettings& p = m_photobooth;
    if (!p.addCaptions || !p.caption1.enable || p.caption1.text.empty() || job.shots.empty())
        return;
    MyStringMap tags;
    if (m_cameraObject)
    {
        // The first shot's own record, when it is still listed.
        Exif first;
        // If the shot is no longer listed, this record with nothing but its path goes to GetTags.
        first.m_path = job.shots.front();
        // Walks from the end, so the latest entry wins if a path is listed twice. Testing before
        // the decrement suits the unsigned index: a count of 3 visits 2, 1, 0, and an empty list
        // visits nothing.
        for (size_t i = m_images.GetCount(); i-- > 0;)
        {
            if (m_images[i].m_path == job.shots.front())
            {
                first = m_images[i];
                break;
            }
        }
        m_cameraObject->GetTags(first, tags);
    }
    // Set after the camera's tags so that the page's own name stands here, and set even without a
    // camera.
    tags["{filename}"] = fileName;
    wxString text = p.caption1.text;
    DoSubstitutions(tags, text);
    const wxPoint origin = CaptionOrigin(p.caption1.leftOffset, p.caption1.topOffset, job.page.width,
                                         job.page.height, job.page.widthMm, job.page.heightMm);
    const CaptionMask mask =
        DrawCaptionMask(CaptionLines(text), p.caption1.font, kPageDotsPerInch, origin, p.caption1.center);
    job.captionMask = mask.coverage;
    job.captionOrigin = mask.origin;
    job.captionColour = p.caption1.colour;
}

// Reserves a name, fills the job and hands it to a thread. Each Begin needs one End for the same
// path: from the thread if it runs, from the failure branch if it does not.
void VarlenWin::PrintPhotoBoothImages()
{
    PageJob job = MakePageJob();
    // Checked before a name is reserved, so this way out owes no End.
    if (!job.page.IsOk() || job.numberOfImages < 1 || job.shots.empty())
    {
        FinishPhotoboothPage(PageOutcome::NoPage);
        return;
    }
    if (!m_pageCompositions)
        m_pageCompositions = std::make_shared<PageCompositions>();
    const wxString stem = wxDateTime(Clock::Now()).Format("%Y%m%d_%H%M%S");
    // The stem counts whole seconds, so two pages may ask with the same one. The path that Begin
    // returns is the one to use from here on.
    job.path = m_pageCompositions->Begin(DownloadDirectory() + "prints/", stem);
    wxString fileName = job.path.AfterLast('/');
    AddPageCaption(job, fileName);

    // Set before the thread runs. Set afterwards, it could overwrite the false of a quick composer
    // and leave the sequence believing that a page is still being made.
    m_composingPrint = true;
    // The job is moved into the thread below, but the failure branch still needs its path.
    const wxString heldPath = job.path;
    auto* thread = new PrintImagesThread(this, std::move(job), m_pageCompositions);
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
    {
        // A detached thread frees itself only after it has run, so one that failed to start is
        // deleted here.
        delete thread;
        // No composer will end this one: give its name back and let the
        // screens go on.
        m_pageCompositions->End(heldPath, [this](bool last) {
            // With several pages in work, only the end of the last one clears the flag.
            if (last)
                m_composingPrint = false;
        });
        FinishPhotoboothPage(PageOutcome::NoPage);
    }
}

// Runs on the composer's thread and works from the job alone. Status text and screens belong to
// the GUI thread, so the outcome is posted there with CallAfter.
void VarlenWin::PrintPhotoBoothImagesThread(const PageJob& job, PageCompositions& compositions)
{
    PageOutcome outcome = PageOutcome::NoPage;
    {
        // Log messages of this thread would pop up later on the GUI thread.
        wxLogNull quiet;
        outcome = ComposeAndSave(job);
    }
    compositions.End(job.path, [this, outcome](bool last) {
        if (last)
            m_composingPrint = false;
        // Still under the compositions' lock: the window cannot go before.
        CallAfter([this, outcome] { FinishPhotoboothPage(outcome); });
    });
}

void VarlenWin::FinishPhotoboothPage(PageOutcome outcome)
{
    const wxString status = PageOutcomeStatus(outcome);
    // An outcome without a text leaves the status bar as it is.
    if (!status.empty() && m_statusBar)
        m_statusBar->SetStatusText(status, 0);
    // A hold of 2 ticks or more still has a picture on screen, which the Ready screen must not
    // cover; at 1 or 0 the hold counts as over.
    if (m_photoboothHoldTicks < 2)
        ShowPhotoboothScreen(PhotoboothScreen::Ready);
}

void VarlenWin::WaitForPageCompositions()
{
    // The record is made with the first page, so without one there is nothing to wait for.
    if (m_pageCompositions)
        m_pageCompositions->WaitForAll();
}
