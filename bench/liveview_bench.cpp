// Speed of the live view, printed as key=value lines:
//   - frame_ratio: one 1024 x 680 stand-in frame decoded and drawn into a
//     600 x 400 pane with grid, zoom frame, live histogram and navigator,
//     bitmaps made, over libjpeg's plain decode of the same frame at the DCT
//     scale the decoder picks (goal: at most 1.5);
//   - loop_fps and frames_dropped: the whole loop of the live-view window
//     against the stand-in at the 50 ms period (goal: 20 fps, none dropped).
// Needs a display (run under xvfb-run).
#include "bench_timing.h"

#include "image/JpegGeometry.h"
#include "liveview/EvfDialog.h"
#include "liveview/EvfFramePicture.h"
#include "liveview/LiveViewOverlays.h"
#include "mainwindow/VarlenWin.h"
#include "sdk/LiveViewFrames.h"
#include "sdk/SimulatedCamera.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

// Lets the window's events, timers and idle handlers run.
void Pump()
{
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxTheApp->ProcessIdle();
}

// Every box the program might raise is answered at once.
class AnswerEveryBox : public wxModalDialogHook
{
public:
    AnswerEveryBox() { Register(); }
    ~AnswerEveryBox() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

void FrameRatio()
{
    sdksim::EvfFrameInfo info;
    info.zoomSpaceWidth = 5616;
    info.zoomSpaceHeight = 3744;
    info.focusDistance = -4;
    const Bytes jpeg = sdksim::MakeEvfFrame(info).jpeg;
    const wxSize pane(600, 400);
    // The decoder's scale: 1/2, 1/4 or 1/8, else an eighth-scale.
    int numerator = 1;
    int denominator = ChooseDctScale(sdksim::kEvfFrameWidth, sdksim::kEvfFrameHeight, pane.x, pane.y);
    if (denominator == 1)
    {
        numerator = ChooseDctEighths(sdksim::kEvfFrameWidth, sdksim::kEvfFrameHeight, pane.x, pane.y);
        denominator = 8;
    }
    std::vector<uint32_t> counts(256 * 4, 500);

    EvfFrameSettings settings;
    settings.paneWidth = pane.x;
    settings.paneHeight = pane.y;
    settings.grid = true;
    settings.zoomFrame = true;
    settings.zoomPosition = wxPoint(2000, 1200);
    settings.sensor = wxSize(5616, 3744);
    wxBitmap histogram(180, 100);
    const std::function<void()> frame = [&] {
        const wxImage picture = MakeEvfFramePicture(jpeg.data(), jpeg.size(), settings);
        const wxBitmap shown(picture);
        wxImage bars(180, 100, false);
        DrawLiveHistogram(bars, counts.data(), 8192, LiveHistogramCurves{});
        histogram = wxBitmap(bars);
        const wxBitmap navigator(DrawNavigator(100, 100, settings.zoomPosition, settings.sensor, 0, false));
        if (!shown.IsOk() || !navigator.IsOk())
            std::abort();
    };
    const std::function<void()> plain = [&] { PlainDecode(jpeg, numerator, denominator); };
    frame();
    plain();
    const int runs = 31;
    std::vector<double> frameTimes, plainTimes;
    for (int i = 0; i < runs; ++i)
    {
        frameTimes.push_back(SecondsOf(frame));
        plainTimes.push_back(SecondsOf(plain));
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    std::sort(plainTimes.begin(), plainTimes.end());
    std::printf("frame_bytes=%zu\n", jpeg.size());
    std::printf("dct_scale=%d/%d\n", numerator, denominator);
    std::printf("frame_ms=%.3f\n", frameTimes[runs / 2] * 1e3);
    std::printf("plain_decode_ms=%.3f\n", plainTimes[runs / 2] * 1e3);
    std::printf("frame_ratio=%.3f\n", frameTimes[runs / 2] / plainTimes[runs / 2]);
}

void LoopSpeed()
{
    sdksim::Reset();
    sdksim::AttachCamera("Canon EOS 5D Mark II");
    VarlenWin* window = new VarlenWin(nullptr, ID_MAIN_WINDOW, "Varlen", wxDefaultPosition, wxSize(800, 650),
                                      SYMBOL_VARLENWIN_STYLE);
    window->Show(true);
    // Until the start-up connection has run.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
    while (!window->m_cameraObject && SteadyClock::now() < deadline)
        Pump();
    if (!window->m_cameraObject)
    {
        std::printf("loop_fps=0\nframes_dropped=-1\n");
        window->Destroy();
        return;
    }
    CEvfDialog::ms_evfIntervalInMS = 50;
    CEvfDialog* evf = window->m_evfDlg;
    // Every tick of the frame timer, before the window's own handler.
    long ticks = 0;
    evf->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
        ++ticks;
        event.Skip();
    }, ID_EVF_TIMER);
    evf->ShowEvf();

    const uint64_t before = sdksim::Status("Canon EOS 5D Mark II").framesServed;
    const long ticksBefore = ticks;
    // The program's own kind of loop for four seconds.
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(4000);
    const double seconds = SecondsOf([&] { loop.Run(); });
    const uint64_t frames = sdksim::Status("Canon EOS 5D Mark II").framesServed - before;
    const long ticked = ticks - ticksBefore;
    std::printf("loop_seconds=%.3f\n", seconds);
    std::printf("timer_ticks=%ld\n", ticked);
    std::printf("loop_fps=%.2f\n", double(frames) / seconds);
    // Ticks that brought no frame (busy camera, a tick skipped by the gate).
    std::printf("frames_dropped=%ld\n", std::max(0L, ticked - long(frames)));
    evf->Close(false);
    window->Destroy();
    Pump();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY"))
    {
        std::fprintf(stderr, "liveview_bench needs a display (run under xvfb-run)\n");
        return 2;
    }
    // The program's preferences go to a home of the run's own.
    char home[] = "/tmp/liveview_bench_XXXXXX";
    if (mkdtemp(home))
        setenv("HOME", home, 1);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxInitAllImageHandlers();
    AnswerEveryBox boxes;
    FrameRatio();
    LoopSpeed();
    wxEntryCleanup();
    return 0;
}
