// Main of each GUI test binary, run on an X server of its own
// (tests/support/run-under-xvfb.sh): starts wx with a plain application
// object, turns wx asserts into test failures, points HOME at a temporary
// folder so preferences never touch the user's, fails a test on GTK's
// criticals and warnings, and runs the tests inside the live application.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>

#include "support/TempDir.h"
#include "support/ToolkitMessages.h"

#include "sdk/Pictures.h"

#include <cstdlib>

namespace {

class GuiTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        return true;
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func,
                  const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assert at " << file.utf8_string() << ":" << line << " in "
                  << func.utf8_string() << ": " << cond.utf8_string() << " "
                  << msg.utf8_string();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("TZ", "UTC", 0);
    TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("VARLEN_CAMERAS", "none", 0);
    // The stand-in sends full-size pictures as a camera does; tests take
    // them at an eighth of the size, which keeps shots quick.
    sdksim::SetPictureScale(8);
    testing::InitGoogleTest(&argc, argv);
    FailOnToolkitWarnings();

    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxSetAssertHandler(FailOnAssert);
    // Log errors would open boxes that block; send them to stderr instead.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!wxTheApp->CallOnInit())
        return 2;
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
