// The camera's object events: a picture created on the card, and the
// transfer request answered by downloading the picture into memory, stamping
// the user's orientation and comment into it, saving it under the name the
// naming gives it and handing it to the main window.
#include "camera/CameraDownload.h"

#include "camera/AsciiText.h"
#include "camera/Camera.h"
#include "camera/CameraCallbacks.h"
#include "camera/CameraEvents.h"
#include "camera/FileNaming.h"
#include "camera/NamingSettings.h"
#include "camera/PictureSaving.h"
#include "camera/SdkReference.h"
#include "image/Exif.h"
#include "sdk/CameraSdk.h"

#include <wx/intl.h>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

std::atomic<int> gs_downloadOrientation(0);

// Keeps the camera's downloading flag set for the download's whole length.
class DownloadingFlag
{
public:
    explicit DownloadingFlag(CCamera& camera) : m_camera(camera) { m_camera.Downloading(true); }
    ~DownloadingFlag() { m_camera.Downloading(false); }
    DownloadingFlag(const DownloadingFlag&) = delete;
    DownloadingFlag& operator=(const DownloadingFlag&) = delete;

private:
    CCamera& m_camera;
};

// Largest file an event can carry (its length is 32 bits).
constexpr EdsUInt64 kMaxPictureBytes = 0xFFFFFFFFu;

std::unique_ptr<CDisplayImageEvent> FailedDownload()
{
    auto event = std::make_unique<CDisplayImageEvent>(WM_DISPLAY_IMAGE, 0);
    event->m_bytes = nullptr;
    event->m_length = 0;
    event->m_error = _("Error downloading image");
    return event;
}

// The picture of one transfer request, ready to post; null when the camera
// could not hand it over. The caller completes the item.
std::unique_ptr<CDisplayImageEvent> DownloadImage(CCamera& camera, EdsDirectoryItemRef item)
{
    EdsDirectoryItemInfo info;
    std::memset(&info, 0, sizeof info);
    if (EdsGetDirectoryItemInfo(item, &info) != kEdsErr_OK || info.size == 0 || info.size > kMaxPictureBytes)
        return nullptr;
    const wxString cameraFilename = AsciiText(info.szFileName, sizeof info.szFileName);
    const size_t length = size_t(info.size);

    std::unique_ptr<unsigned char[]> buffer(new unsigned char[length]);
    SdkReference<EdsStreamRef> stream;
    if (EdsCreateMemoryStreamFromPointer(buffer.get(), info.size, stream.Out()) != kEdsErr_OK || !stream.Get())
        return nullptr;
    if (EdsSetProgressCallback(stream.Get(), ProgressFunc, kEdsProgressOption_Periodically, &camera) != kEdsErr_OK)
        return nullptr;
    if (EdsDownload(item, info.size, stream.Get()) != kEdsErr_OK)
        return nullptr;

    const NamedImage kind = ClassifyDownload(cameraFilename, camera.m_lastCameraFilename);
    if (kind == NamedImage::PairedJpeg)
    {
        // A waiting bracketing series waits for this half too.
        wxCriticalSectionLocker lock(camera.m_critSect);
        camera.m_progress = 0;
    }
    camera.m_lastCameraFilename = cameraFilename;

    void* pointer = nullptr;
    EdsUInt64 received = 0;
    if (EdsGetPointer(stream.Get(), &pointer) != kEdsErr_OK || !pointer)
        return nullptr;
    // A stream that got less than the whole file holds no whole picture.
    if (EdsGetLength(stream.Get(), &received) != kEdsErr_OK || received != info.size)
        return nullptr;
    unsigned char* bytes = static_cast<unsigned char*>(pointer);

    // One snapshot of the main window's settings for the stamping and the name.
    const NamingSettings settings = DownloadNamingSettings().Get();
    Exif exif(bytes, length);
    const int rotation = StampedRotation(DownloadOrientation());
    if (rotation >= 0)
        exif.SetOrientation(rotation, bytes, length);
    if (!settings.comment.empty())
        exif.SetComment(settings.comment, bytes, length);

    wxString error;
    wxString refusedPath;
    wxString reason;
    if (!camera.m_previewRelease)
    {
        const wxString path =
            DownloadFileNamer().GetFilename(settings, kind, &exif, cameraFilename.Left(8));
        const SavedPicture saved =
            SavePicture(path, bytes, length, UnsavedPictureFolders(settings.homeFolder));
        exif.m_path = saved.path;
        if (!saved.refused.empty())
        {
            error = _("Error writing file: ") + saved.refused;
            refusedPath = saved.refused;
            reason = saved.reason;
        }
    }

    auto event = std::make_unique<CDisplayImageEvent>(WM_DISPLAY_IMAGE, 0);
    event->m_length = uint32_t(length);
    event->m_bytes = new unsigned char[length];
    std::memcpy(event->m_bytes, bytes, length);
    event->m_exif = exif;
    event->m_error = error;
    event->m_refusedPath = refusedPath;
    event->m_errorReason = reason;
    return event;
}

}  // namespace

void SetDownloadOrientation(int orientationSetting)
{
    gs_downloadOrientation = orientationSetting;
}

int DownloadOrientation()
{
    return gs_downloadOrientation;
}

int StampedRotation(int orientationSetting)
{
    switch (orientationSetting)
    {
    case 0:
        return 0;
    case 1:
        return 270;
    case 2:
        return 90;
    case 3:
        return 180;
    default:
        return -1;
    }
}

void CCamera::handleObjectEvent(uint32_t event, __EdsObject* item)
{
    if (event == kEdsObjectEvent_DirItemCreated)
    {
        // These bodies report no job status for a picture kept on the card.
        if (m_is1DMkIV || m_is1DMkIII || m_is1DsMkIII || m_is50D || m_is7D)
            PostCommand(WM_JOB_STATUS, 0);
    }
    else if (event == kEdsObjectEvent_DirItemRequestTransfer && item)
    {
        DownloadingFlag downloading(*this);
        std::unique_ptr<CDisplayImageEvent> image;
        try
        {
            image = DownloadImage(*this, item);
        }
        catch (...)
        {
            image.reset();
        }
        // The main window ends the shot on this event: a failed download
        // must still send one.
        if (!image)
            image = FailedDownload();
        // The camera holds the picture until told, on every path.
        EdsDownloadComplete(item);
        Post(*image);
    }
    // The item is ours once, whatever the event.
    if (item)
        EdsRelease(item);
}
