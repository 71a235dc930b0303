#pragma once
// A choice whose width its layout sets. A layout asks a control with a set
// width only for its height, which the items do not change; the stock choice
// still measures every item after each refill (the toolkit lays each one
// out), the costliest part of laying out the control column once the
// camera's long lists are in.

#include <wx/choice.h>

class FixedWidthChoice : public wxChoice
{
public:
    FixedWidthChoice(wxWindow* parent, wxWindowID id, int width);

protected:
    wxSize DoGetBestSize() const override;

private:
    int m_width;
    mutable int m_height = -1;  // measured once, when first asked
};
