/*
 * Declares a modal dialog that edits the photobooth options, together with the ids of its
 * controls. A caller constructs it, passes the record to SetSettings, calls Create and ShowModal,
 * and fetches the result with GetSettings. The longer constructor does the Create step itself;
 * SetSettings may then follow, as long as it precedes ShowModal, because the controls are filled
 * when the dialog comes up.
 */
#pragma once
// The photobooth settings, edited on a copy of every field of the record
// but the live-view crop; the launcher writes them back only on OK.

#include "photobooth/PhotoboothSettings.h"

#include <wx/dialog.h>
#include <wx/icon.h>

// The members below are pointers, so these names suffice and the control headers are needed only
// where the controls are used.
class wxCheckBox;
class wxChoice;
class wxDirPickerCtrl;
class wxFontPickerCtrl;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// The ids tie controls to the event table and must differ within the dialog. The numbers have
// gaps: 10154 and 10179 do not occur in this list.
enum
{
    ID_PHOTOBOOTH_SETTINGS_DIALOG = 10153,
    ID_PHOTOBOOTH_START_ON_CONNECT_CHECKBOX = 10155,
    ID_PHOTOBOOTH_NUM_IMAGES_SPIN = 10156,
    ID_PHOTOBOOTH_INTERVAL_SPIN = 10157,
    ID_PHOTOBOOTH_PREVIEW_TIME_SPIN = 10158,
    ID_PHOTOBOOTH_MSG_TEXTCTRL = 10159,
    ID_PHOTOBOOTH_MSG_FONT_PICKER = 10160,
    ID_FONT_COLOR_BROWSE_BUTTON = 10161,
    ID_PHOTOBOOTH_LIVE_VIEW_CHECKBOX = 10162,
    ID_PHOTOBOOTH_EVF_HEIGHT_SPIN = 10163,
    ID_PHOTOBOOTH_MIRROR_CHECKBOX = 10164,
    ID_PHOTOBOOTH_PROGRESS_CHECKBOX = 10165,
    ID_PHOTOBOOTH_OUTPUT_CHOICE = 10166,
    ID_PHOTOBOOTH_ROWS_SPIN = 10167,
    ID_PHOTOBOOTH_COLUMNS_SPIN = 10168,
    ID_PHOTOBOOTH_BORDER_SPIN = 10169,
    ID_PHOTOBOOTH_IMAGE_DIR_PICKER = 10170,
    ID_PHOTOBOOTH_REPEAT_CHECKBOX = 10171,
    ID_PHOTOBOOTH_SHARPEN_CHECKBOX = 10172,
    ID_PHOTOBOOTH_SHARPEN_AMOUNT_SPIN = 10173,
    ID_PHOTOBOOTH_ROTATE_CHECKBOX = 10174,
    ID_PHOTOBOOTH_BW_CHECKBOX = 10175,
    ID_PHOTOBOOTH_CROP_CHECKBOX = 10176,
    ID_PHOTOBOOTH_CAPTIONS_CHECKBOX = 10177,
    ID_CAPTION_SETTINGS_BUTTON = 10178,
    ID_PHOTOBOOTH_START_OPTIONS_CHOICE = 10180,
};

// The resize border lets the user enlarge the dialog; the size fitted in Create is the lower
// limit.
#define SYMBOL_CPHOTOBOOTHSETTINGSDLG_STYLE \
    (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)

class CPhotoboothSettingsDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CPhotoboothSettingsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    CPhotoboothSettingsDlg();
    CPhotoboothSettingsDlg(wxWindow* parent, wxWindowID id = ID_PHOTOBOOTH_SETTINGS_DIALOG,
                           const wxString& caption = _("Photobooth Settings"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = SYMBOL_CPHOTOBOOTHSETTINGSDLG_STYLE);

    // Clears the control pointers without deleting anything. Called on a dialog already created,
    // it would leave the handlers with null pointers.
    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_PHOTOBOOTH_SETTINGS_DIALOG,
                const wxString& caption = _("Photobooth Settings"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = SYMBOL_CPHOTOBOOTHSETTINGSDLG_STYLE);
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Every field but evfCrop, in and out; out leaves the target's evfCrop.
    void SetSettings(const PhotoboothSettings& settings);
    void GetSettings(PhotoboothSettings& settings) const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnFontColorBrowseButtonClick(wxCommandEvent& event);
    void OnCaptionSettingsButtonClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // Null until Create has run. The dialog owns the controls, so these pointers must not be
    // deleted, nor used once it is destroyed.
    wxSpinCtrl* m_numImagesSpin;
    wxSpinCtrl* m_intervalSpin;
    wxSpinCtrl* m_previewTimeSpin;
    wxTextCtrl* m_msgText;
    wxFontPickerCtrl* m_msgFontPicker;
    wxStaticText* m_msgColourSwatch;
    wxCheckBox* m_liveViewCheckBox;
    wxSpinCtrl* m_evfHeightSpin;
    wxCheckBox* m_mirrorCheckBox;
    wxCheckBox* m_progressCheckBox;
    wxCheckBox* m_startOnConnectCheckBox;
    wxChoice* m_startOptionsChoice;
    wxChoice* m_outputChoice;
    wxSpinCtrl* m_rowsSpin;
    wxSpinCtrl* m_columnsSpin;
    wxSpinCtrl* m_borderSpin;
    wxDirPickerCtrl* m_imageDirPicker;
    wxCheckBox* m_repeatCheckBox;
    wxCheckBox* m_sharpenCheckBox;
    wxSpinCtrl* m_sharpenAmountSpin;
    wxCheckBox* m_rotateCheckBox;
    wxCheckBox* m_bwCheckBox;
    wxCheckBox* m_cropCheckBox;
    wxCheckBox* m_captionsCheckBox;

    // The copy being edited (evfCrop unused).
    PhotoboothSettings m_settings;
};
