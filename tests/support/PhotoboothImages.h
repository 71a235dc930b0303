#pragma once
// Photobooth test pictures made with the file builder: flat-colour artwork
// and screens, shots of four coloured quadrants (to see rotation and crop),
// a truncated JPEG; and a colour check with a tolerance for JPEG's blur.

#include "sdk/builder/FileBuilder.h"

#include <wx/colour.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace photobooth_images {

inline const wxColour kRed(220, 30, 30);
inline const wxColour kGreen(30, 200, 40);
inline const wxColour kBlue(30, 40, 210);
inline const wxColour kYellow(230, 220, 30);

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Top-left, top-right, bottom-left, bottom-right.
inline std::vector<uint8_t> QuadrantJpeg(int width, int height, const wxColour (&quadrants)[4])
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const wxColour& c = quadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = c.Red();
            p[1] = c.Green();
            p[2] = c.Blue();
        }
    return FileBuilder::EncodeJpeg(rgb, width, height, 95);
}

inline std::vector<uint8_t> FlatJpeg(int width, int height, const wxColour& colour)
{
    const wxColour all[4] = {colour, colour, colour, colour};
    return QuadrantJpeg(width, height, all);
}

inline bool WriteQuadrantShot(const std::string& path, int width, int height)
{
    const wxColour quadrants[4] = {kRed, kGreen, kBlue, kYellow};
    return WriteBytes(path, QuadrantJpeg(width, height, quadrants));
}

inline bool WriteFlat(const std::string& path, int width, int height, const wxColour& colour)
{
    return WriteBytes(path, FlatJpeg(width, height, colour));
}

// The first half of a JPEG: a header that reads, data that ends too soon.
inline bool WriteTruncated(const std::string& path, int width, int height)
{
    std::vector<uint8_t> bytes = FlatJpeg(width, height, kRed);
    bytes.resize(bytes.size() / 2);
    return WriteBytes(path, bytes);
}

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline bool Near(const wxColour& a, const wxColour& b, int tolerance = 40)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

}  // namespace photobooth_images
