#include "app/VarlenApp.h"

#include "mainwindow/VarlenWin.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(VarlenApp, wxApp);

wxBEGIN_EVENT_TABLE(VarlenApp, wxApp)
wxEND_EVENT_TABLE()

VarlenApp::VarlenApp()
{
    // GTK hides scroll bars until the pointer moves over them: the control
    // column, taller than the window, would give no sign that it scrolls.
    // Read when the first scrolled window is made; the user's choice wins.
    if (!wxGetEnv("GTK_OVERLAY_SCROLLING", nullptr))
        wxSetEnv("GTK_OVERLAY_SCROLLING", "0");
}

void VarlenApp::Init()
{
}

bool VarlenApp::OnInit()
{
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    // The help viewer reads its book, a zip archive, through this handler.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    VarlenWin* mainWindow = new VarlenWin(nullptr, ID_MAIN_WINDOW, _("Varlen"), wxDefaultPosition,
                                          wxSize(800, 650), SYMBOL_VARLENWIN_STYLE);
    SetTopWindow(mainWindow);
    mainWindow->Show(true);
    mainWindow->Raise();
    return true;
}

int VarlenApp::OnExit()
{
    return wxApp::OnExit();
}
