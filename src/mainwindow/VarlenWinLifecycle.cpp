// The main window's life: construction, start values, the two hidden
// windows, the help book, the connection to the camera and its loss, and
// shut-down.
#include "mainwindow/VarlenWin.h"

#include "camera/Camera.h"
#include "camera/CameraEvents.h"
#include "image/ImagePreviewDlg.h"
#include "liveview/EvfDialog.h"
#include "mainwindow/HelpBookCheck.h"
#include "photobooth/FullScreenDlg.h"
#include "sdk/CameraSdk.h"
#include "timelapse/TimeLapseDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>

#include <memory>

namespace {

const char* const kProductTitle = "Varlen for Mac";

// Help viewer style: toolbar, contents, index, search, bookmarks, open
// files, print.
const int kHelpViewerStyle = 0x7F;

// Camera shut-down reasons the camera layer reports.
const int kShutdownCardDoorOpened = 0x89;
const int kShutdownDialChanged = 0x8A;

// Menu items built with the menus and removed again: nothing in the program
// starts the photobooth, prints or edits images.
const int kRemovedMenuItems[] = {
    ID_PHOTOBOOTH_SETUP_MENU, ID_PHOTOBOOTH_SHOT, ID_FULLSCREEN_PHOTOBOOTH_MODE,
    ID_PRINT_SETUP_MENU,      ID_MENU_EDIT_IMAGE, ID_MENU_ARRANGE_WINDOWS,
};

// The preferences store: the per-user file over the system-wide one.
wxFileConfig* NewPreferencesConfig()
{
    return new wxFileConfig(kProductTitle, "", "", "", wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
}

}  // namespace

VarlenWin::VarlenWin()
    : m_helpController(kHelpViewerStyle)
{
    Init();
}

VarlenWin::VarlenWin(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
    : m_helpController(kHelpViewerStyle)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void VarlenWin::Init()
{
    m_autoBracketSettingsButton = nullptr;
    m_shutterReleaseText = nullptr;
    m_releaseGauge = nullptr;
    m_aeLockText = nullptr;
    m_mirrorLockupText = nullptr;
    m_tvChoice = nullptr;
    m_avChoice = nullptr;
    m_modeText = nullptr;
    m_exposureModeChoice = nullptr;
    m_modeNameText = nullptr;
    m_isoChoice = nullptr;
    m_exposureCompChoice = nullptr;
    m_flashExpCompChoice = nullptr;
    m_sizeQualityChoice = nullptr;
    m_whiteBalanceChoice = nullptr;
    m_colorTempChoice = nullptr;
    m_meteringModeChoice = nullptr;
    m_driveModeChoice = nullptr;
    m_afModeChoice = nullptr;
    m_pictureStyleChoice = nullptr;
    m_commentTextCtrl = nullptr;
    m_prevImageButton = nullptr;
    m_nextImageButton = nullptr;
    m_histogramView = nullptr;
    m_shutterReleaseButton = nullptr;
    m_imageView = nullptr;
    m_statusBar = nullptr;

    m_savedWindowRect = wxRect(-1, -1, -1, -1);
    m_connecting = false;
    m_cameraObject = nullptr;
    m_evfDlg = nullptr;
    m_imagePreviewDlg = nullptr;
    m_jpegData = nullptr;
    m_jpegLength = 0;
    m_viewBitmap = nullptr;
    m_highlightBitmap = nullptr;
    m_fullScreenDlg = nullptr;
    m_timeLapseDlg = nullptr;
    m_previewShot = false;
    m_shotInProgress = false;
    m_storeImage = 1;
    m_messageParent = this;

    // Settings: the defaults a missing preference key leaves.
    m_autoSyncCameraClock = false;
    m_displayFocusPoints = false;
    m_displayGrid = false;
    m_gridColour = wxColour(0, 255, 0);
    m_gridHorizontalDivisions = 9;
    m_gridVerticalDivisions = 9;
    m_gridDisplayCrop = false;
    m_gridCropWidth = 10;
    m_gridCropHeight = 8;
    m_timeLapseNumFrames = 10;
    m_timeLapseInterval = 30;
    m_timeLapseBulbExpTime = 1;
    m_highlightBlink = false;
    m_highlightBlinkMethod = 0;
    m_highlightBlinkThreshold = 250;
    m_fullscreenCaption = wxString();
    m_prefixWithComment = false;
    m_appendLetterDuringAEB = false;
    m_dateFolderYear = true;
    m_dateFolderMonth = true;
    m_dateFolderDay = true;
    m_flattenDate = true;
    m_histogramIntensity = true;
    m_histogramRed = false;
    m_histogramGreen = false;
    m_histogramBlue = false;
    m_orientationSetting = 0;
    m_autoReconnect = false;
    m_sharpen = false;
    m_sharpenAmount = 75;
    m_autoBracket = false;
    m_autoBracketNumShots = 3;
    m_autoBracketInterval = 3;
    m_autoBracketUsingTv = true;
    m_autoBracketCmdEnable = false;
    m_remoteManualFocus = false;
    m_filenamePrefix = wxString();
    m_downloadDirectory = wxGetHomeDir() + _("/Varlen");
    m_useSmallJpegForPreviews = false;

    // Its fonts take the toolkit's default from the preferences below.
    m_photobooth = PhotoboothSettings();

    // State no key covers.
    m_creativeZone = false;
    m_tvAvStepsPerStop = 3;
    m_compStepsPerStop = 3;
    m_autoBracketCmd = wxString();
    m_autoBracketShot = -1;
    for (AutoBracketStep& step : m_autoBracketSteps)
        step = AutoBracketStep();
    m_savedSizeQualitySel = -1;
    m_resumeLiveView = false;
    m_composingPrint = false;
    m_photoboothShotsRemaining = -1;
    m_photoboothNextShotTime = 0;
    m_photoboothHoldTicks = 0;
    m_shutterState = 0;
    m_rotation = 0;
    m_blackAndWhite = false;
    m_fullScreenUp = false;
    {
        std::lock_guard<std::mutex> lock(m_commentMutex);
        m_comment = wxString();
    }

    {
        // A damaged line is skipped, not shown in the library's error box.
        wxLogNull quiet;
        std::unique_ptr<wxFileConfig> config(NewPreferencesConfig());
        LoadPreferences(*config);
    }

    m_bulbDuration = 0;
    m_releaseTime = 0;
    m_popupMenu = nullptr;
    m_currentImage = -1;

    EdsInitializeSDK();

    // The live-view and preview windows are made by Create, once the frame
    // exists: a dialog whose parent frame is not yet created upsets GTK.

    PublishNamingSettings();

    m_timer.SetOwner(this, ID_TIMER);
    m_timer.Start(100, wxTIMER_CONTINUOUS);
}

void VarlenWin::CreateHiddenWindows()
{
    m_evfDlg = new CEvfDialog;
    // The stored rectangle is given once the window knows its own minimum.
    m_evfDlg->Create(this, wxID_ANY, _("Live View"), wxDefaultPosition, wxDefaultSize, SYMBOL_CEVFDIALOG_STYLE);
    m_evfDlg->RestoreWindowRect();
    m_evfDlg->m_mainWindow = this;

    m_imagePreviewDlg = new CImagePreviewDlg(this, ID_IMAGE_PREVIEW_DIALOG, _("Image Preview"),
                                             wxDefaultPosition, wxSize(400, 300),
                                             wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                                 wxTAB_TRAVERSAL);
}

bool VarlenWin::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, wxFrameNameStr);
    CreateHiddenWindows();
    CreateControls();
    // A saved geometry (below) wins over the first start's.
    FitTheWholeColumn();
    Centre(wxBOTH);
    // Squeezed further, the controls would be drawn below their own sizes.
    SetMinSize(SmallestWindowSize());

