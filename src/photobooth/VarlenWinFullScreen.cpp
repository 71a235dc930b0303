// The View menu's Full Screen command: the current picture over the whole
// display, browsed and shot from there. The making and running of the
// full-screen window, which the photobooth mode shares.
#include "mainwindow/VarlenWin.h"

#include "photobooth/FullScreenDlg.h"

void VarlenWin::OnMenuFullScreenClick(wxCommandEvent&)
{
    if (m_fullScreenDlg)
        return;
    CFullScreenDlg* window = MakeFullScreenWindow();
    window->DisplayJpeg();
    RunFullScreenWindow(window);
}

void VarlenWin::OnMenuFullScreenUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_cameraObject != nullptr);
}

CFullScreenDlg* VarlenWin::MakeFullScreenWindow()
{
    m_fullScreenUp = true;
    auto* window = new CFullScreenDlg(this, ID_FULLSCREEN_DIALOG, SYMBOL_CFULLSCREENDLG_TITLE, wxDefaultPosition,
                                      wxSize(400, 300), wxTAB_TRAVERSAL);
    m_fullScreenDlg = window;
    m_messageParent = window;
    window->m_caption = m_fullscreenCaption;
    return window;
}

void VarlenWin::RunFullScreenWindow(CFullScreenDlg* window)
{
    window->ShowModal();
    window->ShowFullScreen(false, wxFULLSCREEN_ALL);
    m_fullscreenCaption = window->m_caption;
    delete window;
    m_fullScreenDlg = nullptr;
    m_fullScreenUp = false;
    m_messageParent = this;
    SizePreview();
}
