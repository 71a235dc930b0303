// The stand-in's pictures: real JPEG and CR2 files at the body's aspect,
// with that body's EXIF and maker note, under the camera's own names.
#include <gtest/gtest.h>

#include "image/Exif.h"
#include "sdk/BodyProfile.h"
#include "sdk/Pictures.h"
#include "sdk/builder/FileBuilder.h"
#include "support/StandInFixture.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Received
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// Downloads every file offered into a stream of the stand-in's own memory.
EdsError DownloadAll(EdsObjectEvent event, EdsBaseRef item, void* context)
{
    auto* files = static_cast<std::vector<Received>*>(context);
    EdsDirectoryItemInfo info;
    if (event == kEdsObjectEvent_DirItemRequestTransfer && EdsGetDirectoryItemInfo(item, &info) == kEdsErr_OK)
    {
        EdsStreamRef stream = nullptr;
        void* pointer = nullptr;
        EdsUInt64 length = 0;
        if (EdsCreateMemoryStream(info.size, &stream) == kEdsErr_OK &&
            EdsDownload(item, info.size, stream) == kEdsErr_OK && EdsGetPointer(stream, &pointer) == kEdsErr_OK &&
            EdsGetLength(stream, &length) == kEdsErr_OK)
        {
            const uint8_t* bytes = static_cast<const uint8_t*>(pointer);
            files->push_back({info.szFileName, std::vector<uint8_t>(bytes, bytes + length)});
        }
        EdsDownloadComplete(item);
        if (stream)
            EdsRelease(stream);
    }
    EdsRelease(item);
    return kEdsErr_OK;
}

class SdkPictures : public StandInTest
{
protected:
    void SetUp() override
    {
        FreshStandIn();
        UseTestClock();
        sdksim::SetPictureScale(32);
    }

    void Connect(const std::string& body, uint32_t quality)
    {
        m_files.clear();
        ASSERT_NO_FATAL_FAILURE(Attach(body));
        ASSERT_TRUE(sdksim::SetValue(body, kEdsPropID_ImageQuality, quality));
        ASSERT_NO_FATAL_FAILURE(OpenSavingToHost(DownloadAll, &m_files));
    }
    void Shoot()
    {
        ASSERT_EQ(EdsSendCommand(m_camera, kEdsCameraCommand_TakePicture, 0), kEdsErr_OK);
        sdksim::AdvanceClock(1000);
        sdksim::DeliverEvents();
    }

    std::vector<Received> m_files;
};

wxImage Decode(const std::vector<uint8_t>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_JPEG);
    return image;
}

std::string Text(const wxString& text)
{
    return std::string(text.utf8_str());
}

}  // namespace

TEST_F(SdkPictures, RawAndJpegCarryTheBodysMetadataAtItsAspect)
{
    const char* const bodies[] = {"Canon EOS 5D Mark II", "Canon EOS 7D", "Canon EOS 40D", "Canon EOS 20D",
                                  "Canon EOS-1D Mark III", "Canon EOS DIGITAL REBEL XSi"};
    for (const char* name : bodies)
    {
        SetUp();
        Connect(name, 0x00640013);  // RAW + large fine JPEG
        Shoot();
        ASSERT_EQ(m_files.size(), 2u) << name;
        uint32_t colourSpace = 1;
        sdksim::Value(name, kEdsPropID_ColorSpace, colourSpace);
        const std::string stem = colourSpace == 2 ? "_MG_0001" : "IMG_0001";
        EXPECT_EQ(m_files[0].name, stem + ".CR2") << name;
        EXPECT_EQ(m_files[1].name, stem + ".JPG") << name;
        // The reader takes the image counter from the 1D bodies only.
        const uint32_t counter = std::string(name).find("1D") != std::string::npos ? 1000001u : 0u;
        const sdksim::BodyProfile* profile = sdksim::FindBodyProfile(name);
        ASSERT_TRUE(profile);

        const std::vector<uint8_t>& jpeg = m_files[1].bytes;
        Exif exif(jpeg.data(), jpeg.size());
        EXPECT_EQ(Text(exif.m_model), profile->productName) << name;
        EXPECT_EQ(Text(exif.m_owner), profile->owner) << name;
        EXPECT_EQ(std::stoul(Text(exif.m_serialNumber)), std::stoul(profile->serial)) << name;
        EXPECT_TRUE(exif.m_firmware.EndsWith(wxString::FromUTF8(profile->firmware))) << Text(exif.m_firmware);
        EXPECT_EQ(exif.m_imageCounter, counter) << name;
        EXPECT_EQ(exif.m_rotation, 0) << name;
        EXPECT_GT(exif.m_iso, 0) << name;
        EXPECT_FALSE(exif.m_exposureTime.empty()) << name;
        EXPECT_FALSE(exif.m_fNumber.empty()) << name;
        // Bodies write the nominal f-number of the aperture set, not the exact one.
        uint32_t av = 0;
        if (sdksim::Value(name, kEdsPropID_Av, av) && av == 0x30)
        {
            EXPECT_EQ(Text(exif.m_fNumber), "5.6") << name;
        }
        EXPECT_NE(exif.m_commentEntry, 0u) << name;   // room for the user's comment
        EXPECT_NE(exif.m_orientationEntry, 0u) << name;

        wxImage picture = Decode(jpeg);
        ASSERT_TRUE(picture.IsOk()) << name;
        EXPECT_EQ(picture.GetWidth(), int(std::lround(profile->sensorWidth / 32.0))) << name;
        EXPECT_EQ(picture.GetHeight(), int(std::lround(profile->sensorHeight / 32.0))) << name;

        const std::vector<uint8_t>& raw = m_files[0].bytes;
        ASSERT_GT(raw.size(), 16u);
        EXPECT_EQ(std::memcmp(raw.data(), "II*\0", 4), 0) << name;
        EXPECT_EQ(std::memcmp(raw.data() + 8, "CR", 2), 0) << name;
        EXPECT_GT(raw.size(), jpeg.size()) << name;
        Exif rawExif(raw.data(), raw.size());
        EXPECT_EQ(Text(rawExif.m_model), profile->productName) << name;
        EXPECT_EQ(rawExif.m_imageCounter, counter) << name;
        TearDown();
    }
}

