/*
 * Lets the user edit two page captions in one modal dialog, with the same set of controls for
 * both, built by one function from a table of ids. The captions themselves are the dialog's data:
 * the opener sets them before showing it, the init event copies them into the controls, and OK
 * copies the controls back. The colour takes another path, as the colour buttons write straight
 * into the caption and the swatch only displays it.
 */
#include "photobooth/CaptionsDlg.h"

#include "dialogs/LabelledSpin.h"
#include "dialogs/OkCancelButtons.h"
#include "photobooth/ColourChoice.h"
#include "image/DialogKeys.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// All that differs between the two caption boxes, so that AddCaptionBox can build either.
struct CaptionIds
{
    int enable, text, font, swatch, button, center, left, top;
    // Upper limit, in millimetres, of both offset spins.
    int maxOffset;
    // Title and label are kept untranslated: these constants are initialised before a language can
    // be set, so AddCaptionBox translates them when it builds the box.
    const char* title;
    const char* enableLabel;
    bool offsetsCentred;
};

// The initialisers go by position and the eight ids are plain ints, so two swapped ones would
// still compile and tie a control to the wrong handler.
const CaptionIds kCaption1Ids = {ID_CAPTION1_ENABLE_CHECKBOX, ID_CAPTION1_TEXTCTRL, ID_CAPTION1_FONT_PICKER,
                                 ID_CAPTION1_COLOUR_SWATCH,   ID_CAPTION1_COLOUR_BUTTON,
                                 ID_CAPTION1_CENTER_CHECKBOX, ID_CAPTION1_LEFT_SPIN, ID_CAPTION1_TOP_SPIN,
                                 kCaption1MaxOffset, "Caption 1", "Enable caption 1", true};
const CaptionIds kCaption2Ids = {ID_CAPTION2_ENABLE_CHECKBOX, ID_CAPTION2_TEXTCTRL, ID_CAPTION2_FONT_PICKER,
                                 ID_CAPTION2_COLOUR_SWATCH,   ID_CAPTION2_COLOUR_BUTTON,
                                 ID_CAPTION2_CENTER_CHECKBOX, ID_CAPTION2_LEFT_SPIN, ID_CAPTION2_TOP_SPIN,
                                 kCaption2MaxOffset, "Caption 2", "Enable caption 2", false};

