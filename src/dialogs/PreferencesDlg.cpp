/*
 * Edits the settings for preview shots, file naming and the download folder, with an example path
 * that follows the input. Values are copied explicitly: OnInitDialog fills the controls from the
 * fields, and TransferData copies all controls back. The copy back runs whenever the example is
 * rebuilt and again on OK, so the fields change while the dialog is still open, and a caller needs
 * the result of the modal run to tell accepted values from cancelled ones. The example takes its
 * folder from the main window class, and the dialog grows when the text needs more room.
 */
#include "dialogs/PreferencesDlg.h"

#include "dialogs/OkCancelButtons.h"
#include "mainwindow/VarlenWin.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Joins the parts without adding a separator, so the folder must end with its own: "/shots/" and
// "IMG_" give "/shots/IMG_0123.JPG", while "/shots" would run into the prefix.
wxString PreferencesExampleName(const wxString& folder, const wxString& prefix)
{
    return folder + prefix + _("0123.JPG");
}

wxIMPLEMENT_DYNAMIC_CLASS(CPreferencesDlg, wxDialog);

// The small JPEG and sequence letter checkboxes have no entry, as neither affects the example.
// Their state is picked up by the next TransferData, at the latest on OK.
wxBEGIN_EVENT_TABLE(CPreferencesDlg, wxDialog)
    EVT_INIT_DIALOG(CPreferencesDlg::OnInitDialog)
    EVT_CHECKBOX(ID_PREFIX_WITH_COMMENT_CHECKBOX, CPreferencesDlg::OnPrefixWithCommentCheckboxClick)
    EVT_CHECKBOX(ID_SEQUENTIAL_NUMBERING_CHECKBOX, CPreferencesDlg::OnSequentialNumberingCheckboxClick)
    EVT_TEXT(ID_FILENAME_PREFIX_TEXTCTRL, CPreferencesDlg::OnFilenamePrefixTextctrlTextUpdated)
    EVT_DIRPICKER_CHANGED(ID_OUTPUT_DIR_DIRPICKERCTRL, CPreferencesDlg::OnOutputDirDirpickerctrlDirPickerChanged)
    EVT_CHECKBOX(ID_YEAR_CHECKBOX, CPreferencesDlg::OnYearCheckboxClick)
    EVT_CHECKBOX(ID_MONTH_CHECKBOX, CPreferencesDlg::OnMonthCheckboxClick)
    EVT_CHECKBOX(ID_DAY_CHECKBOX, CPreferencesDlg::OnDayCheckboxClick)
    EVT_CHECKBOX(ID_FLATTEN_DATE_CHECKBOX, CPreferencesDlg::OnFlattenDateCheckboxClick)
    EVT_BUTTON(wxID_OK, CPreferencesDlg::OnOkClick)
wxEND_EVENT_TABLE()

CPreferencesDlg::CPreferencesDlg()
{
    Init();
}

CPreferencesDlg::CPreferencesDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // Comes before Create, since running it afterwards would null the control pointers that
    // CreateControls has just stored.
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CPreferencesDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    m_mainWindow = wxDynamicCast(parent, VarlenWin);
    // Set after the window is created, so this title replaces the caption passed in.
    SetTitle("Varlen for Mac Preferences");
    return true;
}

void CPreferencesDlg::Init()
{
    m_useSmallJpegCheckbox = nullptr;
    m_prefixWithCommentCheckbox = nullptr;
    m_sequentialNumberingCheckbox = nullptr;
    m_appendLetterCheckbox = nullptr;
    m_filenamePrefixText = nullptr;
    m_outputDirPicker = nullptr;
    m_yearCheckbox = nullptr;
    m_monthCheckbox = nullptr;
    m_dayCheckbox = nullptr;
    m_flattenDateCheckbox = nullptr;
    m_exampleText = nullptr;
    m_year = false;
    m_month = false;
    m_day = false;
    m_flattenDate = false;
    m_prefixWithComment = false;
    m_sequentialNumbering = false;
    m_appendLetterDuringAEB = false;
    m_useSmallJpegForPreviews = false;
    m_mainWindow = nullptr;
    m_examplePanel = nullptr;
}

