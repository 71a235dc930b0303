/*
 * Reports the constructor's width as the best width and reuses the first height the base class
 * measures.
 */
#include "mainwindow/FixedWidthChoice.h"

FixedWidthChoice::FixedWidthChoice(wxWindow* parent, wxWindowID id, int width)
    : m_width(width)
{
    Create(parent, id, wxDefaultPosition, wxSize(width, -1));
}

wxSize FixedWidthChoice::DoGetBestSize() const
{
    if (m_height < 0)
        m_height = wxChoice::DoGetBestSize().GetHeight();
    return wxSize(m_width, m_height);
}
