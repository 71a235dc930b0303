// Pixels for the camera files: a synthetic scene, encoded with libjpeg.

#include "sdk/builder/JpegEncoder.h"

#include "sdk/builder/FileBuilder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace FileBuilder {

namespace {

// A repeatable pseudo-random number for a pixel.
uint32_t PixelHash(uint32_t x, uint32_t y)
{
    // Unsigned products wrap instead of overflowing, so the hash depends on x and y alone and the
    // same picture request gives the same grain on every run.
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

uint8_t WithGrain(uint8_t value, uint32_t random, int grain)
{
    // The offset runs from -grain to +grain. With grain 3, random % 7 gives 0 to 6, and
    // subtracting 3 gives -3 to 3.
    const int offset = int(random % uint32_t(2 * grain + 1)) - grain;
    const int result = value + offset;
    // Clamped before the cast, which would wrap: 254 + 3 is 257 and would come out as 1 instead of
    // 255.
    return static_cast<uint8_t>(result < 0 ? 0 : result > 255 ? 255 : result);
}

}  // namespace

std::vector<uint8_t> SyntheticScene(int width, int height, int variant, int grain)
{
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    // The variant moves the disc in steps of an eighth: width 800 and variant 3 give 800 * 5 / 8 =
    // 500.
    const int discX = width * (2 + variant % 5) / 8, discY = height / 2;
    // The + 1 keeps the radius above zero, so even a picture of one pixel has its centre inside
    // the disc.
    const int radius = (width < height ? width : height) / 4 + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
            // Sky-to-ground gradient with vertical bars: edges for sharpening
            // and focus, every level for the histogram.
            p[0] = static_cast<uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            // The last row reaches exactly 255: height 5 gives 0, 63, 127, 191, 255. A single row
            // divides by 1 rather than by 0.
            p[1] = static_cast<uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            // Bars are eight pixels wide, and an odd variant swaps the light and dark ones.
            p[2] = static_cast<uint8_t>(((x / 8 + variant) % 2) ? 200 : 60);
            const int dx = x - discX, dy = y - discY;
            if (dx * dx + dy * dy < radius * radius)
            {
                p[0] = 240;
                p[1] = static_cast<uint8_t>(40 + 30 * (variant % 7));
                p[2] = 30;
            }
            if (grain > 0)
            {
                // One hash serves all three channels; the shifts give each its own offset, so the
                // grain is coloured rather than grey.
                const uint32_t random = PixelHash(uint32_t(x), uint32_t(y));
                p[0] = WithGrain(p[0], random, grain);
                p[1] = WithGrain(p[1], random >> 10, grain);
                p[2] = WithGrain(p[2], random >> 20, grain);
            }
        }
    return rgb;
}

namespace {

// The state of one encode. Only plain data: an error longjmps past every
// frame between the library and RunEncode.
struct EncodeJob
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Borrowed from the caller's vector, which has to outlive the encode.
    const uint8_t* pixels;
    int width;
    int height;
    int components;
    J_COLOR_SPACE colourSpace;
    int quality;
    // Allocated by the library through jpeg_mem_dest and released by EncodeJpeg.
    unsigned char* output;
    unsigned long outputSize;
};

void JumpOnError(j_common_ptr info)
{
    EncodeJob* job = static_cast<EncodeJob*>(info->client_data);
    (*info->err->format_message)(info, job->message);
    // libjpeg requires that error_exit does not return, so control goes back to the setjmp in
    // RunEncode.
    std::longjmp(job->jump, 1);
}

void WriteScanlines(EncodeJob* job)
{
    jpeg_compress_struct* info = &job->info;
    // Clears the struct but keeps err and client_data, which EncodeJpeg has set and JumpOnError
    // needs.
    jpeg_create_compress(info);
    // The output pointer is still null here, which makes the library allocate the buffer itself.
    jpeg_mem_dest(info, &job->output, &job->outputSize);
    info->image_width = static_cast<JDIMENSION>(job->width);
    info->image_height = static_cast<JDIMENSION>(job->height);
    info->input_components = job->components;
    info->in_color_space = job->colourSpace;
    // Reads in_color_space, so that is set first. It also resets the other parameters, so the
    // quality and the JFIF flag have to follow it.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, job->quality, TRUE);
    info->write_JFIF_header = FALSE;  // camera files carry EXIF, not JFIF
    jpeg_start_compress(info, TRUE);
    const size_t stride = size_t(job->width) * job->components;
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (info->next_scanline < info->image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(job->pixels + info->next_scanline * stride);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
}

// False when the library raised an error; its message is in job->message.
bool RunEncode(EncodeJob* job)
{
    // The first return is 0 and leads to the encode; a jump from JumpOnError returns 1. This frame
    // must still be active at that moment, so WriteScanlines is called from here.
    if (setjmp(job->jump))
        return false;
    WriteScanlines(job);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int components,
                                J_COLOR_SPACE colourSpace, int quality)
{
    if (width < 1 || height < 1 || components < 1 || pixels.size() < size_t(width) * height * components)
        throw std::invalid_argument("picture size does not match its pixels");
    auto job = std::make_unique<EncodeJob>();
    // Zeroing gives jpeg_mem_dest its null output pointer and lets jpeg_destroy_compress cope with
    // a struct whose creation failed.
    std::memset(job.get(), 0, sizeof(EncodeJob));
    job->pixels = pixels.data();
    job->width = width;
    job->height = height;
    job->components = components;
    job->colourSpace = colourSpace;
    job->quality = quality;
    // jpeg_std_error fills in every handler, so error_exit is replaced only afterwards.
    job->info.err = jpeg_std_error(&job->error);
    job->error.error_exit = JumpOnError;
    job->info.client_data = job.get();
    const bool encoded = RunEncode(job.get());
    std::vector<uint8_t> jpeg;
    // Copied out before the library's buffer is freed below.
    if (encoded)
        jpeg.assign(job->output, job->output + job->outputSize);
    jpeg_destroy_compress(&job->info);
    std::free(job->output);
    // Thrown only after the cleanup; runtime_error copies the message, so it outlives the job.
    if (!encoded)
        throw std::runtime_error(job->message);
    return jpeg;
}

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality)
{
    return EncodeJpeg(rgb, width, height, 3, JCS_RGB, quality);
}

}  // namespace FileBuilder
