#include "app/VarlenApp.h"

#include <wx/frame.h>
#include <wx/image.h>

wxIMPLEMENT_CLASS(VarlenApp, wxApp);

VarlenApp::VarlenApp()
{
}

bool VarlenApp::OnInit()
{
    wxInitAllImageHandlers();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Varlen for Mac");
    SetTopWindow(frame);
    frame->Show(true);
    return true;
}

int VarlenApp::OnExit()
{
    return wxApp::OnExit();
}
