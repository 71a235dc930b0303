#pragma once
// The sharpening amount as typed: a whole number from 1 to 95. The spin
// control itself clamps what is typed (200 becomes 95, an empty field 1),
// so the dialog reads the typed text and keeps the last valid amount.

#include <wx/spinctrl.h>
#include <wx/string.h>
#include <wx/validate.h>

const int kSharpeningAmountMin = 1;
const int kSharpeningAmountMax = 95;

// True, with *amount set, when the text (blanks around it allowed) is a
// whole number from 1 to 95.
bool ParseSharpeningAmount(const wxString& text, int* amount);

// Binds a spin control to an int amount: shows the amount, follows the
// arrows, and hands back what is typed only when it is valid; otherwise
// the last valid amount. Keystrokes on the way ("2", "20" of "200") are
// not amounts taken over.
class SharpeningAmountValidator : public wxValidator
{
public:
    explicit SharpeningAmountValidator(int* amount);
    SharpeningAmountValidator(const SharpeningAmountValidator& other);

    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxSpinCtrl* Spin() const;
    void Follow();
    void OnSpin(wxSpinEvent& event);

    int* m_amount;
    int m_lastValid;
};
