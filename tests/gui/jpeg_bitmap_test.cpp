// Bitmaps made straight from decoded pixels hold exactly the pixels of the
// image form, and draw them, for every row length (3 bytes a pixel, so rows
// need not be a multiple of 4 bytes) and every turn.
#include <gtest/gtest.h>

#include "image/Histogram.h"
#include "image/JpegDecoder.h"
#include "sdk/builder/FileBuilder.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>
#include <vector>

namespace {

// The first pixel that differs, or "" when the images are the same.
std::string FirstDifference(const wxImage& expected, const wxImage& actual)
{
    if (expected.GetSize() != actual.GetSize())
        return "sizes differ";
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < expected.GetWidth(); ++x)
            if (expected.GetRed(x, y) != actual.GetRed(x, y) || expected.GetGreen(x, y) != actual.GetGreen(x, y) ||
                expected.GetBlue(x, y) != actual.GetBlue(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// The bitmap drawn into a fresh one of its size.
wxImage Drawn(const wxBitmap& bitmap)
{
    wxBitmap canvas(bitmap.GetWidth(), bitmap.GetHeight());
    {
        wxMemoryDC dc(canvas);
        dc.DrawBitmap(bitmap, 0, 0, false);
    }
    return canvas.ConvertToImage();
}

}  // namespace

TEST(JpegBitmap, HoldsAndDrawsThePixelsOfTheImageForm)
{
    const struct
    {
        int width, height;
        bool cr2;
        int rotation, boxWidth, boxHeight;
        bool grey, mirror;
    } cases[] = {
        {97, 61, false, 0, 100000, 100000, false, false},  // full size, rows of 291 bytes
        {96, 64, false, 90, 100000, 100000, false, false},
        {131, 77, false, 270, 50, 50, false, true},         // shrunk, turned, mirrored
        {130, 75, false, 180, 1000, 1000, true, false},
        {201, 133, true, 0, 67, 45, false, false},          // the JPEG inside a CR2
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.cr2 ? " CR2" : " JPEG") << " turned "
                                        << c.rotation << " into " << c.boxWidth << "x" << c.boxHeight);
        FileBuilder::ExifFields fields;
        fields.width = c.width;
        fields.height = c.height;
        fields.rawPaddingBytes = 1024;
        const std::vector<uint8_t> file = c.cr2 ? FileBuilder::BuildCr2(fields) : FileBuilder::BuildJpeg(fields);

        Histogram fromImage;
        Histogram fromBitmap;
        const wxImage image = jpeg_to_image(file.data(), file.size(), &fromImage, c.rotation, c.boxWidth,
                                            c.boxHeight, c.grey, 0, c.mirror);
        const std::unique_ptr<wxBitmap> bitmap(jpeg_to_bitmap(file.data(), file.size(), &fromBitmap, c.rotation,
                                                              c.boxWidth, c.boxHeight, c.grey, 0, c.mirror));
        ASSERT_TRUE(image.IsOk());
        ASSERT_TRUE(bitmap && bitmap->IsOk());
        EXPECT_EQ(bitmap->GetWidth(), image.GetWidth());
        EXPECT_EQ(bitmap->GetHeight(), image.GetHeight());
        EXPECT_EQ(FirstDifference(image, bitmap->ConvertToImage()), "");
        EXPECT_EQ(FirstDifference(image, Drawn(*bitmap)), "");
        EXPECT_EQ(fromBitmap.Count(), fromImage.Count());
    }
}
