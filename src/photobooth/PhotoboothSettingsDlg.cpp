/*
 * Lets the user edit the photobooth options in a modal dialog, working on its own copy of the
 * record, m_settings. The caller fills that copy with SetSettings before showing the dialog,
 * OnInitDialog spreads it over the controls, OnOkClick gathers the controls back into it, and
 * GetSettings hands it out once ShowModal has returned wxID_OK. The message colour and the two
 * captions take a shorter way: their buttons work on the copy while the dialog is open, and OK
 * does not read them from a control. On Cancel the copy may therefore already differ from the
 * caller's record, and the changes vanish because the caller does not fetch it.
 */
#include "photobooth/PhotoboothSettingsDlg.h"

#include "dialogs/LabelledSpin.h"
#include "dialogs/OkCancelButtons.h"
#include "dialogs/SettingsDialogLaunch.h"
#include "photobooth/CaptionsDlg.h"
#include "photobooth/ColourChoice.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/filefn.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxCheckBox* Check(wxWindow* parent, int id, const wxString& label)
{
    auto* box = new wxCheckBox(parent, id, label);
    box->SetValue(false);
    return box;
}

// A stored index outside the items shows no selection rather than a wrong one.
void SelectIndex(wxChoice* choice, int index)
{
    // With the three output items, indexes 0 to 2 are selected as they are, while a stored 3 or -1
    // gives wxNOT_FOUND, which clears the selection. GetCount is unsigned, so the cast keeps the
    // comparison signed.
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : wxNOT_FOUND);
}

// Counterpart of SelectIndex: with nothing selected it answers the value stored before. A stored 7
// that matched no item shows as blank and is still 7 after OK, unless the user picks an item.
int SelectedIndex(const wxChoice* choice, int previous)
{
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? previous : selection;
}

}  // namespace

// Run-time creation by class name goes through the default constructor, which makes no window;
// Create has to follow.
wxIMPLEMENT_DYNAMIC_CLASS(CPhotoboothSettingsDlg, wxDialog);

// OnOkClick does not skip its event, so it replaces wxDialog's own OK handling and must close the
// dialog itself. Cancel has no entry here and is left to wxDialog.
wxBEGIN_EVENT_TABLE(CPhotoboothSettingsDlg, wxDialog)
    EVT_INIT_DIALOG(CPhotoboothSettingsDlg::OnInitDialog)
    EVT_BUTTON(ID_FONT_COLOR_BROWSE_BUTTON, CPhotoboothSettingsDlg::OnFontColorBrowseButtonClick)
    EVT_BUTTON(ID_CAPTION_SETTINGS_BUTTON, CPhotoboothSettingsDlg::OnCaptionSettingsButtonClick)
    EVT_BUTTON(wxID_OK, CPhotoboothSettingsDlg::OnOkClick)
wxEND_EVENT_TABLE()

CPhotoboothSettingsDlg::CPhotoboothSettingsDlg()
{
    Init();
}

CPhotoboothSettingsDlg::CPhotoboothSettingsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    // Init has to come first: Create fills the control pointers through CreateControls, and a
    // later Init would set them back to null.
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Gives the control pointers a defined value until CreateControls runs. It leaves m_settings
// alone, which starts with the defaults of its own constructor.
void CPhotoboothSettingsDlg::Init()
{
    m_numImagesSpin = nullptr;
    m_intervalSpin = nullptr;
    m_previewTimeSpin = nullptr;
    m_msgText = nullptr;
    m_msgFontPicker = nullptr;
    m_msgColourSwatch = nullptr;
    m_liveViewCheckBox = nullptr;
    m_evfHeightSpin = nullptr;
    m_mirrorCheckBox = nullptr;
    m_progressCheckBox = nullptr;
    m_startOnConnectCheckBox = nullptr;
    m_startOptionsChoice = nullptr;
    m_outputChoice = nullptr;
    m_rowsSpin = nullptr;
    m_columnsSpin = nullptr;
    m_borderSpin = nullptr;
    m_imageDirPicker = nullptr;
    m_repeatCheckBox = nullptr;
    m_sharpenCheckBox = nullptr;
    m_sharpenAmountSpin = nullptr;
    m_rotateCheckBox = nullptr;
    m_bwCheckBox = nullptr;
    m_cropCheckBox = nullptr;
    m_captionsCheckBox = nullptr;
}