// Creates the controls as children of the dialog and leaves their pointers in `c`, which Fill and
// ReadBack work on later. The button gets no pointer, as only its id matters to the event table.
void AddCaptionBox(wxWindow* parent, wxSizer* top, const CaptionIds& ids, CCaptionsDlg::CaptionControls& c)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, wxGetTranslation(ids.title)), wxVERTICAL);
    top->Add(box, 0, wxGROW | wxALL, 5);

    c.enable = new wxCheckBox(parent, ids.enable, wxGetTranslation(ids.enableLabel));
    c.enable->SetValue(false);
    box->Add(c.enable, 0, wxALIGN_LEFT | wxALL, 5);

    // Room for a few lines: a multi-line field laid out smaller than its
    // scroll bar makes GTK complain.
    c.text = new wxTextCtrl(parent, ids.text, wxString(), wxDefaultPosition, wxSize(300, 80), wxTE_MULTILINE);
    box->Add(c.text, 0, wxGROW | wxALL, 5);

    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(fontRow, 0, wxALIGN_LEFT | wxALL, 5);
    c.font = new wxFontPickerCtrl(parent, ids.font, *wxNORMAL_FONT, wxDefaultPosition, wxDefaultSize, 0);
    fontRow->Add(c.font, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fontRow->Add(new wxStaticText(parent, wxID_STATIC, _("Font color:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The word only gives the swatch its size; once PaintSwatch has run, text and background have
    // the same colour.
    c.swatch = new wxStaticText(parent, ids.swatch, _("Color"));
    fontRow->Add(c.swatch, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fontRow->Add(new wxButton(parent, ids.button, _("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    c.center = new wxCheckBox(parent, ids.center, _("Center justify"));
    c.center->SetValue(false);
    fontRow->Add(c.center, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(offsetRow, 0, (ids.offsetsCentred ? wxALIGN_CENTER_HORIZONTAL : wxALIGN_LEFT) | wxALL, 5);
    c.left = LabelledSpin(parent, offsetRow, _("Offset from left of page (mm):"), ids.left, 0, ids.maxOffset, 0);
    c.top = LabelledSpin(parent, offsetRow, _("Offset from top of page (mm):"), ids.top, 0, ids.maxOffset, 0);
}

// Needs the controls that AddCaptionBox made.
void Fill(CCaptionsDlg::CaptionControls& c, const PrintCaption& caption)
{
    c.enable->SetValue(caption.enable);
    c.text->SetValue(caption.text);
    // A caption that never had a font leaves the picker at the normal font it was created with,
    // and OK then stores that one.
    if (caption.font.IsOk())
        c.font->SetSelectedFont(caption.font);
    PaintSwatch(c.swatch, caption.colour);
    c.center->SetValue(caption.center);
    c.left->SetValue(caption.leftOffset);
    c.top->SetValue(caption.topOffset);
}

// The colour is left out because PickSwatchColour has already stored it in the caption.
void ReadBack(const CCaptionsDlg::CaptionControls& c, PrintCaption& caption)
{
    caption.enable = c.enable->GetValue();
    caption.text = c.text->GetValue();
    caption.font = c.font->GetSelectedFont();
    caption.center = c.center->GetValue();
    caption.leftOffset = c.left->GetValue();
    caption.topOffset = c.top->GetValue();
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CCaptionsDlg, wxDialog);

// Cancel has no entry, so the base dialog handles it and ReadBack does not run.
wxBEGIN_EVENT_TABLE(CCaptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CCaptionsDlg::OnInitDialog)
    EVT_BUTTON(ID_CAPTION1_COLOUR_BUTTON, CCaptionsDlg::OnFont1ColorButtonClick)
    EVT_BUTTON(ID_CAPTION2_COLOUR_BUTTON, CCaptionsDlg::OnOnt2ColorButtonClick)
    EVT_BUTTON(wxID_OK, CCaptionsDlg::OnOkClick)
wxEND_EVENT_TABLE()

CCaptionsDlg::CCaptionsDlg()
{
    // Only Init runs here: Create has to follow before the dialog can be shown.
    Init();
}

CCaptionsDlg::CCaptionsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CCaptionsDlg::Init()
{
    m_caption1Controls = CaptionControls();
    m_caption2Controls = CaptionControls();
}

bool CCaptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    // Command events not handled here stop at the dialog instead of travelling up to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    KeepDialogKeys(*this);
    // The order matters: the sizer exists only after CreateControls, SetSizeHints then fits the
    // dialog to it (replacing the size passed in), and centring needs that final size.
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CCaptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    AddCaptionBox(this, top, kCaption1Ids, m_caption1Controls);
    AddCaptionBox(this, top, kCaption2Ids, m_caption2Controls);

    top->Add(OkCancelButtons(this), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool CCaptionsDlg::ShowToolTips()
{
    return true;
}

wxBitmap CCaptionsDlg::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CCaptionsDlg::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Sent when the dialog is about to be shown, so captions assigned after that no longer reach the
// controls.
void CCaptionsDlg::OnInitDialog(wxInitDialogEvent&)
{
    Fill(m_caption1Controls, m_printCaption1);
    Fill(m_caption2Controls, m_printCaption2);
}

void CCaptionsDlg::OnFont1ColorButtonClick(wxCommandEvent&)
{
    PickSwatchColour(this, m_printCaption1.colour, m_caption1Controls.swatch);
}

void CCaptionsDlg::OnOnt2ColorButtonClick(wxCommandEvent&)
{
    PickSwatchColour(this, m_printCaption2.colour, m_caption2Controls.swatch);
}

// The event is not skipped, so the base dialog's own OK handling does not run and EndModal has to
// be called here. The captions are written first, ready for the opener when ShowModal returns.
void CCaptionsDlg::OnOkClick(wxCommandEvent&)
{
    ReadBack(m_caption1Controls, m_printCaption1);
    ReadBack(m_caption2Controls, m_printCaption2);
    EndModal(wxID_OK);
}