    if (wxMenuBar* menuBar = GetMenuBar())
    {
        for (int itemId : kRemovedMenuItems)
        {
            if (wxMenuItem* item = menuBar->FindItem(itemId))
                item->GetMenu()->Destroy(item);
        }
    }

    RedrawHistogram();
    m_releaseGauge->SetRange(100);

    RestoreSavedGeometry();

    CheckHelpBook();

    if (wxCheckBox* autoBracket = dynamic_cast<wxCheckBox*>(FindWindow(ID_AUTO_BRACKET_CHECKBOX)))
        autoBracket->SetValue(m_autoBracket);

    SetTitle(kProductTitle);
    ShowStoreImageChecks();

    wxCommandEvent startup(WM_STARTUP, 0);
    AddPendingEvent(startup);
    return true;
}

wxString VarlenWin::HelpBookPath()
{
    return wxStandardPaths::Get().GetExecutablePath() + _(".htb");
}

void VarlenWin::CheckHelpBook()
{
    // The warning comes before the window shows; the viewer reads the book
    // once the connected window has been drawn (OnStartupEvent), or when
    // help is asked for before that.
    m_helpBookToOpen = HelpBookLooksOpenable(HelpBookPath());
    if (!m_helpBookToOpen)
        wxMessageBox(_("Warning: help file not found"), kProductTitle, wxOK | wxICON_WARNING);
}

