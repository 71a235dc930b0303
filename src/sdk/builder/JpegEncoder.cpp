// Pixels for the camera files: a synthetic scene, encoded with libjpeg.

#include "sdk/builder/FileBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace FileBuilder {

std::vector<uint8_t> SyntheticScene(int width, int height, int variant)
{
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    const int discX = width * (2 + variant % 5) / 8, discY = height / 2;
    const int radius = (width < height ? width : height) / 4 + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
            // Sky-to-ground gradient with vertical bars: edges for sharpening
            // and focus, every level for the histogram.
            p[0] = static_cast<uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = static_cast<uint8_t>(((x / 8 + variant) % 2) ? 200 : 60);
            const int dx = x - discX, dy = y - discY;
            if (dx * dx + dy * dy < radius * radius)
            {
                p[0] = 240;
                p[1] = static_cast<uint8_t>(40 + 30 * (variant % 7));
                p[2] = 30;
            }
        }
    return rgb;
}

namespace {

void ThrowOnError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(message);
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality)
{
    if (width < 1 || height < 1 || rgb.size() < size_t(width) * height * 3)
        throw std::invalid_argument("picture size does not match its pixels");
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    error.error_exit = ThrowOnError;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> jpeg;
    try
    {
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = static_cast<JDIMENSION>(width);
        info.image_height = static_cast<JDIMENSION>(height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        info.write_JFIF_header = FALSE;  // camera files carry EXIF, not JFIF
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height)
        {
            JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(info.next_scanline) * width * 3]);
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        jpeg.assign(buffer, buffer + size);
    }
    catch (...)
    {
        jpeg_destroy_compress(&info);
        free(buffer);
        throw;
    }
    jpeg_destroy_compress(&info);
    free(buffer);
    return jpeg;
}

}  // namespace FileBuilder
