// Main of the display-free unit tests: wx is initialised without a GUI so
// wxString, wxImage and the file functions work; no window may be made.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/image.h>
#include <wx/log.h>

#include "sdk/Pictures.h"
#include "sdk/SimulatedCamera.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("TZ", "UTC", 0);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    wxInitAllImageHandlers();
    wxLog::EnableLogging(false);
    // The stand-in sends full-size pictures as a camera does; tests take
    // them at an eighth of the size, which keeps shots quick.
    sdksim::SetPictureScale(8);
    testing::InitGoogleTest(&argc, argv);
    // Tests assert on what the program sent the camera.
    sdksim::KeepCallLog(true);
    return RUN_ALL_TESTS();
}