void VarlenWin::OpenHelpBook()
{
    if (!m_helpBookToOpen)
        return;
    m_helpBookToOpen = false;
    bool opened;
    {
        // A corrupt book would also log an error box of its own.
        wxLogNull quiet;
        opened = m_helpController.Initialize(HelpBookPath());
    }
    if (!opened)
        wxMessageBox(_("Warning: help file not found"), kProductTitle, wxOK | wxICON_WARNING);
}

VarlenWin::~VarlenWin()
{
    // A page still composing reads nothing of the window but reports back
    // to it.
    WaitForPageCompositions();
    {
        // Nothing is left on screen to answer a box about the file now, and
        // the program would wait for one: the write (in the config's
        // destructor, inside this scope) is silent.
        wxLogNull quiet;
        std::unique_ptr<wxFileConfig> config(NewPreferencesConfig());
        SavePreferences(*config);
    }

    delete m_evfDlg;
    m_evfDlg = nullptr;
    delete m_imagePreviewDlg;
    m_imagePreviewDlg = nullptr;
    CCamera::Destroy(m_cameraObject);
    m_cameraObject = nullptr;
    delete[] m_jpegData;
    m_jpegData = nullptr;
    delete m_viewBitmap;
    m_viewBitmap = nullptr;
    delete m_highlightBitmap;
    m_highlightBitmap = nullptr;
    delete m_popupMenu;
    m_popupMenu = nullptr;

    EdsTerminateSDK();
}

void VarlenWin::OnStartupEvent(wxCommandEvent&)
{
    Connect();
    // Reading the book takes longer than drawing the window: the user sees
    // the connected window first.
    Bind(wxEVT_PAINT, &VarlenWin::OnFirstPaintOpenHelpBook, this);
}

void VarlenWin::OnFirstPaintOpenHelpBook(wxPaintEvent& event)
{
    Unbind(wxEVT_PAINT, &VarlenWin::OnFirstPaintOpenHelpBook, this);
    event.Skip();
    // After the paint in progress, the rest of the window's included.
    CallAfter(&VarlenWin::OpenHelpBook);
}