TEST_F(SdkPictures, SizeAndScaleShrinkThePictureNotItsAspect)
{
    struct Case
    {
        uint32_t quality;
        int scale;
        double factor;
    };
    const Case cases[] = {
        {0x00130000, 16, 1.0},  // large fine JPEG
        {0x00130000, 64, 1.0},
        {0x02130000, 16, 0.5},  // small fine JPEG
    };
    for (const Case& c : cases)
    {
        SetUp();
        sdksim::SetPictureScale(c.scale);
        Connect("Canon EOS 40D", c.quality);
        Shoot();
        ASSERT_EQ(m_files.size(), 1u);
        wxImage picture = Decode(m_files[0].bytes);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), int(std::lround(3888 * c.factor / c.scale))) << c.quality << " " << c.scale;
        EXPECT_EQ(picture.GetHeight(), int(std::lround(2592 * c.factor / c.scale))) << c.quality << " " << c.scale;
        TearDown();
    }
}

// At full size a shot is what the camera sends: the body's pixels, a JPEG
// of several megabytes and a CR2 of about 25 MB on the 5D Mark II.
TEST_F(SdkPictures, FullSizePicturesHaveTheCamerasSizes)
{
    const int testScale = sdksim::PictureScale();
    sdksim::SetPictureScale(1);
    Connect("Canon EOS 5D Mark II", 0x00640013);  // RAW + large fine JPEG
    Shoot();
    sdksim::SetPictureScale(testScale);
    ASSERT_EQ(m_files.size(), 2u);
    const std::vector<uint8_t>& raw = m_files[0].bytes;
    const std::vector<uint8_t>& jpeg = m_files[1].bytes;
    EXPECT_GT(jpeg.size(), 3u << 20);
    EXPECT_LT(jpeg.size(), 12u << 20);
    EXPECT_GT(raw.size(), 22u << 20);
    EXPECT_LT(raw.size(), 28u << 20);
    const wxImage picture = Decode(jpeg);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetWidth(), 5616);
    EXPECT_EQ(picture.GetHeight(), 3744);
}

// Grain strays each channel at most by its amount, the same way each time.
TEST(SdkPictureGrain, GrainStaysWithinItsAmountAndRepeats)
{
    const std::vector<uint8_t> clean = FileBuilder::SyntheticScene(64, 48, 3);
    const std::vector<uint8_t> grainy = FileBuilder::SyntheticScene(64, 48, 3, 12);
    ASSERT_EQ(clean.size(), grainy.size());
    size_t changed = 0;
    for (size_t i = 0; i < clean.size(); ++i)
    {
        EXPECT_LE(std::abs(int(clean[i]) - int(grainy[i])), 12) << i;
        changed += clean[i] != grainy[i];
    }
    EXPECT_GT(changed, clean.size() / 2);
    EXPECT_EQ(FileBuilder::SyntheticScene(64, 48, 3, 12), grainy);
}

TEST_F(SdkPictures, EachShotIsAFileOfItsOwnWithTheNextNumber)
{
    Connect("Canon EOS-1D Mark III", 0x00130000);
    Shoot();
    Shoot();
    ASSERT_EQ(m_files.size(), 2u);
    EXPECT_TRUE(m_files[1].name == "IMG_0002.JPG" || m_files[1].name == "_MG_0002.JPG") << m_files[1].name;
    EXPECT_NE(m_files[0].bytes, m_files[1].bytes);
    Exif second(m_files[1].bytes.data(), m_files[1].bytes.size());
    EXPECT_EQ(second.m_imageCounter, 1000002u);
    // The body's clock at the shot: 2010-03-05, as its profile sets it.
    EXPECT_TRUE(second.m_dateTime.StartsWith("2010:03:05")) << Text(second.m_dateTime);
}

// The JPEG's compression is read from its own half of the quality code: a
// lone JPEG from the first, the JPEG beside a RAW from the second.
TEST(SdkPictureQuality, NormalJpegIsSmallerThanFineInEitherHalf)
{
    auto bytesFor = [](uint32_t quality) {
        sdksim::ShotFile file;
        file.productName = "Canon EOS 40D";
        file.fileName = "IMG_0001.JPG";
        file.imageQuality = quality;
        file.imageNumber = 1;
        file.pixelWidth = 243;
        file.pixelHeight = 162;
        return sdksim::CameraPicture(file).size();
    };
    EXPECT_LT(bytesFor(0x00120000), bytesFor(0x00130000));  // lone JPEG, normal and fine
    EXPECT_LT(bytesFor(0x00640012), bytesFor(0x00640013));  // RAW + JPEG
    EXPECT_EQ(bytesFor(0x00130000), bytesFor(0x00640013));  // both fine
}
