// Start-up of the program to its connected main window against a bare
// frame with the same title, each in a fresh process (what a process loads
// once is part of its start), run alternately. Needs a display (xvfb-run).
//
// Two more children build only the toolkit's part of the program's start,
// and nothing else: the main window's controls with empty choices, the least
// of the window; and all of the program's windows with the same kinds and
// numbers of controls (the choices filled with the 5D Mark II's numbers of
// items), hidden where the program's are. Their ratios to the bare frame
// tell how much of the program's own ratio is the toolkit's.
//
// The time is from just before the process is started to the end of the
// first paint of what the user sees: the whole window drawn by the toolkit
// (for the program, the first one drawn once connected to the stand-in's
// 5D Mark II). Every child stops its clock at that same moment.
#include "bench_timing.h"

#include "app/VarlenApp.h"
#include "image/MyBitmapStatic.h"
#include "mainwindow/FixedWidthChoice.h"
#include "mainwindow/VarlenWin.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <glib-object.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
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

// The top-level window's GTK widget has drawn itself and every child into
// the frame. The status bar draws itself on the spot when its text changes,
// so the program draws "Connected to" before it has filled in the camera's
// settings: what counts is the first paint once connecting is over.
gboolean AfterTopLevelDraw(gpointer, gpointer, gpointer data)
{
    const std::function<bool()>& shows = *static_cast<const std::function<bool()>*>(data);
    if (shows())
        ReportReadyAndExit();
    return FALSE;
}

// Stops the clock at the end of the first paint that shows what the user
// waits for.
void ReportAtFirstPaintShowing(wxWindow* window, std::function<bool()> shows)
{
    g_signal_connect_after(window->GetHandle(), "draw", G_CALLBACK(AfterTopLevelDraw),
                           new std::function<bool()>(std::move(shows)));
}

// The children that are not the program say they are connected from the
// start.
void ReportAtFirstPaint(wxWindow* window)
{
    ReportAtFirstPaintShowing(window, [] { return true; });
}

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString("Varlen for Mac - Connected to ") + kCamera,
                                     wxDefaultPosition, wxSize(800, 650));
        ReportAtFirstPaint(frame);
        frame->Show(true);
        return true;
    }
};

// The toolkit's part of the program's windows: the choices filled before the
// window shows, one layout.
class ControlsOnlyApp : public wxApp
{
public:
    // All windows and the choices' items, or the main window with empty choices.
    explicit ControlsOnlyApp(bool everything) : m_everything(everything) {}

    bool OnInit() override
    {
        // The program's windows have classic scroll bars (see VarlenApp).
        wxSetEnv("GTK_OVERLAY_SCROLLING", "0");
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString("Varlen for Mac - Connected to ") + kCamera,
                                     wxDefaultPosition, wxSize(800, 650));
        if (m_everything) {
            BuildLiveViewWindow(frame);
            BuildPreviewWindow(frame);
        }
        BuildMainWindow(frame, m_everything);
        ReportAtFirstPaint(frame);
        frame->Show(true);
        return true;
    }

