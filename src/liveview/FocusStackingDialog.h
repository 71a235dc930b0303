#pragma once
// The focus-stacking series: shots with the lens focus moved one fixed step
// between them, paced by the live-view window's frames. Opened modally by
// the live-view window's pop-up menu.

#include "liveview/FocusStackingSeries.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;
class CEvfDialog;

enum FocusStackingDialogId
{
    ID_FOCUS_STACKING_DIALOG = 10208,
    ID_FOCUS_STACKING_START_BUTTON = 10209,
    ID_FOCUS_STACKING_SHOTS_SPIN = 10210,
    ID_FOCUS_STACKING_CLOSE_BUTTON = 10211,
    ID_FOCUS_STACKING_STATUS_TEXT = 10212,
    ID_FOCUS_STACKING_STEP_CHOICE = 10213,
};

#define SYMBOL_FOCUSSTACKINGDIALOG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)

// The step choice's items, in order, and the live-view lens handler of each.
struct FocusStep
{
    const char* label;
    void (CEvfDialog::*lensDrive)(wxCommandEvent&);
};
extern const FocusStep kFocusSteps[6];

class FocusStackingDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(FocusStackingDialog);
    wxDECLARE_EVENT_TABLE();

public:
    FocusStackingDialog();
    FocusStackingDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style = SYMBOL_FOCUSSTACKINGDIALOG_STYLE);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style = SYMBOL_FOCUSSTACKINGDIALOG_STYLE);
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    int GetNumShots() const { return m_numShots; }
    void SetNumShots(int value) { m_numShots = value; }
    int GetSteps() const { return m_steps; }
    void SetSteps(int value) { m_steps = value; }

    // After each frame the live-view window has drawn.
    void DrawEvf();

    void OnEvfNear3ButtonClick(wxCommandEvent& event);
    void OnEvfNear2ButtonClick(wxCommandEvent& event);
    void OnEvfNear1ButtonClick(wxCommandEvent& event);
    void OnEvfFar1ButtonClick(wxCommandEvent& event);
    void OnEvfFar2ButtonClick(wxCommandEvent& event);
    void OnEvfFar3ButtonClick(wxCommandEvent& event);
    void OnStartButtonClick(wxCommandEvent& event);
    void OnCloseButtonClick(wxCommandEvent& event);

    wxSpinCtrl* m_shotsSpin;
    wxChoice* m_stepChoice;
    wxStaticText* m_statusText;
    wxButton* m_startButton;
    int m_numShots;
    int m_steps;
    CEvfDialog* m_evfDialog;
    FocusStackingSeries m_series;

private:
    void ShowShotNumber();
    void FireShot(wxCommandEvent& event);
    bool CameraConnected() const;
};