void VarlenWin::Connect()
{
    // Connect runs nested event loops (camera selection, message boxes);
    // a timer tick or command arriving meanwhile must not start another.
    if (m_cameraObject || m_connecting)
        return;

    m_connecting = true;
    m_shutterState = 0;
    try
    {
        m_cameraObject = new CCamera(this);
        m_cameraObject->Connect();
        ++m_connectionCount;
        SetTitleAndStatus(_("Connected to ") + m_cameraObject->m_productName);
        if (m_autoSyncCameraClock)
            m_cameraObject->SyncDateTimeToPC();
        m_cameraObject->StoreOnCF(m_storeImage);
        UpdateSettings(0);
        if (m_sizeQualityChoice && m_sizeQualityChoice->GetSelection() == wxNOT_FOUND && m_cameraObject->m_is5D)
        {
            wxMessageBox(_("ERROR: The camera communication setting is set to 'Print/PTP'\nPlease disconnect the "
                           "camera and change the setting to 'PC Connect.' and then try again"),
                         kProductTitle, wxOK | wxICON_ERROR);
        }
    }
    catch (...)
    {
        CCamera::Destroy(m_cameraObject);
        m_cameraObject = nullptr;
        SetTitleAndStatus(_("Not connected"));
    }
    EnableDisable();
    m_connecting = false;
}

void VarlenWin::CloseLiveView()
{
    if (m_evfDlg && m_evfDlg->m_running)
        m_evfDlg->Close(false);
}

void VarlenWin::OnMenuConnectClick(wxCommandEvent&)
{
    if (!m_cameraObject)
    {
        if (!m_connecting)
        {
            // A manual connection starts from a fresh SDK.
            EdsTerminateSDK();
            EdsInitializeSDK();
            Connect();
        }
    }
    else if (!m_connecting && !m_shotInProgress && !m_cameraObject->IsDownloading())
    {
        // Disconnecting mid-download would drop the picture being received.
        CloseLiveView();
        CCamera::Destroy(m_cameraObject);
        m_cameraObject = nullptr;
        SetTitleAndStatus(_("Not connected"));
    }
    EnableDisable();
}

void VarlenWin::OnMenuConnectUpdate(wxUpdateUIEvent& event)
{
    event.SetText(m_cameraObject ? _("Disconnect from Camera") : _("Connect to Camera"));
}

void VarlenWin::CameraShutdown(int reason)
{
    if (!m_cameraObject)
    {
        EnableDisable();
        return;
    }

    wxString why;
    if (reason == kShutdownCardDoorOpened)
        why = _("CF card door opened");
    else if (reason == kShutdownDialChanged)
        why = _("dial changed");
    else
        why = _("connection lost");
    const wxString message = _("Camera shutdown: ") + why;

    // Before the box, whose loop runs the time-lapse ticks: no frame may
    // fire at the departing camera, nor wait for its picture.
    if (m_timeLapseDlg)
        m_timeLapseDlg->CameraLeaving();

    if (!m_autoReconnect)
    {
        ReportError(message, wxOK | wxICON_ERROR, -1);
        // The box ran a nested loop: the camera may have gone meanwhile.
        if (!m_cameraObject)
        {
            if (m_timeLapseDlg)
                m_timeLapseDlg->CameraLeft();
            EnableDisable();
            return;
        }
    }

    CloseLiveView();
    CCamera::Destroy(m_cameraObject);
    m_cameraObject = nullptr;
    SetTitleAndStatus(_("Not connected"));
    if (m_timeLapseDlg)
        m_timeLapseDlg->CameraLeft();

    if (m_fullScreenDlg && m_fullScreenDlg->PhotoboothMode())
        m_fullScreenDlg->PhotoboothImage(m_photobooth.imageDir + "//camera_not_connected.jpg", false);

    EnableDisable();
}

void VarlenWin::OnCameraShutdownEvent(wxCommandEvent& event)
{
    CameraShutdown(event.GetInt());
    FinishedTakingPhoto();
}

void VarlenWin::OnExitClick(wxCommandEvent&)
{
    Close();
}

int VarlenWin::ReportError(const wxString& text, int style, int)
{
    ++m_reportedBoxes;
    return wxMessageBox(text, kProductTitle, style, m_messageParent);
}

void VarlenWin::SetTitleAndStatus(const wxString& text)
{
    wxString title = kProductTitle;
    if (!text.empty())
        title += " - " + text;
    SetTitle(title);
    if (m_statusBar)
        m_statusBar->SetStatusText(text, 0);
}
