// varlen-test: sanitize
// Files from other readers' bug reports, and every cut of a camera file:
// read without a crash, a hang or a read outside the buffer (the sanitizer
// build checks the last), and the writers stay inside the buffer.
#include <gtest/gtest.h>

#include "image/Exif.h"
#include "image/ExifStrip.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TempDir.h"

#include <filesystem>

namespace {

// Everything the program does with a downloaded file's bytes.
void Survive(std::vector<unsigned char> data)
{
    // An exact-size heap copy, so a read one past the end is caught.
    Exif exif(data.data(), data.size());
    const Exif copy = exif;
    (void)copy.GetExposureSummary();
    exif.SetOrientation(90, data.data(), data.size());
    exif.SetComment(wxString('c', 300), data.data(), data.size());
    TiffStrip strip;
    if (FindCr2Strip(data.data(), data.size(), strip))
    {
        EXPECT_LE(strip.offset + strip.length, data.size());
    }
}

}  // namespace

TEST(ExifMalformed, EveryCorpusFileIsSurvived)
{
    const std::string corpus = CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "corpus absent";
    int files = 0;
    for (const char* folder : {"/malformed", "/camera"})
        for (const auto& entry : std::filesystem::directory_iterator(corpus + folder))
        {
            SCOPED_TRACE(entry.path().string());
            Survive(ReadFile(entry.path().string()));
            ++files;
        }
    EXPECT_GT(files, 6);
}

TEST(ExifMalformed, EveryCutOfACameraFileIsSurvived)
{
    FileBuilder::ExifFields f;
    f.owner = "Jane Doe";
    f.comment = "Studio A";
    FileBuilder::SetInFocusPoints(f, 0x1FF);
    for (FileBuilder::ByteOrder order : {FileBuilder::ByteOrder::Little, FileBuilder::ByteOrder::Big})
    {
        f.byteOrder = order;
        f.rawPaddingBytes = 0;
        for (const std::vector<uint8_t>& file : {FileBuilder::BuildJpeg(f), FileBuilder::BuildCr2(f)})
        {
            const size_t exifEnd = std::min<size_t>(file.size(), 2600);
            for (size_t length = 0; length < exifEnd; ++length)
                Survive(std::vector<unsigned char>(file.begin(), file.begin() + length));
        }
    }
}
