/*
 * Registers the picture formats and the archive file system before building the main window, so
 * that both are ready for whatever the window loads during its construction.
 */
#include "app/VarlenApp.h"

#include "mainwindow/VarlenWin.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

wxIMPLEMENT_CLASS(VarlenApp, wxApp);

wxBEGIN_EVENT_TABLE(VarlenApp, wxApp)
wxEND_EVENT_TABLE()

VarlenApp::VarlenApp()
{
}

void VarlenApp::Init()
{
}

bool VarlenApp::OnInit()
{
    // wxWidgets takes ownership of the handlers and deletes them at shutdown, so OnExit has
    // nothing to free.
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
