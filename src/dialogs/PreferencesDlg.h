#pragma once
// The Preferences dialog: where downloaded pictures are stored and how they
// are named, with an example of a downloaded picture's full path that
// follows every edit. The main window copies its settings in and takes them
// back on OK only.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

class wxCheckBox;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class VarlenWin;

#define SYMBOL_CPREFERENCESDLG_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_CPREFERENCESDLG_TITLE _("Varlen Preferences")
#define SYMBOL_CPREFERENCESDLG_IDNAME 10106
#define SYMBOL_CPREFERENCESDLG_SIZE wxSize(400, 300)
#define SYMBOL_CPREFERENCESDLG_POSITION wxDefaultPosition

// The example line's text: the dated folder, the prefix exactly as typed
// (tokens and comment are not filled in) and a fixed counter.
wxString PreferencesExampleName(const wxString& folder, const wxString& prefix);

class CPreferencesDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CPreferencesDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_USE_SMALL_JPEG_CHECKBOX = 10115,
        ID_PREFIX_WITH_COMMENT_CHECKBOX = 10124,
        ID_SEQUENTIAL_NUMBERING_CHECKBOX = 10125,
        ID_APPEND_LETTER_CHECKBOX = 10126,
        ID_FILENAME_PREFIX_TEXTCTRL = 10127,
        ID_OUTPUT_DIR_DIRPICKERCTRL = 10128,
        ID_YEAR_CHECKBOX = 10130,
        ID_MONTH_CHECKBOX = 10131,
        ID_DAY_CHECKBOX = 10132,
        ID_FLATTEN_DATE_CHECKBOX = 10133,
        ID_EXAMPLE_TEXT = 10134,
        ID_EXAMPLE_PANEL = 10135,
    };

    CPreferencesDlg();
    CPreferencesDlg(wxWindow* parent, wxWindowID id = SYMBOL_CPREFERENCESDLG_IDNAME,
                    const wxString& caption = SYMBOL_CPREFERENCESDLG_TITLE,
                    const wxPoint& pos = SYMBOL_CPREFERENCESDLG_POSITION,
                    const wxSize& size = SYMBOL_CPREFERENCESDLG_SIZE, long style = SYMBOL_CPREFERENCESDLG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_CPREFERENCESDLG_IDNAME,
                const wxString& caption = SYMBOL_CPREFERENCESDLG_TITLE,
                const wxPoint& pos = SYMBOL_CPREFERENCESDLG_POSITION,
                const wxSize& size = SYMBOL_CPREFERENCESDLG_SIZE, long style = SYMBOL_CPREFERENCESDLG_STYLE);

    void Init();
    void CreateControls();

    // Every control into its value field.
    void TransferData();
    // The example line from the controls as they stand.
    void UpdateExample();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnFilenamePrefixTextctrlTextUpdated(wxCommandEvent& event);
    void OnOutputDirDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event);
    void OnYearCheckboxClick(wxCommandEvent& event);
    void OnMonthCheckboxClick(wxCommandEvent& event);
    void OnDayCheckboxClick(wxCommandEvent& event);
    void OnFlattenDateCheckboxClick(wxCommandEvent& event);
    void OnSequentialNumberingCheckboxClick(wxCommandEvent& event);
    void OnPrefixWithCommentCheckboxClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxCheckBox* m_useSmallJpegCheckbox;
    wxCheckBox* m_prefixWithCommentCheckbox;
    wxCheckBox* m_sequentialNumberingCheckbox;
    wxCheckBox* m_appendLetterCheckbox;
    wxTextCtrl* m_filenamePrefixText;
    wxDirPickerCtrl* m_outputDirPicker;
    wxCheckBox* m_yearCheckbox;
    wxCheckBox* m_monthCheckbox;
    wxCheckBox* m_dayCheckbox;
    wxCheckBox* m_flattenDateCheckbox;
    wxStaticText* m_exampleText;

    // Set by the caller before the dialog is shown; after OK, the edits.
    bool m_year;
    bool m_month;
    bool m_day;
    bool m_flattenDate;
    wxString m_filenamePrefix;
    bool m_prefixWithComment;
    bool m_sequentialNumbering;
    bool m_appendLetterDuringAEB;
    wxString m_directory;
    bool m_useSmallJpegForPreviews;
    VarlenWin* m_mainWindow;

private:
    // The folder as the picker's own field holds it, typed or browsed.
    wxString PickedFolder() const;
    // Lets a long example widen its panel instead of running past the edge.
    void FitExample();

    wxPanel* m_examplePanel;
};
