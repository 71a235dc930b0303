// The download path for a 5D Mark II's RAW+JPEG pair (a 25 MB CR2 and a
// 6 MB JPEG): the camera layer's handling of the two transfer requests (the
// stand-in's transfer, the metadata, the stamping, the name, the file and the
// event) against the pair's USB 2.0 time at 40 MB/s and against a plain `cp`
// of the same two files, alternately in one run.
#include "bench_timing.h"

#include "camera/Camera.h"
#include "camera/CameraDownload.h"
#include "camera/CameraEvents.h"
#include "camera/FileNaming.h"
#include "camera/NamingSettings.h"
#include "sdk/CameraSdk.h"
#include "sdk/ControlHelpers.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedCamera.h"
#include "sdk/builder/FileBuilder.h"

#include <wx/event.h>
#include <wx/init.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kCamera = "Canon EOS 5D Mark II";
constexpr double kUsbBytesPerSecond = 40e6;

// Takes each picture event over as the main window does, and frees it.
class PictureSink : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        if (event->GetEventType() == WM_DISPLAY_IMAGE) {
            auto* image = static_cast<CDisplayImageEvent*>(event);
            if (!image->m_error.empty())
                std::fprintf(stderr, "download failed: %s\n", image->m_error.utf8_str().data());
            delete[] image->m_bytes;
            ++pictures;
        }
        delete event;
    }
    int pictures = 0;
};

// A transfer request for the file, as the body makes one.
EdsBaseRef OfferedItem(const std::string& name, const std::shared_ptr<sdksim::PictureFile>& file)
{
    sdksim::SdkState& state = sdksim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    EdsBaseRef item = state.objects.Create(sdksim::ObjectKind::DirectoryItem);
    item->body = sdksim::FindBody(state, kCamera);
    file->name = name;
    item->picture = file;
    return item;
}

std::shared_ptr<sdksim::PictureFile> Picture(std::vector<uint8_t> bytes, size_t size)
{
    auto file = std::make_shared<sdksim::PictureFile>();
    // Sensor data stands after the picture: only the size matters past it.
    bytes.resize(std::max(bytes.size(), size), 0x5A);
    file->bytes = std::move(bytes);
    return file;
}

double Copy(const std::string& from, const std::string& to)
{
    return SecondsOf([&] {
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/cp", "cp", from.c_str(), to.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
    });
}


}  // namespace

int main()
{
    wxInitializer wx;
    char base[] = "/tmp/varlen-download-XXXXXX";
    if (!mkdtemp(base))
        return 2;
    const std::string folder = base;
    const std::string copies = folder + "/copies";
    std::filesystem::create_directory(copies);

    FileBuilder::ExifFields fields;
    fields.width = 1872;  // the CR2's embedded preview; the rest is sensor data
    fields.height = 1248;
    fields.rawPaddingBytes = 0;
    const auto raw = Picture(FileBuilder::BuildCr2(fields), 25 * 1000 * 1000);
    fields.width = 5616;
    fields.height = 3744;
    fields.quality = 95;
    const auto jpeg = Picture(FileBuilder::BuildJpeg(fields), 6 * 1000 * 1000);
    const double pairBytes = double(raw->bytes.size() + jpeg->bytes.size());

    sdksim::Reset();
    sdksim::SetDeterministicEvents(true);
    EdsInitializeSDK();
    if (!sdksim::AttachCamera(kCamera))
        return 2;
    PictureSink sink;
    auto camera = std::make_unique<CCamera>(nullptr, &sink);
    camera->Connect();
    sdksim::WaitUntilEventsDelivered();

    NamingSettings settings;
    settings.directory = wxString::FromUTF8(folder);
    settings.dateFolderYear = settings.dateFolderMonth = settings.dateFolderDay = false;
    settings.homeFolder = wxString::FromUTF8(folder);
    settings.comment = "Studio A";
    DownloadNamingSettings().Set(settings);
    SetDownloadOrientation(0);

    std::vector<double> ours;
    std::vector<double> copied;
    const int runs = 15;
    for (int i = 0; i <= runs; ++i) {
        DownloadFileNamer().Reset();
        const double download = SecondsOf([&] {
            camera->handleObjectEvent(kEdsObjectEvent_DirItemRequestTransfer, OfferedItem("IMG_0001.CR2", raw));
            camera->handleObjectEvent(kEdsObjectEvent_DirItemRequestTransfer, OfferedItem("IMG_0001.JPG", jpeg));
        });
        const double copy = Copy(folder + "/0001.CR2", copies + "/0001.CR2") +
                            Copy(folder + "/0001.JPG", copies + "/0001.JPG");
        if (i > 0) {  // the first pair warms up
            ours.push_back(download);
            copied.push_back(copy);
        }
        for (const char* name : {"/0001.CR2", "/0001.JPG"}) {
            std::filesystem::remove(folder + name);
            std::filesystem::remove(copies + name);
        }
    }
    if (sink.pictures != 2 * (runs + 1)) {
        std::fprintf(stderr, "expected %d pictures, got %d\n", 2 * (runs + 1), sink.pictures);
        return 1;
    }
    camera.reset();
    EdsTerminateSDK();
    sdksim::Reset();
    std::filesystem::remove_all(folder);

    const double oursMedian = Median(ours);
    const double copyMedian = Median(copied);
    const double usb = pairBytes / kUsbBytesPerSecond;
    std::printf("pair_bytes=%.0f\ndownload_ms=%.2f\ncp_ms=%.2f\nusb_ms=%.1f\n", pairBytes, oursMedian * 1e3,
                copyMedian * 1e3, usb * 1e3);
    std::printf("download_over_usb=%.3f (goal: at most 0.1)\n", oursMedian / usb);
    std::printf("download_over_copy=%.3f (goal: at most 2)\n", oursMedian / copyMedian);
    return 0;
}
