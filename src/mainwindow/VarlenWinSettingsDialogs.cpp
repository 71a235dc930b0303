// Launchers of the settings dialogs that edit the main window's own
// settings, and of the about box: copy in, run, copy back on OK only.
#include "mainwindow/VarlenWin.h"

#include "dialogs/AboutVarlen.h"
#include "dialogs/AutoBracketDlg.h"
#include "dialogs/GridDlg.h"
#include "dialogs/HighlightSettings.h"
#include "dialogs/SettingsDialogLaunch.h"
#include "dialogs/SharpeningDlg.h"
#include "mainwindow/WebAddresses.h"

#include <wx/html/htmlwin.h>
#include <wx/intl.h>

// Passes the bracket settings to the dialog and takes them back on OK. Nothing is rendered
// afterwards, because these values do not affect the picture.
void VarlenWin::OnAutoBracketSettingsButtonClick(wxCommandEvent&)
{
    CAutoBracketDlg dialog;
    // The values are set before the dialog's window is created here; the other settings dialogs
    // below get theirs after creation but before ShowModal.
    dialog.m_numShots = m_autoBracketNumShots;
    dialog.m_interval = m_autoBracketInterval;
    dialog.m_usingTv = m_autoBracketUsingTv;
    dialog.m_cmdEnable = m_autoBracketCmdEnable;
    dialog.m_cmd = m_autoBracketCmd;
    CreateSettingsDialog(dialog, this, ID_AUTO_BRACKET_DIALOG, _("Auto Bracket Settings"));
    // Any result but OK leaves the window's members untouched, since the dialog worked on its own
    // copies.
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_autoBracketNumShots = dialog.m_numShots;
    m_autoBracketInterval = dialog.m_interval;
    m_autoBracketUsingTv = dialog.m_usingTv;
    m_autoBracketCmdEnable = dialog.m_cmdEnable;
    m_autoBracketCmd = dialog.m_cmd;
}

void VarlenWin::OnMenuGridSettingsClick(wxCommandEvent&)
{
    CGridDlg dialog;
    CreateSettingsDialog(dialog, this, ID_GRID_DIALOG, _("Grid Settings"));
    dialog.m_displayGrid = m_displayGrid;
    dialog.m_horizontalDivisions = m_gridHorizontalDivisions;
    dialog.m_verticalDivisions = m_gridVerticalDivisions;
    // The colour goes in through a setter, unlike the plain fields around it, but is read back
    // from m_gridColour.
    dialog.SetGridColour(m_gridColour);
    dialog.m_displayCrop = m_gridDisplayCrop;
    dialog.m_cropWidth = m_gridCropWidth;
    dialog.m_cropHeight = m_gridCropHeight;
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_displayGrid = dialog.m_displayGrid;
    m_gridHorizontalDivisions = dialog.m_horizontalDivisions;
    m_gridVerticalDivisions = dialog.m_verticalDivisions;
    m_gridColour = dialog.m_gridColour;
    m_gridDisplayCrop = dialog.m_displayCrop;
    m_gridCropWidth = dialog.m_cropWidth;
    m_gridCropHeight = dialog.m_cropHeight;
    // Rendered after each OK, without checking whether anything changed; the new grid has to be
    // painted into the bitmap.
    SizePreview();
}

void VarlenWin::OnMenuHighlightSettingsClick(wxCommandEvent&)
{
    CHighlightSettings dialog;
    CreateSettingsDialog(dialog, this, ID_HIGHLIGHT_SETTINGS_DIALOG, _("Flashing Highlight Settings"));
    dialog.m_highlightMethod = m_highlightBlinkMethod;
    dialog.m_highlightThreshold = m_highlightBlinkThreshold;
    dialog.m_highlightBlink = m_highlightBlink;
    if (dialog.ShowModal() != wxID_OK)
        return;
    // StoreEdited stores the value and tells whether it differed. In the next two lines it stands
    // to the left of ||, so it runs even when changed is already true; with the operands swapped,
    // a new method would keep a new threshold from being stored.
    bool changed = StoreEdited(m_highlightBlinkMethod, dialog.m_highlightMethod);
    changed = StoreEdited(m_highlightBlinkThreshold, dialog.m_highlightThreshold) || changed;
    changed = StoreEdited(m_highlightBlink, dialog.m_highlightBlink) || changed;
    // Decoding is costly, so an OK with nothing edited leaves the picture alone.
    if (changed)
        SizePreview();
}

void VarlenWin::OnMenuSharpeningSettingsClick(wxCommandEvent&)
{
    CSharpeningDlg dialog;
    CreateSettingsDialog(dialog, this, ID_SHARPENING_DIALOG, _("HQ Sharpening Amount"));
    dialog.m_sharpen = m_sharpen;
    dialog.m_sharpenAmount = m_sharpenAmount;
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Same order of operands as for the highlights: both values are stored first, and one
    // rendering follows if either differed.
    bool changed = StoreEdited(m_sharpen, dialog.m_sharpen);
    changed = StoreEdited(m_sharpenAmount, dialog.m_sharpenAmount) || changed;
    if (changed)
        SizePreview();
}

void VarlenWin::OnAboutClick(wxCommandEvent&)
{
    AboutVarlen about;
    CreateSettingsDialog(about, this, ID_ABOUT_DIALOG, _("About Varlen"));
    // The page can only be set once the dialog has been created, as the HTML window is one of its
    // controls.
    about.m_htmlWindow->SetPage(AboutPage());
    about.ShowModal();
}