bool CPhotoboothSettingsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    // Stops command events of the dialog's controls from travelling on to the parent window, whose
    // handlers could otherwise react to them.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    CreateControls();
    // Fits the window to its contents and makes that the smallest size, so it must follow
    // CreateControls. Centring comes after it because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// Builds the window top down: display options, start options, output options, then the buttons.
// Controls are children of the dialog, while the sizers only place them; the order of creation is
// also the order the Tab key follows. The values given here are placeholders, since OnInitDialog
// loads the real ones.
void CPhotoboothSettingsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The dialog now owns this sizer, and each sizer added below belongs to the one it is added
    // to. That is why `row` can be pointed at a new sizer again and again without deleting the old
    // one.
    SetSizer(top);

    // The box is a sibling of the controls it frames, not their parent, so it is created before
    // them.
    auto* display = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Display Options")), wxVERTICAL);
    top->Add(display, 0, wxGROW | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    display->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
    m_numImagesSpin = LabelledSpin(this, row, _("Number of images (1 to 20):"), ID_PHOTOBOOTH_NUM_IMAGES_SPIN, 1,
                                   20, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    display->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
    m_intervalSpin = LabelledSpin(this, row, _("Delay before taking each photo (secs):"),
                                  ID_PHOTOBOOTH_INTERVAL_SPIN, 1, 100, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    display->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
    m_previewTimeSpin = LabelledSpin(this, row, _("Seconds to preview each shot in fullscreen mode (0=disabled):"),
                                     ID_PHOTOBOOTH_PREVIEW_TIME_SPIN, 0, 100, 0);
    display->Add(new wxStaticText(this, wxID_STATIC, _("Text displayed when counting down to taking photo:")), 0,
                 wxALIGN_LEFT | wxALL, 5);
    // The text is edited raw: placeholders such as @imageNumber@ appear as typed and are stored
    // unchanged.
    m_msgText = new wxTextCtrl(this, ID_PHOTOBOOTH_MSG_TEXTCTRL, wxString());
    display->Add(m_msgText, 0, wxGROW | wxALL, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    display->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
    m_msgFontPicker = new wxFontPickerCtrl(this, ID_PHOTOBOOTH_MSG_FONT_PICKER, *wxNORMAL_FONT, wxDefaultPosition,
                                           wxDefaultSize, 0);
    row->Add(m_msgFontPicker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_msgColourSwatch = new wxStaticText(this, wxID_STATIC, _("Color"));
    row->Add(m_msgColourSwatch, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(this, ID_FONT_COLOR_BROWSE_BUTTON, _("..."), wxDefaultPosition, wxDefaultSize,
                          wxBU_EXACTFIT),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    display->Add(row, 0, wxGROW | wxALL, 5);
    m_liveViewCheckBox =
        Check(this, ID_PHOTOBOOTH_LIVE_VIEW_CHECKBOX, _("Enable Live View for fullscreen photobooth shooting"));
    row->Add(m_liveViewCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Pushes the height field to the right edge; this works because the row itself was added with
    // wxGROW and so spans the box.
    row->AddStretchSpacer();
    m_evfHeightSpin =
        LabelledSpin(this, row, _("Live View height (pixels):"), ID_PHOTOBOOTH_EVF_HEIGHT_SPIN, 50, 1000, 50);
    m_mirrorCheckBox = Check(this, ID_PHOTOBOOTH_MIRROR_CHECKBOX, _("Mirror Live View image"));
    display->Add(m_mirrorCheckBox, 0, wxALIGN_LEFT | wxALL, 5);
    m_progressCheckBox =
        Check(this, ID_PHOTOBOOTH_PROGRESS_CHECKBOX, _("Show progress bar when preparing images for printing"));
    display->Add(m_progressCheckBox, 0, wxALIGN_LEFT | wxALL, 5);

    m_startOnConnectCheckBox =
        Check(this, ID_PHOTOBOOTH_START_ON_CONNECT_CHECKBOX,
              _("Start fullscreen photobooth mode automatically when camera connects"));
    top->Add(m_startOnConnectCheckBox, 0, wxALIGN_LEFT | wxALL, 5);

    row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Start options:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The position in this list is the number stored in useMouseToTrigger, 0 to 4. Reordering or
    // inserting items would change the meaning of settings already saved; a new option belongs at
    // the end.
    const wxString startOptions[] = {
        _("Keyboard only (ignore mouse and touchscreen clicks)"),
        _("Left click anywhere to start"),
        _("Left click to start, right click to toggle B&W"),
        _("Left click top left to start"),
        _("Left click top left to start colour sequence, bottom left for B&W"),
    };
    m_startOptionsChoice = new wxChoice(this, ID_PHOTOBOOTH_START_OPTIONS_CHOICE, wxDefaultPosition, wxDefaultSize,
                                        WXSIZEOF(startOptions), startOptions);
    row->Add(m_startOptionsChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* output = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Output Options")), wxVERTICAL);
    top->Add(output, 0, wxGROW | wxALL, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    output->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Output:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The position is stored as saveJpegCopyOfPrints: 0 keeps no page, 1 and 2 save it as JPEG.
    // The order is therefore fixed by the record.
    const wxString outputs[] = {_("Print only"), _("Print and save JPEG copy"), _("JPEG copy only")};
    m_outputChoice =
        new wxChoice(this, ID_PHOTOBOOTH_OUTPUT_CHOICE, wxDefaultPosition, wxDefaultSize, WXSIZEOF(outputs), outputs);
    row->Add(m_outputChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    output->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
    m_rowsSpin = LabelledSpin(this, row, _("Rows:"), ID_PHOTOBOOTH_ROWS_SPIN, 1, 20, 4);
    row->AddSpacer(5);
    m_columnsSpin = LabelledSpin(this, row, _("Columns:"), ID_PHOTOBOOTH_COLUMNS_SPIN, 1, 20, 1);
    row->AddSpacer(5);
    m_borderSpin = LabelledSpin(this, row, _("Image border (mm):"), ID_PHOTOBOOTH_BORDER_SPIN, 0, 100, 0);
    output->Add(new wxStaticText(this, wxID_STATIC, _("Folder containing images screen and layout images:")), 0,
                wxALIGN_LEFT | wxALL, 5);
    // The text field lets a path be typed as well as browsed, so the folder is checked again in
    // OnOkClick.
    m_imageDirPicker = new wxDirPickerCtrl(this, ID_PHOTOBOOTH_IMAGE_DIR_PICKER, wxString(), wxString(),
                                           wxDefaultPosition, wxDefaultSize,
                                           wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    output->Add(m_imageDirPicker, 0, wxGROW | wxALL, 5);

    // Cells fill row by row in the order of the Add calls: repeat and sharpen, rotate and black
    // and white, crop and captions. Moving an Add moves the option to another cell.
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    output->Add(grid, 0, wxGROW | wxALL, 5);
    m_repeatCheckBox = Check(this, ID_PHOTOBOOTH_REPEAT_CHECKBOX, _("Repeat images to fill empty columns"));
    grid->Add(m_repeatCheckBox, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* sharpen = new wxBoxSizer(wxHORIZONTAL);
    // No border on this nested sizer, because the controls inside bring their own 5 pixels; a
    // second border would put them out of line with the neighbouring cells. The captions cell does
    // the same.
    grid->Add(sharpen, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_sharpenCheckBox = Check(this, ID_PHOTOBOOTH_SHARPEN_CHECKBOX, _("Sharpen images, amount:"));
    sharpen->Add(m_sharpenCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Made without a label, since the checkbox before it serves as one. The amount can be edited
    // and is stored even while sharpening is off.
    m_sharpenAmountSpin = NewSpin(this, ID_PHOTOBOOTH_SHARPEN_AMOUNT_SPIN, 1, 100, 1);
    sharpen->Add(m_sharpenAmountSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_rotateCheckBox = Check(this, ID_PHOTOBOOTH_ROTATE_CHECKBOX, _("Rotate images to maximize size"));
    grid->Add(m_rotateCheckBox, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_bwCheckBox = Check(this, ID_PHOTOBOOTH_BW_CHECKBOX, _("Print photos in black and white"));
    grid->Add(m_bwCheckBox, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cropCheckBox = Check(this, ID_PHOTOBOOTH_CROP_CHECKBOX, _("Crop image if required to fit printable area"));
    grid->Add(m_cropCheckBox, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* captions = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(captions, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_captionsCheckBox = Check(this, ID_PHOTOBOOTH_CAPTIONS_CHECKBOX, _("Captions"));
    captions->Add(m_captionsCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Stays usable while Captions is unticked, so the captions can be prepared without being
    // switched on.
    captions->Add(new wxButton(this, ID_CAPTION_SETTINGS_BUTTON, _("Settings...")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);

    top->Add(OkCancelButtons(this), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool CPhotoboothSettingsDlg::ShowToolTips()
{
    return true;
}

wxBitmap CPhotoboothSettingsDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CPhotoboothSettingsDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Takes over the whole record except evfCrop, which keeps the value the working copy already had.
// Call it before the dialog is shown: the controls are loaded only in OnInitDialog.
void CPhotoboothSettingsDlg::SetSettings(const PhotoboothSettings& settings)
{
    const int evfCrop = m_settings.evfCrop;
    m_settings = settings;
    m_settings.evfCrop = evfCrop;
}

// Overwrites the caller's record except its evfCrop, which the dialog has no control for. If the
// main window holds evfCrop 2, SetSettings leaves the copy at its default 0, and this method
// leaves the 2 in place instead of writing that 0 over it.
void CPhotoboothSettingsDlg::GetSettings(PhotoboothSettings& settings) const
{
    const int evfCrop = settings.evfCrop;
    settings = m_settings;
    settings.evfCrop = evfCrop;
}

// Runs when the dialog is about to be shown, after Create has made the controls it writes to. A
// field added to the dialog needs a line here and one in OnOkClick, or its placeholder would be
// shown or its edit lost.
void CPhotoboothSettingsDlg::OnInitDialog(wxInitDialogEvent&)
{
    const PhotoboothSettings& s = m_settings;
    m_numImagesSpin->SetValue(s.numberOfImages);
    m_intervalSpin->SetValue(s.interval);
    m_previewTimeSpin->SetValue(s.previewTime);
    m_msgText->SetValue(s.msg);
    // An invalid font is not passed on; the picker then keeps the wxNORMAL_FONT it was made with,
    // and OK stores that one.
    if (s.msgFont.IsOk())
        m_msgFontPicker->SetSelectedFont(s.msgFont);
    PaintSwatch(m_msgColourSwatch, s.msgColour);
    m_liveViewCheckBox->SetValue(s.enableLiveView);
    m_evfHeightSpin->SetValue(s.evfMaxHeight);
    m_mirrorCheckBox->SetValue(s.mirrorLiveView);
    m_progressCheckBox->SetValue(s.showProgress);
    m_startOnConnectCheckBox->SetValue(s.startOnConnect);
    SelectIndex(m_startOptionsChoice, s.useMouseToTrigger);
    SelectIndex(m_outputChoice, s.saveJpegCopyOfPrints);
    m_rowsSpin->SetValue(s.numberOfRows);
    m_columnsSpin->SetValue(s.numberOfColumns);
    m_borderSpin->SetValue(s.borderInMM);
    m_imageDirPicker->SetPath(s.imageDir);
    m_repeatCheckBox->SetValue(s.repeatToFillEmptyCols);
    m_sharpenCheckBox->SetValue(s.enableSharpening);
    m_sharpenAmountSpin->SetValue(s.sharpeningAmount);
    m_rotateCheckBox->SetValue(s.rotateToFitPaper);
    m_bwCheckBox->SetValue(s.bw);
    m_cropCheckBox->SetValue(s.cropToFit);
    m_captionsCheckBox->SetValue(s.addCaptions);
}

void CPhotoboothSettingsDlg::OnFontColorBrowseButtonClick(wxCommandEvent&)
{
    // Works on the colour in the working copy itself, as the swatch only displays it and OnOkClick
    // reads nothing back from it.
    PickSwatchColour(this, m_settings.msgColour, m_msgColourSwatch);
}

void CPhotoboothSettingsDlg::OnCaptionSettingsButtonClick(wxCommandEvent&)
{
    CCaptionsDlg dialog;
    // The captions go in before the window is created and shown, the same order this dialog asks
    // of its own caller.
    dialog.m_printCaption1 = m_settings.caption1;
    dialog.m_printCaption2 = m_settings.caption2;
    CreateSettingsDialog(dialog, this, ID_CAPTIONS_DIALOG, _("Photobooth Print Captions"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Accepted captions reach only the working copy, so cancelling the outer dialog still drops
    // them.
    m_settings.caption1 = dialog.m_printCaption1;
    m_settings.caption2 = dialog.m_printCaption2;
}

// Copies each control into the working copy, then closes. The message colour, both captions and
// evfCrop are not touched here: the first three were updated by their buttons, and the last has no
// control.
void CPhotoboothSettingsDlg::OnOkClick(wxCommandEvent&)
{
    PhotoboothSettings& s = m_settings;
    s.numberOfImages = m_numImagesSpin->GetValue();
    s.interval = m_intervalSpin->GetValue();
    s.previewTime = m_previewTimeSpin->GetValue();
    s.msg = m_msgText->GetValue();
    s.msgFont = m_msgFontPicker->GetSelectedFont();
    s.enableLiveView = m_liveViewCheckBox->GetValue();
    s.evfMaxHeight = m_evfHeightSpin->GetValue();
    s.mirrorLiveView = m_mirrorCheckBox->GetValue();
    s.showProgress = m_progressCheckBox->GetValue();
    s.startOnConnect = m_startOnConnectCheckBox->GetValue();
    // The old value is passed as the fallback, so a choice left without a selection changes
    // nothing. The output choice below works alike.
    s.useMouseToTrigger = SelectedIndex(m_startOptionsChoice, s.useMouseToTrigger);
    s.saveJpegCopyOfPrints = SelectedIndex(m_outputChoice, s.saveJpegCopyOfPrints);
    s.numberOfRows = m_rowsSpin->GetValue();
    s.numberOfColumns = m_columnsSpin->GetValue();
    s.borderInMM = m_borderSpin->GetValue();
    // The picker no longer refuses a typed folder that does not exist.
    const wxString dir = m_imageDirPicker->GetPath();
    // For an empty path or a folder that does not exist, the previous imageDir stays; the dialog
    // still closes with OK and the other edits are kept.
    if (wxDirExists(dir))
        s.imageDir = dir;
    s.repeatToFillEmptyCols = m_repeatCheckBox->GetValue();
    s.enableSharpening = m_sharpenCheckBox->GetValue();
    s.sharpeningAmount = m_sharpenAmountSpin->GetValue();
    s.rotateToFitPaper = m_rotateCheckBox->GetValue();
    s.bw = m_bwCheckBox->GetValue();
    s.cropToFit = m_cropCheckBox->GetValue();
    s.addCaptions = m_captionsCheckBox->GetValue();
    // Makes ShowModal return wxID_OK, the answer on which the menu handler calls GetSettings, so
    // the copy has to be complete by now.
    EndModal(wxID_OK);
}
