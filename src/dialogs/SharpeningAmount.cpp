/*
 * Reads a sharpening amount from typed text and ties a spin control to an int in the dialog.
 * TransferToWindow shows the amount, Follow remembers each valid text in m_lastValid, and
 * TransferFromWindow writes that back.
 */
#include "dialogs/SharpeningAmount.h"

#include <algorithm>

bool ParseSharpeningAmount(const wxString& text, int* amount)
{
    wxString digits = text;
    digits.Trim(true).Trim(false);
    // Two digits at most keeps the sum below from overflowing; "095" is refused for its length,
    // while "05" gives 5.
    if (digits.empty() || digits.length() > 2)
        return false;
    int value = 0;
    for (wxUniChar c : digits)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + int(c.GetValue() - '0');
    }
    if (value < kSharpeningAmountMin || value > kSharpeningAmountMax)
        return false;
    // Reached by valid text only: a refused one leaves *amount as it was, which Follow relies on.
    if (amount)
        *amount = value;
    return true;
}

SharpeningAmountValidator::SharpeningAmountValidator(int* amount)
    : m_amount(amount), m_lastValid(kSharpeningAmountMin)
{
    Bind(wxEVT_SPINCTRL, &SharpeningAmountValidator::OnSpin, this);
}

SharpeningAmountValidator::SharpeningAmountValidator(const SharpeningAmountValidator& other)
    : wxValidator(other), m_amount(other.m_amount), m_lastValid(other.m_lastValid)
{
    // Event bindings are not copied, and the control keeps a clone, so each copy has to bind its
    // own handler.
    Bind(wxEVT_SPINCTRL, &SharpeningAmountValidator::OnSpin, this);
}

wxObject* SharpeningAmountValidator::Clone() const
{
    return new SharpeningAmountValidator(*this);
}

bool SharpeningAmountValidator::Validate(wxWindow*)
{
    // Nothing typed is refused: an invalid text falls back to the last
    // valid amount.
    return true;
}

bool SharpeningAmountValidator::TransferToWindow()
{
    wxSpinCtrl* spin = Spin();
    if (!spin || !m_amount)
        return false;
    m_lastValid = std::clamp(*m_amount, kSharpeningAmountMin, kSharpeningAmountMax);
    spin->SetValue(m_lastValid);
    return true;
}

bool SharpeningAmountValidator::TransferFromWindow()
{
    if (!Spin() || !m_amount)
        return false;
    // The text, never the spin's value: reading the value makes GTK clamp
    // the typed text first.
    Follow();
    *m_amount = m_lastValid;
    return true;
}

wxSpinCtrl* SharpeningAmountValidator::Spin() const
{
    return dynamic_cast<wxSpinCtrl*>(GetWindow());
}

void SharpeningAmountValidator::Follow()
{
    // With m_lastValid at 75, a field reading "200" leaves it at 75.
    if (wxSpinCtrl* spin = Spin())
        ParseSharpeningAmount(spin->GetTextValue(), &m_lastValid);
}

void SharpeningAmountValidator::OnSpin(wxSpinEvent& event)
{
    Follow();
    // Lets other handlers of the spin event run as well.
    event.Skip();
}
