// Start-up of the program to its connected main window against a bare
// frame with the same title, each in a fresh process (what a process loads
// once is part of its start), run alternately. Needs a display (xvfb-run).
//
// The time is from just before the process is started to the first idle
// moment with the window shown (and, for the program, connected to the
// stand-in's 5D Mark II).
#include "bench_timing.h"

#include "app/VarlenApp.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char* const kCamera = "Canon EOS 5D Mark II";

long long MonotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Says when the window is ready and ends the process on the spot: tearing
// down is not part of the start.
void ReportReadyAndExit()
{
    std::printf("ready_ns=%lld\n", MonotonicNs());
    std::fflush(stdout);
    _exit(0);
}

bool WindowReady(wxWindow* window, bool needsConnection)
{
    if (!window || !window->IsShown())
        return false;
    return !needsConnection || window->GetLabel().Contains("Connected to");
}

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString("Varlen for Mac - Connected to ") + kCamera,
                                     wxDefaultPosition, wxSize(800, 650));
        frame->Show(true);
        Bind(wxEVT_IDLE, [frame](wxIdleEvent&) {
            if (WindowReady(frame, false))
                ReportReadyAndExit();
        });
        return true;
    }
};

class ProgramApp : public VarlenApp
{
public:
    bool OnInit() override
    {
        if (!VarlenApp::OnInit())
            return false;
        Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
            if (WindowReady(GetTopWindow(), true))
                ReportReadyAndExit();
            event.RequestMore();
        });
        return true;
    }
};

int RunChild(bool program, int argc, char** argv)
{
    wxApp::SetInstance(program ? static_cast<wxApp*>(new ProgramApp) : new BareApp);
    return wxEntry(argc, argv);
}

// Milliseconds from the start of a child to its ready window; negative when
// the child said nothing.
double TimeChild(const char* self, const char* mode)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const long long start = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        close(channel[1]);
        execl(self, self, "--child", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    std::string output;
    char buffer[256];
    ssize_t got;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, size_t(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const size_t at = output.find("ready_ns=");
    if (at == std::string::npos)
        return -1;
    return double(std::atoll(output.c_str() + at + 9) - start) / 1e6;
}


}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(std::strcmp(argv[2], "program") == 0, 1, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs a display: run under xvfb-run\n");
        return 2;
    }

    // The program looks for its help book beside itself: the built one.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 2;
    self[length] = 0;
    const std::string folder = std::string(self).substr(0, std::string(self).rfind('/'));
    const std::string book = std::string(self) + ".htb";
    if (access(book.c_str(), R_OK) != 0 && symlink((folder + "/varlen.htb").c_str(), book.c_str()) != 0) {
        std::fprintf(stderr, "no help book at %s/varlen.htb: build the program first\n", folder.c_str());
        return 2;
    }
    // Preferences in a folder of their own; the stand-in with one camera.
    char home[] = "/tmp/varlen-startup-XXXXXX";
    if (!mkdtemp(home))
        return 2;
    setenv("HOME", home, 1);
    setenv("VARLEN_CAMERAS", kCamera, 1);

    const int runs = 9;
    std::vector<double> program;
    std::vector<double> bare;
    for (int i = 0; i < runs + 1; ++i) {
        const double p = TimeChild(self, "program");
        const double b = TimeChild(self, "bare");
        if (p < 0 || b < 0) {
            std::fprintf(stderr, "a child did not get its window up\n");
            return 1;
        }
        if (i > 0) {  // the first pair warms the disk cache
            program.push_back(p);
            bare.push_back(b);
        }
    }
    const double programMs = Median(program);
    const double bareMs = Median(bare);
    std::printf("startup_ms=%.1f\nbare_frame_ms=%.1f\n", programMs, bareMs);
    std::printf("startup_over_bare_frame=%.3f (goal: at most 1.3)\n", programMs / bareMs);
    return 0;
}
