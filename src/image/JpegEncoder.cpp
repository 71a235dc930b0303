/*
 * Compresses rows of pixels held in memory through libjpeg and returns the result as a vector.
 * EncodeJpeg fills a zeroed job, RunEncode sets the point that library errors jump back to, and
 * WriteScanlines makes the compression calls beneath it. The job carries input, output and error
 * message between the three, so a failure leaves its text there for EncodeJpeg to throw.
 */
#include "image/JpegEncoder.h"

#include "image/JpegSource.h"

#include <wx/string.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Kept on the heap so that its fields hold their values across a longjmp, which is not assured for
// changed locals of the setjmp frame.
struct EncodeJob
{
    KQ_jpeg_error error;
    jpeg_compress_struct cinfo;
    const unsigned char* pixels;
    int width;
    int height;
    int components;
    J_COLOR_SPACE colourSpace;
    int quality;
    unsigned char* output;
    unsigned long outputSize;
};

// Only plain data here: an error longjmps out of this frame.
void WriteScanlines(EncodeJob* job)
{
    jpeg_compress_struct* cinfo = &job->cinfo;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, &job->output, &job->outputSize);
    cinfo->image_width = JDIMENSION(job->width);
    cinfo->image_height = JDIMENSION(job->height);
    cinfo->input_components = job->components;
    cinfo->in_color_space = job->colourSpace;
    // The defaults depend on in_color_space and reset the quality, so this call goes after the
    // first and before the second.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job->quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    const size_t stride = size_t(job->width) * job->components;
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job->pixels + cinfo->next_scanline * stride);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
}

bool RunEncode(EncodeJob* job)
{
    if (setjmp(job->error.jump))
        return false;
    WriteScanlines(job);
    return true;
}

}  // namespace

std::vector<unsigned char> EncodeJpeg(const unsigned char* pixels, int width, int height, int components,
                                      J_COLOR_SPACE colourSpace, int quality)
{
    auto job = std::make_unique<EncodeJob>();
    // Zeroing leaves output null, which makes jpeg_mem_dest allocate the buffer itself.
    std::memset(job.get(), 0, sizeof(EncodeJob));
    job->pixels = pixels;
    job->width = width;
    job->height = height;
    job->components = components;
    job->colourSpace = colourSpace;
    job->quality = quality;
    job->cinfo.err = KQ_setup_jpeg_error(&job->error.mgr);
    const bool encoded = RunEncode(job.get());
    std::vector<unsigned char> result;
    if (encoded)
        result.assign(job->output, job->output + job->outputSize);
    const wxString message(job->error.message, wxConvISO8859_1);
    jpeg_destroy_compress(&job->cinfo);
    std::free(job->output);
    if (!encoded)
        throw message;
    return result;
}
