// varlen-test: sanitize tsan
// Many RAW+JPEG shots through the shot threads, the stand-in's event thread
// and the download: every picture lands on disk once, byte for byte as the
// camera sent it, and no name is given twice.
#include "ShotFixture.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr int kShots = 500;

class DownloadSoak : public ShotFixture
{
};

}  // namespace

TEST_F(DownloadSoak, EveryPictureOnDiskOnceAndUnchanged)
{
    sdksim::SetDeterministicEvents(false);
    sdksim::UseRealClock();
    sdksim::SetShotDelay(0);
    std::mutex madeMutex;
    std::map<std::string, std::vector<uint8_t>> made;  // the camera's file name -> its bytes
    sdksim::SetPictureMaker([&](const sdksim::ShotFile& file) {
        std::vector<uint8_t> bytes = sdksim::CameraPicture(file);
        std::lock_guard<std::mutex> lock(madeMutex);
        made[file.fileName] = bytes;
        return bytes;
    });
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 5D Mark II", kEdsPropID_ImageQuality, 0x00640013));
    Connect("Canon EOS 5D Mark II");

    for (int shot = 1; shot <= kShots; ++shot)
    {
        // Each shot after the previous one has arrived, as the main window does.
        sdksim::SetJpegBeforeRaw(m_body, shot % 2 == 0);
        m_camera->Release();
        ASSERT_TRUE(m_sink.WaitUntil([&] { return m_sink.ImageCount() == size_t(2 * shot); })) << "shot " << shot;
    }
    sdksim::WaitUntilEventsDelivered();

    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), size_t(2 * kShots));
    std::set<wxString> paths;
    for (const ShotSink::Image& image : images)
    {
        EXPECT_TRUE(image.error.empty()) << image.error;
        EXPECT_TRUE(paths.insert(image.exif.m_path).second) << "named twice: " << image.exif.m_path;
        EXPECT_EQ(ReadFile(std::string(image.exif.m_path.utf8_str())), image.bytes) << image.exif.m_path;
    }
    wxArrayString onDisk;
    wxDir::GetAllFiles(wxString::FromUTF8(Folder()), &onDisk, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(onDisk.size(), size_t(2 * kShots));

    // Shot n is n.JPG and n.CR2, each the camera's IMG_n file unchanged.
    ASSERT_EQ(made.size(), size_t(2 * kShots));
    for (int shot = 1; shot <= kShots; ++shot)
    {
        for (const char* extension : {"JPG", "CR2"})
        {
            char saved[32], camera[32];
            std::snprintf(saved, sizeof saved, "%04d.%s", shot, extension);
            std::snprintf(camera, sizeof camera, "IMG_%04d.%s", shot, extension);
            EXPECT_EQ(ReadFile(InFolder(saved)), made[camera]) << saved;
        }
    }
    ExpectOnlyTheCameraHeld();
}
