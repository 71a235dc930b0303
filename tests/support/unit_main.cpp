// Main of the display-free unit tests: wx is initialised without a GUI so
// wxString, wxImage and the file functions work; no window may be made.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/thread.h>

#include "sdk/Pictures.h"

#include <cstdlib>

namespace {

// A thread that only ends. wx's threads, detached ones too, leave through
// bookkeeping of its own under a lock of its own; a thread joined at the
// end orders every earlier thread's last step before the clean-up at exit,
// which otherwise takes that lock's destruction for a race with a shot
// thread that has long finished.
class EndingThread : public wxThread
{
public:
    EndingThread() : wxThread(wxTHREAD_JOINABLE) {}

private:
    ExitCode Entry() override { return nullptr; }
};

void SettleFinishedThreads()
{
    EndingThread thread;
    if (thread.Run() == wxTHREAD_NO_ERROR)
        thread.Wait();
}

}  // namespace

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
    const int result = RUN_ALL_TESTS();
    SettleFinishedThreads();
    return result;
}
