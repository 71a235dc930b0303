#pragma once
// The main window: menus, the column of camera controls, the image and
// histogram views, the status bar. It owns the connected camera, the
// live-view and preview windows, the list of downloaded images and every
// user setting. Its implementation is split by concern into the
// VarlenWin*.cpp files beside this header.

#include "mainwindow/FocusKeeper.h"
#include "mainwindow/VarlenIds.h"
#include "mainwindow/UnsavedPictureNotice.h"
#include "mainwindow/VarlenWinSettings.h"
#include "image/EosImage.h"
#include "image/Exif.h"
#include "image/Histogram.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/html/helpctrl.h>
#include <wx/icon.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

class wxButton;
class wxChoice;
class wxConfigBase;
class wxGauge;
class wxMenu;
class wxPanel;
class wxStaticText;
class wxScrolledWindow;
class wxStatusBar;
class wxTextCtrl;

class CCamera;
class CDisplayImageEvent;
class CEvfDialog;
class CFullScreenDlg;
class CImagePreviewDlg;
class CTimeLapseDlg;
class MyBitmapStatic;
class PageCompositions;
class PhotoboothSequence;
struct PageJob;
enum class PageOutcome;
enum class PhotoboothScreen;

// The frame's style: caption, resizable border, system menu, minimise,
// maximise and close boxes.
#define SYMBOL_VARLENWIN_STYLE \
    (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX)
#define SYMBOL_VARLENWIN_IDNAME ID_MAIN_WINDOW
#define SYMBOL_VARLENWIN_SIZE wxSize(800, 650)
#define SYMBOL_VARLENWIN_POSITION wxDefaultPosition