void CPreferencesDlg::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    m_useSmallJpegCheckbox = new wxCheckBox(this, ID_USE_SMALL_JPEG_CHECKBOX, _("Use small JPEGs for preview shots"));
    topSizer->Add(m_useSmallJpegCheckbox, 0, wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* namingRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(namingRow, 0, wxEXPAND, 0);
    m_prefixWithCommentCheckbox =
        new wxCheckBox(this, ID_PREFIX_WITH_COMMENT_CHECKBOX, _("Prefix filename with comment string"));
    namingRow->Add(m_prefixWithCommentCheckbox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_sequentialNumberingCheckbox =
        new wxCheckBox(this, ID_SEQUENTIAL_NUMBERING_CHECKBOX, _("Sequential file numbering"));
    namingRow->Add(m_sequentialNumberingCheckbox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_appendLetterCheckbox = new wxCheckBox(this, ID_APPEND_LETTER_CHECKBOX,
                                            _("Append sequence letter to end of filenames when auto-bracketing"));
    topSizer->Add(m_appendLetterCheckbox, 0, wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* prefixRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(prefixRow, 0, wxEXPAND, 0);
    prefixRow->Add(new wxStaticText(this, wxID_STATIC, _("Filename prefix:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_filenamePrefixText = new wxTextCtrl(this, ID_FILENAME_PREFIX_TEXTCTRL, wxEmptyString);
    prefixRow->Add(m_filenamePrefixText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    topSizer->Add(new wxStaticText(this, wxID_STATIC, _("Directory in which to save images:")), 0,
                  wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    // A missing or relative folder is accepted: the download creates it or
    // resolves it below the home folder.
    m_outputDirPicker = new wxDirPickerCtrl(this, ID_OUTPUT_DIR_DIRPICKERCTRL, wxEmptyString, wxEmptyString,
                                            wxDefaultPosition, wxDefaultSize, wxDIRP_USE_TEXTCTRL);
    topSizer->Add(m_outputDirPicker, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    wxBoxSizer* dateRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(dateRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    dateRow->Add(new wxStaticText(this, wxID_STATIC, _("Separate directory for:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    m_yearCheckbox = new wxCheckBox(this, ID_YEAR_CHECKBOX, _("Year"));
    dateRow->Add(m_yearCheckbox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_monthCheckbox = new wxCheckBox(this, ID_MONTH_CHECKBOX, _("Month"));
    dateRow->Add(m_monthCheckbox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_dayCheckbox = new wxCheckBox(this, ID_DAY_CHECKBOX, _("Day"));
    dateRow->Add(m_dayCheckbox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_flattenDateCheckbox = new wxCheckBox(this, ID_FLATTEN_DATE_CHECKBOX, _("Flatten date (e.g. 2009-03-29)"));
    topSizer->Add(m_flattenDateCheckbox, 0, wxALIGN_LEFT | wxALL, 5);

    topSizer->Add(new wxStaticText(this, wxID_STATIC, _("Example image name:")), 0,
                  wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_examplePanel = new wxPanel(this, ID_EXAMPLE_PANEL, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    topSizer->Add(m_examplePanel, 0, wxEXPAND | wxALL, 5);
    // The panel has no sizer, so the text is placed by hand in its corner and FitExample has to
    // size it. The wording is a placeholder that gives the panel a first height until
    // UpdateExample replaces it.
    m_exampleText = new wxStaticText(m_examplePanel, ID_EXAMPLE_TEXT, _("Static text"), wxPoint(0, 0));
    m_examplePanel->SetMinSize(m_examplePanel->ClientToWindowSize(m_exampleText->GetBestSize()));

    topSizer->Add(OkCancelButtons(this), 0, wxALIGN_RIGHT | wxALL, 5);
}

void CPreferencesDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Setting a checkbox from code sends no event, so these calls do not start a copy back while
    // other controls are still unfilled.
    m_useSmallJpegCheckbox->SetValue(m_useSmallJpegForPreviews);
    m_prefixWithCommentCheckbox->SetValue(m_prefixWithComment);
    m_sequentialNumberingCheckbox->SetValue(m_sequentialNumbering);
    m_appendLetterCheckbox->SetValue(m_appendLetterDuringAEB);
    m_outputDirPicker->SetPath(m_directory);
    m_yearCheckbox->SetValue(m_year);
    m_monthCheckbox->SetValue(m_month);
    m_dayCheckbox->SetValue(m_day);
    m_flattenDateCheckbox->SetValue(m_flattenDate);
    // Last: its text event copies every control back into the fields, so
    // all of them must already be filled.
    m_filenamePrefixText->SetValue(m_filenamePrefix);
    // Called outright so that the example does not depend on the text event having arrived.
    UpdateExample();
    // Lets the standard wxDialog initialisation run as well.
    event.Skip();
}

// Takes the text field's content as it stands, so a folder that is relative or does not exist yet
// comes through too. GetPath serves only a picker without a text field.
wxString CPreferencesDlg::PickedFolder() const
{
    if (wxTextCtrl* field = m_outputDirPicker->GetTextCtrl())
        return field->GetValue();
    return m_outputDirPicker->GetPath();
}

// Copies every control, whichever one changed. It must not run before OnInitDialog has filled them
// all, or settings supplied by the caller would be overwritten with the controls' initial blanks.
void CPreferencesDlg::TransferData()
{
    m_useSmallJpegForPreviews = m_useSmallJpegCheckbox->GetValue();
    m_prefixWithComment = m_prefixWithCommentCheckbox->GetValue();
    m_sequentialNumbering = m_sequentialNumberingCheckbox->GetValue();
    m_appendLetterDuringAEB = m_appendLetterCheckbox->GetValue();
    m_directory = PickedFolder();
    m_year = m_yearCheckbox->GetValue();
    m_month = m_monthCheckbox->GetValue();
    m_day = m_dayCheckbox->GetValue();
    m_flattenDate = m_flattenDateCheckbox->GetValue();
    m_filenamePrefix = m_filenamePrefixText->GetValue();
}

void CPreferencesDlg::UpdateExample()
{
    // Comes first because the example is built from the fields, not from the controls; without it
    // the text would lag one change behind.
    TransferData();
    const wxString folder = VarlenWin::DownloadDirectory(m_directory, m_year, m_month, m_day, m_flattenDate);
    m_exampleText->SetLabel(PreferencesExampleName(folder, m_filenamePrefix));
    FitExample();
}

void CPreferencesDlg::FitExample()
{
    const wxSize text = m_exampleText->GetBestSize();
    m_exampleText->SetSize(text);
    // The sunken border takes its share of the panel: the text needs the
    // inside, or its descenders and underscores are cut off.
    m_examplePanel->SetMinSize(m_examplePanel->ClientToWindowSize(text));
    // The remaining steps measure the whole dialog through its sizer; without one only the text
    // and its panel are adjusted.
    if (!GetSizer())
        return;
    const wxSize needed = GetSizer()->ComputeFittingWindowSize(this);
    // The minimum follows the current text in both directions, so after a long path is shortened
    // the user can drag the dialog smaller again.
    SetMinSize(needed);
    const wxSize now = GetSize();
    // Grows each dimension on its own and never shrinks the window: at 500 by 400 with 620 by 380
    // needed, it becomes 620 by 400. Shorter text later leaves it at that size, so it does not
    // jump while the user types.
    if (now.x < needed.x || now.y < needed.y)
        SetSize(std::max(now.x, needed.x), std::max(now.y, needed.y));
    // Needed even when the window keeps its size, because the panel's minimum may have changed and
    // the sizer has to place it again.
    Layout();
}

void CPreferencesDlg::OnOkClick(wxCommandEvent&)
{
    // Copies once more, since a checkbox without a handler may have changed after the last example
    // update.
    TransferData();
    // Ends the run here, without skipping the event, so the standard OK handling with its
    // validator pass does not take place. This requires the dialog to have been opened with
    // ShowModal.
    EndModal(wxID_OK);
}

void CPreferencesDlg::OnFilenamePrefixTextctrlTextUpdated(wxCommandEvent&)
{
    UpdateExample();
}

// The path carried by the event is not used; TransferData reads the folder through PickedFolder,
// as it does for the other changes.
void CPreferencesDlg::OnOutputDirDirpickerctrlDirPickerChanged(wxFileDirPickerEvent&)
{
    UpdateExample();
}

void CPreferencesDlg::OnYearCheckboxClick(wxCommandEvent&)
{
    UpdateExample();
}

void CPreferencesDlg::OnMonthCheckboxClick(wxCommandEvent&)
{
    UpdateExample();
}

void CPreferencesDlg::OnDayCheckboxClick(wxCommandEvent&)
{
    UpdateExample();
}

// Together with the year, month and day boxes this decides the folder part of the example; the
// prefix and number are unaffected.
void CPreferencesDlg::OnFlattenDateCheckboxClick(wxCommandEvent&)
{
    UpdateExample();
}

// The example always shows the number 0123, so its text stays the same here. What the call does is
// bring the new state into the fields.
void CPreferencesDlg::OnSequentialNumberingCheckboxClick(wxCommandEvent&)
{
    UpdateExample();
}

// Comment text is not part of the example either, so as with sequential numbering only the stored
// setting changes.
void CPreferencesDlg::OnPrefixWithCommentCheckboxClick(wxCommandEvent&)
{
    UpdateExample();
}

bool CPreferencesDlg::ShowToolTips()
{
    return true;
}

wxBitmap CPreferencesDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CPreferencesDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
