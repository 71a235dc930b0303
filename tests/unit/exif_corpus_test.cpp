// Real camera files: the values another EXIF tool reads from them.
#include <gtest/gtest.h>

#include "image/Exif.h"
#include "support/TempDir.h"


namespace {

}  // namespace

// Reads real camera pictures through Exif and compares its fields with reference values, then
// changes one picture and reads it again. An Exif is built from a whole file held in memory, and
// its setters write into the buffer they are given, so nothing on disk changes. Both tests are
// skipped when CorpusDir gives an empty path.
TEST(ExifCorpus, CameraFilesReadAsAnEstablishedToolReadsThem)
{
    const std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "corpus absent";
    // Reference values from exiftool 12.57. Differences by design: the
    // firmware text ends at its last digit ("Firmware Version Alpha" has
    // none), ISO is the EXIF ISOSpeedRatings only (the PowerShots have none),
    // and the 40D file has lost its maker note.
    const struct {
        const char* file; const char* model; const char* serial; const char* owner; const char* firmware;
        const char* exposure; const char* fNumber; int iso; int rotation; const char* dateTime;
    } cases[] = {
        {"Canon_40D.jpg", "Canon EOS 40D", "", "", "", "1/160", "7.1", 100, 0, "2008:07:31 10:38:11"},
        {"exiv2-canon-eos-20d.jpg", "Canon EOS 20D", "1731000068", "unknown", "Firmware 2.0.3",
         "1/60", "5.6", 100, 0, "2006:08:02 21:53:01"},
        {"exiv2-canon-eos-300d.jpg", "Canon EOS 300D DIGITAL", "0570004681", "", "Firmware Version 1.0.2",
         "1/80", "5.6", 100, 90, "2003:09:26 08:19:51"},
        {"exiv2-canon-eos-d30.jpg", "Canon EOS D30", "093107059", "", "", "1/350", "4.0", 100, 0,
         "2000:10:04 13:55:05"},
        {"exiv2-canon-powershot-a520.jpg", "Canon PowerShot A520", "", "", "Firmware Version 1.00",
         "1/1000", "4.0", 0, 0, "2006:01:28 10:51:28"},
        {"exiv2-canon-powershot-s40.jpg", "Canon PowerShot S40", "", "Andreas Huggel", "Firmware Version 1.10",
         "1/500", "4.9", 0, 0, "2003:12:14 12:01:44"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::vector<unsigned char> data = ReadFile(corpus + "/camera/" + c.file);
        // A file that is missing from a corpus that is present fails the test here, instead of
        // passing empty data on to Exif.
        ASSERT_FALSE(data.empty());
        const Exif exif(data.data(), data.size());
        EXPECT_EQ(exif.m_model, c.model);
        EXPECT_EQ(exif.m_serialNumber, c.serial);
        EXPECT_EQ(exif.m_owner, c.owner);
        EXPECT_EQ(exif.m_firmware, c.firmware);
        EXPECT_EQ(exif.m_exposureTime, c.exposure);
        EXPECT_EQ(exif.m_fNumber, c.fNumber);
        EXPECT_EQ(exif.m_iso, c.iso);
        EXPECT_EQ(exif.m_rotation, c.rotation);
        EXPECT_EQ(exif.m_dateTime, c.dateTime);
        EXPECT_TRUE(exif.m_littleEndian);
        // The sum is 2 bytes for SOI, 18 for the JFIF segment, 4 for the APP1 marker and length,
        // and 6 for the Exif signature: 30.
        EXPECT_EQ(exif.m_tiffOffset, 30u);  // after SOI and a JFIF APP0
        EXPECT_NE(exif.m_orientationEntry, 0u);
        EXPECT_NE(exif.m_commentEntry, 0u);
    }
}

TEST(ExifCorpus, CameraFilesTakeANewOrientationAndComment)
{
    const std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "corpus absent";
    std::vector<unsigned char> data = ReadFile(corpus + "/camera/exiv2-canon-eos-20d.jpg");
    Exif exif(data.data(), data.size());
    // This file reads as 0 in the table above, so 270 can only come from the write.
    exif.SetOrientation(270, data.data(), data.size());
    exif.SetComment(wxString::FromUTF8("Hochzeit M\xC3\xBCller"), data.data(), data.size());
    // A second Exif parses the changed buffer afresh, so the checks see the written bytes and not
    // values the first object might have kept.
    const Exif again(data.data(), data.size());
    EXPECT_EQ(again.m_rotation, 270);
    EXPECT_EQ(again.m_comment, wxString::FromUTF8("Hochzeit M\xC3\xBCller"));
    // The same serial number as in the table shows that the two writes left this other part of the
    // data readable.
    EXPECT_EQ(again.m_serialNumber, "1731000068");
}