class VarlenWin : public wxFrame
{
    wxDECLARE_CLASS(VarlenWin);
    wxDECLARE_EVENT_TABLE();

public:
    // --- Lifecycle (VarlenWinLifecycle.cpp) --------------------------------
    VarlenWin();
    VarlenWin(wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = SYMBOL_VARLENWIN_POSITION,
              const wxSize& size = SYMBOL_VARLENWIN_SIZE,
              long style = SYMBOL_VARLENWIN_STYLE);
    ~VarlenWin() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = SYMBOL_VARLENWIN_POSITION,
                const wxSize& size = SYMBOL_VARLENWIN_SIZE,
                long style = SYMBOL_VARLENWIN_STYLE);

    // Makes and connects a camera object; leaves m_connecting false and
    // m_cameraObject either null or a connected camera.
    void Connect();
    // Drops the camera after it shut down or the connection ended.
    void CameraShutdown(int reason);
    // A message box captioned "Varlen for Mac" over m_messageParent; returns
    // the button pressed. The last argument is not used.
    int ReportError(const wxString& text, int style, int unused = -1);
    // Title "Varlen for Mac[ - text]" and status field 0.
    void SetTitleAndStatus(const wxString& text);

    void OnStartupEvent(wxCommandEvent& event);
    void OnCameraShutdownEvent(wxCommandEvent& event);
    void OnMenuConnectClick(wxCommandEvent& event);
    void OnMenuConnectUpdate(wxUpdateUIEvent& event);
    void OnExitClick(wxCommandEvent& event);

    // --- Preferences (VarlenWinPreferences.cpp) -----------------------------
    // Every key read into its member, the member's start value as default.
    void LoadPreferences(wxConfigBase& config);
    // Every key written from its member, the window geometry as it is now.
    void SavePreferences(wxConfigBase& config);

    // --- Layout (VarlenWinLayout.cpp) --------------------------------------
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    void OnKeyDown(wxKeyEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);

    // --- Camera settings panel (VarlenWinSettingsPanel.cpp) -----------------
    void UpdateSettings(int propertyId);
    void EnableDisable();
    void OnUpdateSettingsEvent(wxCommandEvent& event);
    void OnTvChoiceSelected(wxCommandEvent& event);
    void OnAvChoiceSelected(wxCommandEvent& event);
    void OnExposureModeChoiceSelected(wxCommandEvent& event);
    void OnIsoChoiceSelected(wxCommandEvent& event);
    void OnExposureCompChoiceSelected(wxCommandEvent& event);
    void OnFlashExpCompChoiceSelected(wxCommandEvent& event);
    void OnSizeQualityChoiceSelected(wxCommandEvent& event);
    void OnWhiteBalanceChoiceSelected(wxCommandEvent& event);
    void OnColorTempChoiceSelected(wxCommandEvent& event);
    void OnMeteringModeChoiceSelected(wxCommandEvent& event);
    void OnDriveModeChoiceSelected(wxCommandEvent& event);
    void OnAfModeChoiceSelected(wxCommandEvent& event);
    void OnPictureStyleChoiceSelected(wxCommandEvent& event);
    void OnMainviewToggleLcdDisplay(wxCommandEvent& event);

    // --- Auto-bracketing (VarlenWinAutoBracket.cpp) -------------------------
    void CalculateAutoBracketValues();
    void TakeNextAutoBracketShot(const wxString& text);
    void ExecuteAutoBracketCmd(int);
    void OnAutoBracketCheckboxClick(wxCommandEvent& event);
    void OnAutoBracketSettingsButtonClick(wxCommandEvent& event);

    // --- Shots (VarlenWinShots.cpp) -----------------------------------------
    // The two commands never read their event: callers pass a blank one.
    void OnReleaseButtonClick(wxCommandEvent& event);
    void OnPreviewButtonClick(wxCommandEvent& event);
    void OnCameraAutofocus();
    void FinishedTakingPhoto();
    void OnDisplayImageEvent(CDisplayImageEvent& event);
    void OnJobStatusEvent(wxCommandEvent& event);
    void OnHWErrorEvent(wxCommandEvent& event);
    // Composes m_photoboothShots into a page on a worker thread.
    void PrintPhotoBoothImages();
    // The page composer; runs on its own worker thread over the snapshot.
    void PrintPhotoBoothImagesThread(const PageJob& job, PageCompositions& compositions);

    // --- Bulb exposure and on-screen shutter (VarlenWinBulb.cpp) ------------
    void OnBulbTimeEvent(wxCommandEvent& event);
    bool Shutter(unsigned long state);
    void OnMouse(wxMouseEvent& event);
    void OnShutterCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMotion(wxMouseEvent& event);

    // --- Image review (VarlenWinReview.cpp) ---------------------------------
    wxBitmap* GetPreview(wxWindow* window, int maxWidth, int maxHeight, Histogram& histogram,
                         wxBitmap** highlightBitmap, bool grey);
    void SizePreview();
    void DisplayBitMap(wxBitmap* viewBitmap, wxBitmap* highlightBitmap, const Histogram& histogram);
    void RedrawHistogram();
    void OnSize(wxSizeEvent& event);
    void OnRedButtonClick(wxCommandEvent& event);
    void OnGreenButtonClick(wxCommandEvent& event);
    void OnBlueButtonClick(wxCommandEvent& event);
    void OnIntensityButtonClick(wxCommandEvent& event);
    void OnMenuFocusPointsClick(wxCommandEvent& event);
    void OnMenuFocusPointsUpdate(wxUpdateUIEvent& event);
    void OnMenuFlashingHighlightsClick(wxCommandEvent& event);
    void OnMenuFlashingHighlightsUpdate(wxUpdateUIEvent& event);
    void OnMenuDisplayGridClick(wxCommandEvent& event);
    void OnMenuDisplayGridUpdate(wxUpdateUIEvent& event);
    void OnMenuSharpeningClick(wxCommandEvent& event);
    void OnMenuSharpeningUpdate(wxUpdateUIEvent& event);
    void OnMenuBwClick(wxCommandEvent& event);
    void OnMenuBwUpdate(wxUpdateUIEvent& event);

    // --- Image navigation and context menus (VarlenWinNavigation.cpp) -------
    void DisplayImage(int index);
    wxString GetCaption();
    void OnPrevImageButtonClick(wxCommandEvent& event);
    void OnNextImageButtonClick(wxCommandEvent& event);
    void OnDeleteMenuClick(wxCommandEvent& event);
    void OnDeleteMenuUpdate(wxUpdateUIEvent& event);
    void OnRenameMenuClick(wxCommandEvent& event);
    void OnRenameMenuUpdate(wxUpdateUIEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMenuViewImageClick(wxCommandEvent& event);
    void OnMenuLandscapeClick(wxCommandEvent& event);
    void OnMenuLandscapeUpdate(wxUpdateUIEvent& event);
    void OnMenuPortrait90ccwClick(wxCommandEvent& event);
    void OnMenuPortrait90ccwUpdate(wxUpdateUIEvent& event);
    void OnMenuPortrait90cwClick(wxCommandEvent& event);
    void OnMenuPortrait90cwUpdate(wxUpdateUIEvent& event);
    void OnMenuInvertedClick(wxCommandEvent& event);
    void OnMenuInvertedUpdate(wxUpdateUIEvent& event);
    void OnMenuUseOrientationSensorClick(wxCommandEvent& event);
    void OnMenuUseOrientationSensorUpdate(wxUpdateUIEvent& event);

    // --- Menu commands and dialog launchers (VarlenWinMenus.cpp) ------------
    // A copy of the comment; also called from the camera's event thread.
    wxString GetComment() const;
    // Where new pictures go from now on (1 computer, 2 card, 3 both).
    void SaveTo(int storeImage);
    // Ticks the one save-to item m_storeImage names.
    void ShowStoreImageChecks();
    void OnSaveToPcMenuClick(wxCommandEvent& event);
    void OnSaveToPcMenuUpdate(wxUpdateUIEvent& event);
    void OnSaveToCameraPcMenuClick(wxCommandEvent& event);
    void OnSaveToCameraPcMenuUpdate(wxUpdateUIEvent& event);
    void OnSaveToCameraMenuClick(wxCommandEvent& event);
    void OnSaveToCameraMenuUpdate(wxUpdateUIEvent& event);
    void OnAutoReconnectMenuClick(wxCommandEvent& event);
    void OnAutoReconnectMenuUpdate(wxUpdateUIEvent& event);
    void OnMenuLiveViewClick(wxCommandEvent& event);
    void OnMenuLiveViewUpdate(wxUpdateUIEvent& event);
    void OnCommentTextctrlTextUpdated(wxCommandEvent& event);
    void OnHelpContentsMenuitemClick(wxCommandEvent& event);
    void OnHelpWebsiteMenuitemClick(wxCommandEvent& event);
    void OnHelpUpdatesMenuitemClick(wxCommandEvent& event);
    void OnImageSettingsMenuClick(wxCommandEvent& event);
    void OnImageSettingsMenuUpdate(wxUpdateUIEvent& event);
    void OnOwnerStringMenuClick(wxCommandEvent& event);
    void OnOwnerStringMenuUpdate(wxUpdateUIEvent& event);
    void OnPreferencesClick(wxCommandEvent& event);
    void OnMenuFullScreenClick(wxCommandEvent& event);
    void OnMenuFullScreenUpdate(wxUpdateUIEvent& event);
    void OnMenuSharpeningSettingsClick(wxCommandEvent& event);
    void OnMenuHighlightSettingsClick(wxCommandEvent& event);
    void OnMenuGridSettingsClick(wxCommandEvent& event);
    void OnTimeLapseMenuClick(wxCommandEvent& event);
    void OnTimeLapseMenuUpdate(wxUpdateUIEvent& event);
    void OnAboutClick(wxCommandEvent& event);
    void OnPrintSetupMenuClick(wxCommandEvent& event);
    void OnMenuEditImageClick(wxCommandEvent& event);
    void OnDownloadProgressEvent(wxCommandEvent& event);

    // --- Photobooth and the 100 ms tick (VarlenWinTimer.cpp, photobooth/) ---
    void OnTimer(wxTimerEvent& event);
    void OnPhotoboothSetupMenuClick(wxCommandEvent& event);
    void OnPhotoboothShotClick(wxCommandEvent& event);
    void OnFullscreenPhotoboothModeClick(wxCommandEvent& event);
    // The sequence's decisions over this window's run state.
    PhotoboothSequence Photobooth();
    void PhotoboothTick();
    // An arriving picture's part in the sequence; `listed` when it joined
    // the image list.
    void PhotoboothImageStep(bool listed, const wxString& path);
    // The full-screen window when it shows the photobooth, else null.
    CFullScreenDlg* PhotoboothWindow() const;
    // The full-screen window made, with the caption last shown in it; run
    // modal, it hands messages and the caption back as it goes.
    CFullScreenDlg* MakeFullScreenWindow();
    void RunFullScreenWindow(CFullScreenDlg* window);
    void ShowPhotoboothScreen(PhotoboothScreen screen, int shotNumber = 0);
    // The page's snapshot, taken on the GUI thread.
    PageJob MakePageJob();
    void AddPageCaption(PageJob& job, const wxString& fileName);
    // A composition's end, on the GUI thread.
    void FinishPhotoboothPage(PageOutcome outcome);
    void WaitForPageCompositions();

    // --- Download naming (the naming code) ----------------------------------
    // The folder for today under base, ending in "/"; creates nothing.
    static wxString DownloadDirectory(wxString base, bool year, bool month, bool day, bool flatten);
    wxString DownloadDirectory();
    wxString FilenamePrefix();
    // Hands a copy of the naming settings and the orientation to the
    // camera's thread; called on the GUI thread whenever one of them, the
    // comment or the bracketing shot changes.
    void PublishNamingSettings();

    // --- Live view ------------------------------------------------------------
    bool IsFocusStacking() const;

    // --- Keyboard focus (FocusKeeper.h) ---------------------------------------
    // Every enabling, disabling, showing and hiding of this window's controls
    // goes through it, so that the focus stays on a usable control.
    FocusKeeper m_focusKeeper{*this};

    // --- Owned objects and windows ------------------------------------------
    CCamera* m_cameraObject;          // null while no camera is connected
    unsigned m_connectionCount = 0;   // raised by each successful Connect
    bool m_connecting;                // Connect() is running
    CEvfDialog* m_evfDlg;             // hidden live-view window, whole life
    CImagePreviewDlg* m_imagePreviewDlg;  // hidden 100 % preview, whole life
    wxTimer m_timer;                  // 100 ms tick, id ID_TIMER
    wxHtmlHelpController m_helpController;
    wxWindow* m_messageParent;        // parent of ReportError's boxes
    CEosImageArray m_images;          // pictures saved since start-up
    UnsavedPictureNotice m_unsavedPictureNotice;  // one box per run of refused pictures
    unsigned char* m_jpegData;        // current image's file bytes (new[])
    uint32_t m_jpegLength;
    Exif m_exif;                      // current image's metadata
    Histogram m_histogram;            // counts of the last rendering
    wxBitmap* m_viewBitmap;           // rendering shown in the image view
    wxBitmap* m_highlightBitmap;      // its flashing-highlight twin
    ReportedDecodeFailure m_reportedDecodeFailure;
    CFullScreenDlg* m_fullScreenDlg;  // while the full-screen window runs
    CTimeLapseDlg* m_timeLapseDlg;    // while the time-lapse window runs
    wxMenu* m_popupMenu;              // last context menu built

    // --- Controls, in layout order; null until CreateControls ---------------
    wxButton* m_autoBracketSettingsButton;
    wxStaticText* m_shutterReleaseText;
    wxGauge* m_releaseGauge;
    wxStaticText* m_aeLockText;
    wxStaticText* m_mirrorLockupText;
    wxChoice* m_tvChoice;
    wxChoice* m_avChoice;
    wxStaticText* m_modeText;
    wxChoice* m_exposureModeChoice;
    wxStaticText* m_modeNameText;
    wxChoice* m_isoChoice;
    wxChoice* m_exposureCompChoice;
    wxChoice* m_flashExpCompChoice;
    wxChoice* m_sizeQualityChoice;
    wxChoice* m_whiteBalanceChoice;
    wxChoice* m_colorTempChoice;
    wxChoice* m_meteringModeChoice;
    wxChoice* m_driveModeChoice;
    wxChoice* m_afModeChoice;
    wxChoice* m_pictureStyleChoice;
    wxTextCtrl* m_commentTextCtrl;
    wxButton* m_prevImageButton;
    wxButton* m_nextImageButton;
    MyBitmapStatic* m_histogramView;
    wxButton* m_shutterReleaseButton;
    MyBitmapStatic* m_imageView;
    wxStatusBar* m_statusBar;

    // --- Persisted settings, in preference-key order -------------------------
    bool m_autoSyncCameraClock;
    bool m_displayFocusPoints;
    bool m_displayGrid;
    wxColour m_gridColour;
    int m_gridHorizontalDivisions;
    int m_gridVerticalDivisions;
    bool m_gridDisplayCrop;
    int m_gridCropWidth;
    int m_gridCropHeight;
    int m_timeLapseNumFrames;
    int m_timeLapseInterval;
    int m_timeLapseBulbExpTime;
    bool m_highlightBlink;
    int m_highlightBlinkMethod;       // 0 luminance, otherwise any channel
    int m_highlightBlinkThreshold;
    wxString m_fullscreenCaption;
    bool m_prefixWithComment;
    bool m_appendLetterDuringAEB;
    bool m_dateFolderYear;
    bool m_dateFolderMonth;
    bool m_dateFolderDay;
    bool m_flattenDate;
    int m_storeImage;                 // 1 computer, 2 camera card, 3 both
    bool m_histogramIntensity;
    bool m_histogramRed;
    bool m_histogramGreen;
    bool m_histogramBlue;
    int m_orientationSetting;         // 0 landscape ... 4 orientation sensor
    bool m_autoReconnect;
    bool m_sharpen;
    int m_sharpenAmount;
    bool m_autoBracket;
    int m_autoBracketNumShots;
    int m_autoBracketInterval;        // thirds of a stop, 1 to 12
    bool m_autoBracketUsingTv;
    bool m_autoBracketCmdEnable;
    bool m_remoteManualFocus;
    wxRect m_savedWindowRect;         // -1 where nothing was saved
    wxString m_filenamePrefix;
    wxString m_downloadDirectory;
    bool m_useSmallJpegForPreviews;
    PhotoboothSettings m_photobooth;

    // --- Camera settings panel state -----------------------------------------
    bool m_creativeZone;
    int m_tvAvStepsPerStop;           // 3 thirds, 2 halves, 1 whole stops
    int m_compStepsPerStop;

    // --- Auto-bracketing state -----------------------------------------------
    static const int kAutoBracketRows = 50;
    wxString m_autoBracketCmd;        // not persisted
    int m_autoBracketShot;            // 1..N while a series runs, else -1
    AutoBracketStep m_autoBracketSteps[kAutoBracketRows];  // row 0: before the series
    AutoBracketFiringPicture m_autoBracketFiringPicture;

    // --- Shot state ------------------------------------------------------------
    bool m_shotInProgress;
    bool m_previewShot;
    int m_savedSizeQualitySel;
    bool m_resumeLiveView;
    time_t m_releaseTime;
    std::atomic<bool> m_composingPrint;  // cleared by the composer's thread

    // --- Photobooth sequence -------------------------------------------------
    int m_photoboothShotsRemaining;   // -1 when no sequence runs
    time_t m_photoboothNextShotTime;
    int m_photoboothHoldTicks;
    std::vector<wxString> m_photoboothShots;  // the sequence's listed pictures
    bool m_photoboothReleasing = false;       // its release call is running
    int m_reportedBoxes = 0;                  // boxes ReportError has shown
    std::shared_ptr<PageCompositions> m_pageCompositions;

    // --- Bulb and on-screen shutter --------------------------------------------
    int m_bulbDuration;               // seconds; 0 means untimed
    unsigned long m_shutterState;

    // --- Review state ----------------------------------------------------------
    int m_currentImage;               // index into m_images, -1 when none
    int m_rotation;                   // degrees: 0, 90, 180, 270
    bool m_blackAndWhite;             // not persisted
    bool m_fullScreenUp;

    // Where the help book is looked for: beside the program, ".htb" appended.
    static wxString HelpBookPath();

private:
    // The live-view and preview windows, made hidden once the frame exists.
    void CreateHiddenWindows();
    void CheckHelpBook();
    void OpenHelpBook();
    void OnFirstPaintOpenHelpBook(wxPaintEvent& event);
    bool m_helpBookToOpen = false;  // looked openable, not yet read by the viewer
    // Closes the live-view window while it shows live view, before the
    // camera object goes.
    void CloseLiveView();

    wxScrolledWindow* m_controlPanel = nullptr;  // holds the control column
    wxPanel* m_controlColumn = nullptr;          // the controls, scrolled as one
    void LayOutControlColumn();
    void FitTheWholeColumn();
    // The saved rectangle, when there is one, brought onto the display and
    // to no less than SmallestWindowSize.
    void RestoreSavedGeometry();
    // The least the window may be made, by the user or a saved rectangle.
    wxSize SmallestWindowSize() const;
    bool m_layingOut = false;         // OnSize is laying the window out

    // The comment is read by the camera's event thread while the GUI thread
    // may replace it.
    mutable std::mutex m_commentMutex;
    wxString m_comment;
};