private:
    bool m_everything;

    static wxMenu* Menu(int items)
    {
        wxMenu* menu = new wxMenu;
        for (int i = 0; i < items; ++i)
            menu->Append(wxID_HIGHEST + 1 + i, wxString::Format("Menu command %d...", i + 1));
        return menu;
    }

    static void Fill(wxChoice* choice, int items)
    {
        wxArrayString texts;
        for (int i = 0; i < items; ++i)
            texts.Add(wxString::Format("Setting %d", i + 1));
        choice->Append(texts);
        choice->SetSelection(0);
    }

    static void BuildMainWindow(wxFrame* frame, bool withItems)
    {
        wxMenuBar* menuBar = new wxMenuBar;
        menuBar->Append(Menu(4), "File");
        menuBar->Append(Menu(13), "Camera");
        menuBar->Append(Menu(21), "View");
        menuBar->Append(Menu(5), "&Help");
        frame->SetMenuBar(menuBar);

        wxBoxSizer* windowSizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(windowSizer);
        wxBoxSizer* mainRow = new wxBoxSizer(wxHORIZONTAL);
        windowSizer->Add(mainRow, 1, wxEXPAND);
        wxScrolledWindow* scrolled = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                          wxVSCROLL | wxBORDER_NONE);
        scrolled->SetScrollRate(0, 10);
        mainRow->Add(scrolled, 0, wxEXPAND);
        wxPanel* panel = new wxPanel(scrolled);
        wxBoxSizer* scrolledArea = new wxBoxSizer(wxVERTICAL);
        scrolled->SetSizer(scrolledArea);
        scrolledArea->Add(panel, 0, wxEXPAND);
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        panel->SetSizer(column);

        for (const char* label : { "Release", "Preview", "Settings...", "<- Prev Image", "Next Image ->",
                                   "Shutter Release: OFF" })
            column->Add(new wxButton(panel, wxID_ANY, label), 0, wxALL, 5);
        column->Add(new wxCheckBox(panel, wxID_ANY, "Auto-bracket"), 0, wxALL, 5);
        wxGauge* gauge = new wxGauge(panel, wxID_ANY, 100);
        column->Add(gauge, 0, wxEXPAND);
        gauge->Show(false);
        for (int i = 0; i < 19; ++i) {
            wxStaticText* label = new wxStaticText(panel, wxID_ANY, "Exposure comp.:");
            column->Add(label, 0, wxALL, 5);
            if (i == 18)
                label->Show(false);
        }
        // The narrow choices keep their width, the wide ones fit their items.
        const int narrowItems[] = { 56, 19, 5, 23, 13, 13, 4, 4 };
        for (size_t i = 0; i < sizeof narrowItems / sizeof narrowItems[0]; ++i) {
            wxChoice* choice = new FixedWidthChoice(panel, wxID_ANY, 50);
            if (withItems)
                Fill(choice, narrowItems[i]);
            column->Add(choice, 0, wxALL, 2);
            if (i == 2)
                choice->Show(false);
        }
        for (int items : { 27, 9, 76, 3, 9 }) {
            wxChoice* choice = new wxChoice(panel, wxID_ANY);
            if (withItems)
                Fill(choice, items);
            column->Add(choice, 0, wxEXPAND | wxALL, 2);
        }
        wxTextCtrl* comment = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
        comment->Enable(false);
        column->Add(comment, 0, wxEXPAND | wxALL, 2);
        column->Add(new MyBitmapStatic(panel, wxID_ANY, wxDefaultPosition, wxSize(256, 128), wxBORDER_NONE), 0,
                    wxALL, 5);
        scrolled->SetMinSize(wxSize(column->GetMinSize().GetWidth() + 16, -1));
        scrolled->FitInside();

        MyBitmapStatic* picture = new MyBitmapStatic(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                     wxBORDER_NONE);
        picture->SetBackgroundColour(wxColour(96, 96, 96));
        mainRow->Add(picture, 1, wxEXPAND | wxALL, 5);
        for (int i = 0; i < 4; ++i) {
            wxButton* hidden = new wxButton(picture, wxID_ANY, "Button");
            hidden->Show(false);
            hidden->Enable(false);
        }
        wxStatusBar* status = new wxStatusBar(frame, wxID_ANY, wxSTB_SIZEGRIP | wxBORDER_NONE);
        const int widths[2] = { -1, 160 };
        status->SetFieldsCount(2, widths);
        status->SetStatusText(wxString("Connected to ") + kCamera, 0);
        windowSizer->Add(status, 0, wxEXPAND);
        frame->Layout();
    }

    static void BuildLiveViewWindow(wxFrame* frame)
    {
        wxDialog* dialog = new wxDialog(frame, wxID_ANY, "Live View", wxDefaultPosition, wxSize(617, 560),
                                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
        dialog->SetSizer(top);
        top->Add(new MyBitmapStatic(dialog, wxID_ANY, wxDefaultPosition, wxSize(20, 20), wxBORDER_NONE), 1,
                 wxEXPAND);
        wxBoxSizer* bottomRow = new wxBoxSizer(wxHORIZONTAL);
        top->Add(bottomRow, 0, wxEXPAND);
        bottomRow->Add(new MyBitmapStatic(dialog, wxID_ANY, wxDefaultPosition, wxSize(100, 100), wxBORDER_NONE));
        wxBoxSizer* controls = new wxBoxSizer(wxVERTICAL);
        bottomRow->Add(controls, 1);
        for (const char* label : { "Release", "Preview" })
            controls->Add(new wxButton(dialog, wxID_ANY, label), 0, wxALL, 5);
        for (const char* label : { "Histogram", "DoF preview", "Zoom" })
            controls->Add(new wxCheckBox(dialog, wxID_ANY, label), 0, wxALL, 5);
        wxBoxSizer* lensRow = new wxBoxSizer(wxHORIZONTAL);
        controls->Add(lensRow);
        for (const char* label : { "<<<", "<<", "<", ">", ">>", ">>>" })
            lensRow->Add(new wxButton(dialog, wxID_ANY, label, wxDefaultPosition, wxSize(50, -1)));
        bottomRow->Add(new MyBitmapStatic(dialog, wxID_ANY, wxDefaultPosition, wxSize(180, 100), wxBORDER_NONE));
        dialog->SetMinClientSize(top->CalcMin());
    }

    static void BuildPreviewWindow(wxFrame* frame)
    {
        wxDialog* dialog = new wxDialog(frame, wxID_ANY, "Image Preview", wxDefaultPosition, wxSize(400, 300),
                                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
        wxScrolledWindow* scrolled = new wxScrolledWindow(dialog, wxID_ANY);
        new MyBitmapStatic(scrolled, wxID_ANY, wxDefaultPosition, wxSize(20, 20), wxBORDER_NONE);
    }
};

class ProgramApp : public VarlenApp
{
public:
    bool OnInit() override
    {
        if (!VarlenApp::OnInit())
            return false;
        // Shown, not yet drawn: the main loop draws it.
        VarlenWin* window = static_cast<VarlenWin*>(GetTopWindow());
        ReportAtFirstPaintShowing(window, [window] {
            return !window->m_connecting && window->GetTitle().Contains("Connected to");
        });
        return true;
    }
};

int RunChild(const char* mode, int argc, char** argv)
{
    if (std::strcmp(mode, "program") == 0)
        wxApp::SetInstance(new ProgramApp);
    else if (std::strcmp(mode, "all-controls") == 0)
        wxApp::SetInstance(new ControlsOnlyApp(true));
    else if (std::strcmp(mode, "main-controls") == 0)
        wxApp::SetInstance(new ControlsOnlyApp(false));
    else
        wxApp::SetInstance(new BareApp);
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
        return RunChild(argv[2], 1, argv);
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
    const char* const modes[] = { "program", "bare", "main-controls", "all-controls" };
    std::vector<double> times[4];
    for (int i = 0; i < runs + 1; ++i) {
        for (int m = 0; m < 4; ++m) {
            const double ms = TimeChild(self, modes[m]);
            if (ms < 0) {
                std::fprintf(stderr, "the %s child did not get its window up\n", modes[m]);
                return 1;
            }
            if (i > 0)  // the first round warms the disk cache
                times[m].push_back(ms);
        }
    }
    const double programMs = Median(times[0]);
    const double bareMs = Median(times[1]);
    const double mainControlsMs = Median(times[2]);
    const double allControlsMs = Median(times[3]);
    std::printf("startup_ms=%.1f\nbare_frame_ms=%.1f\nmain_controls_empty_ms=%.1f\nall_controls_ms=%.1f\n",
                programMs, bareMs, mainControlsMs, allControlsMs);
    std::printf("startup_over_bare_frame=%.3f (goal: at most 1.3)\n", programMs / bareMs);
    std::printf("startup_over_all_controls=%.3f (goal: at most 1.15)\n", programMs / allControlsMs);
    std::printf("main_controls_empty_over_bare_frame=%.3f\n", mainControlsMs / bareMs);
    std::printf("all_controls_over_bare_frame=%.3f\n", allControlsMs / bareMs);
    return 0;
}
