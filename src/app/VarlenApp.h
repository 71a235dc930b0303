#pragma once
#include <wx/app.h>

// The application object: registers the image and archive handlers and
// opens the main window.
class VarlenApp : public wxApp
{
    wxDECLARE_CLASS(VarlenApp);
    wxDECLARE_EVENT_TABLE();

public:
    VarlenApp();
    void Init();
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(VarlenApp);
