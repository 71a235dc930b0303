#pragma once
// The full-screen window: the current picture over the whole display for
// review, or the photobooth screen (artwork, countdown text, live-view
// inset, each shot). It draws what the main window and the photobooth
// sequence tell it to; it decides nothing about the sequence.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>
#include <wx/timer.h>

class CCamera;
class VarlenWin;
class wxMenu;
struct __EdsObject;

#define SYMBOL_CFULLSCREENDLG_STYLE wxTAB_TRAVERSAL
#define SYMBOL_CFULLSCREENDLG_TITLE _("CFullScreenDlg")
#define SYMBOL_CFULLSCREENDLG_IDNAME ID_FULLSCREEN_DIALOG
#define SYMBOL_CFULLSCREENDLG_SIZE wxSize(400, 300)
#define SYMBOL_CFULLSCREENDLG_POSITION wxDefaultPosition

class CFullScreenDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CFullScreenDlg);
    wxDECLARE_EVENT_TABLE();

public:
    CFullScreenDlg();
    CFullScreenDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                   const wxPoint& pos = SYMBOL_CFULLSCREENDLG_POSITION,
                   const wxSize& size = SYMBOL_CFULLSCREENDLG_SIZE, long style = SYMBOL_CFULLSCREENDLG_STYLE);
    ~CFullScreenDlg() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = SYMBOL_CFULLSCREENDLG_POSITION,
                const wxSize& size = SYMBOL_CFULLSCREENDLG_SIZE, long style = SYMBOL_CFULLSCREENDLG_STYLE);
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The window is made full screen at once, off screen under a bare X
    // server: the modal run brings it to the display's origin and gives the
    // canvas the keyboard.
    int ShowModal() override;

    bool PhotoboothMode() const { return m_photoboothMode; }
    bool IsEvfOn() const { return m_evfOn; }
    // The main window's camera, or null.
    CCamera* Camera() const;

    // Renders the main window's current picture for the whole window.
    void DisplayJpeg();
    // Shows the JPEG file as the screen image; the same path again does
    // nothing; an empty or unreadable one clears the screen image.
    void PhotoboothImage(wxString path, bool);
    // Shows the countdown text; empty removes it.
    void PhotoboothText(wxString text);
    void DrawPhotoboothText(wxDC& dc);
    // Starts the live-view inset; photobooth mode, mirror and the largest
    // inset height are set first.
    void EvfOn();
    void DrawEvf();

    // The right-click menu for the current state; the caller owns it.
    wxMenu* BuildPopupMenu() const;

    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnPhotoboothShotClick(wxCommandEvent& event);
    void OnReleaseButtonClick(wxCommandEvent& event);
    void OnPreviewButtonClick(wxCommandEvent& event);
    void OnMenuBwClick(wxCommandEvent& event);
    void OnMenuDisplayGridClick(wxCommandEvent& event);
    void OnMenuFocusPointsClick(wxCommandEvent& event);
    void OnPrevImageButtonClick(wxCommandEvent& event);
    void OnNextImageButtonClick(wxCommandEvent& event);
    void OnDeleteMenuClick(wxCommandEvent& event);

    wxString m_caption;            // the main window's FullscreenCaption
    VarlenWin* m_mainWindow;
    wxBitmap* m_previewBitmap;     // owned; null when none
    bool m_photoboothMode;
    wxString m_screenImagePath;    // empty: no screen image on show
    wxBitmap m_screenImage;        // the screen image last loaded
    wxString m_photoboothText;
    wxBitmap m_textBuffer;         // the countdown text is composed here
    bool m_mirrorLiveView;
    int m_evfWidth;                // size of the last frame drawn
    int m_evfHeight;
    int m_evfMaxHeight;
    bool m_evfOn;                  // the inset was started (and live view with it)
    __EdsObject* m_evfImage;
    __EdsObject* m_evfStream;
    wxTimer m_timer;               // inset frames, id 1001
    wxMenu* m_popupMenu;           // owned; the menu last shown
    // Fills the window and is what it draws on. GTK gives keys only to a
    // focused widget and a top-level's client area cannot take the focus,
    // so the canvas holds the keyboard for the window.
    wxWindow* m_canvas;

private:
    bool InsetShowing() const { return m_evfOn && m_evfHeight > 0; }
    void DrawScreenImageAroundInset(wxDC& dc);
    // A picture centred on black.
    void DrawCentred(wxDC& dc, const wxBitmap& bitmap);
    // Review commands act only outside photobooth mode.
    bool Reviewing() const { return !m_photoboothMode && m_mainWindow; }
    void Rerender(bool& flag);
};
