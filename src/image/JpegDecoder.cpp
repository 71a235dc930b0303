#include "image/JpegDecoder.h"

#include "image/ExifStrip.h"
#include "image/Histogram.h"
#include "image/JpegGeometry.h"
#include "image/JpegPixels.h"
#include "image/JpegSource.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Bounds the library's own buffers (a progressive picture keeps all its
// coefficients): enough for the largest picture we decode.
const long kLibraryMemoryLimit = 1024L * 1024 * 1024;
const unsigned long kMinimumLength = 100;

enum class Refusal { None, TooLarge, NoMemory, NotThreeComponents };

// State of one decode, reachable from the library's callbacks.
struct DecodeJob
{
    KQ_jpeg_error error;
    jpeg_decompress_struct cinfo;
    const void* data;
    unsigned long length;
    int maxWidth;
    int maxHeight;
    unsigned char* pixels;
    Refusal refusal;
};

// Every libjpeg call of a decode. An error longjmps out of this frame, so it
// holds nothing with a destructor; what it makes lives in the job.
void ReadScanlines(DecodeJob* job)
{
    jpeg_decompress_struct* cinfo = &job->cinfo;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kLibraryMemoryLimit;
    jpeg_memory_src(cinfo, job->data, job->length);
    jpeg_read_header(cinfo, TRUE);
    // Greyscale pictures are expanded to RGB by the library; for colour
    // spaces it cannot turn into RGB (CMYK) it reports its own error.
    cinfo->out_color_space = JCS_RGB;
    cinfo->scale_num = 1;
    cinfo->scale_denom = ChooseDctScale(cinfo->image_width, cinfo->image_height, job->maxWidth, job->maxHeight);
    if (cinfo->scale_denom == 1) {
        // Less than twice the box: an eighth-scale gets closest, and the
        // library's scaled transform is cheaper than a long shrink.
        cinfo->scale_num = ChooseDctEighths(cinfo->image_width, cinfo->image_height, job->maxWidth, job->maxHeight);
        cinfo->scale_denom = 8;
    }
    jpeg_calc_output_dimensions(cinfo);
    if (int64_t(cinfo->output_width) * cinfo->output_height > kMaxDecodedPixels) {
        job->refusal = Refusal::TooLarge;
        return;
    }
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 3) {
        job->refusal = Refusal::NotThreeComponents;
        return;
    }
    const size_t stride = size_t(cinfo->output_width) * 3;
    job->pixels = static_cast<unsigned char*>(std::malloc(stride * cinfo->output_height));
    if (!job->pixels) {
        job->refusal = Refusal::NoMemory;
        return;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = job->pixels + cinfo->output_scanline * stride;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
    }
    jpeg_finish_decompress(cinfo);
}

// False when the library raised an error; the message is in job->error.
bool RunDecode(DecodeJob* job)
{
    if (setjmp(job->error.jump))
        return false;
    ReadScanlines(job);
    return true;
}

wxString RefusalText(Refusal refusal, const jpeg_decompress_struct& cinfo)
{
    switch (refusal) {
    case Refusal::TooLarge:
        return wxString::Format(_("Picture too large to decode (%u x %u pixels)"),
                                unsigned(cinfo.output_width), unsigned(cinfo.output_height));
    case Refusal::NotThreeComponents:
        return _("Unsupported colour format in JPEG data");
    case Refusal::NoMemory:
    case Refusal::None:
        break;
    }
    return _("Not enough memory to decode the picture");
}

// Decodes to the library's scaled output size; throws the library's message.
RgbPicture DecodeScaled(const void* data, unsigned long length, int maxWidth, int maxHeight)
{
    auto job = std::make_unique<DecodeJob>();
    std::memset(job.get(), 0, sizeof(DecodeJob));
    job->data = data;
    job->length = length;
    job->maxWidth = maxWidth;
    job->maxHeight = maxHeight;
    job->refusal = Refusal::None;
    job->cinfo.err = KQ_setup_jpeg_error(&job->error.mgr);

    const bool decoded = RunDecode(job.get());
    wxString message;
    if (!decoded)
        message = wxString(job->error.message, wxConvISO8859_1);
    else if (job->refusal != Refusal::None)
        message = RefusalText(job->refusal, job->cinfo);
    RgbPicture picture(job->pixels, int(job->cinfo.output_width), int(job->cinfo.output_height));
    jpeg_destroy_decompress(&job->cinfo);
    if (!message.empty())
        throw message;
    return picture;
}

bool IsTiffLike(const unsigned char* bytes)
{
    return (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == '*')
        || (bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 0 && bytes[3] == '*');
}

RgbPicture DecodeJpegOrTiffStrip(const unsigned char* data, unsigned long length, Histogram* histogram,
                                 int rotation, int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror)
{
    if (!data || length < kMinimumLength)
        return {};
    if (data[0] == 'M' && data[1] == 'M' && data[3] == '*')
        return {};
    if (data[0] == 'I' && data[1] == 'I' && data[2] == '*') {
        try {
            TiffStrip strip;
            if (!FindCr2Strip(data, length, strip))
                return {};
            // Any error in the strip gives no picture, as for the TIFF around it.
            return DecodeJpegPicture(data + strip.offset, static_cast<unsigned long>(strip.length), histogram,
                                     rotation, maxWidth, maxHeight, grey, sharpen, mirror);
        } catch (...) {
            return {};
        }
    }
    return DecodeJpegPicture(data, length, histogram, rotation, maxWidth, maxHeight, grey, sharpen, mirror);
}

wxImage ToImage(RgbPicture picture)
{
    if (!picture.IsOk())
        return wxImage();
    const int width = picture.Width();
    const int height = picture.Height();
    // The image takes the buffer over and frees it.
    return wxImage(width, height, picture.Release(), false);
}

wxBitmap* ToBitmap(const wxImage& image)
{
    if (!image.IsOk())
        return nullptr;
    return new wxBitmap(image);
}

struct FreeDeleter
{
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

RgbPicture DecodeJpegPicture(const void* data, unsigned long length, Histogram* histogram, int rotation,
                             int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror)
{
    if (!data || length < kMinimumLength)
        return {};
    if (rotation == 90 || rotation == 270)
        std::swap(maxWidth, maxHeight);
    if (histogram)
        histogram->Reset();
    if (IsTiffLike(static_cast<const unsigned char*>(data)))
        return {};
    // Nothing fits a box smaller than one pixel.
    if (maxWidth < 1 || maxHeight < 1)
        return {};

    RgbPicture picture = DecodeScaled(data, length, maxWidth, maxHeight);
    const int srcWidth = picture.Width();
    const int srcHeight = picture.Height();
    const FittedSize target = FitIntoBox(srcWidth, srcHeight, maxWidth, maxHeight);
    if (target.width < srcWidth) {
        ResampleBilinear(picture.Pixels(), srcWidth, srcHeight, target.width, target.height, histogram);
        picture.Shrink(target.width, target.height);
    } else {
        CountHistogram(picture.Pixels(), srcWidth, srcHeight, histogram);
    }

    if (sharpen >= 1 && sharpen <= 100)
        gaSharpenImage(picture.Pixels(), picture.Width(), picture.Height(), sharpen);
    if (grey)
        MakeGrey(picture.Pixels(), picture.Width(), picture.Height());
    if (!RotatePicture(picture, rotation))
        throw wxString(_("Not enough memory to decode the picture"));
    if (mirror)
        MirrorPicture(picture.Pixels(), picture.Width(), picture.Height());
    return picture;
}

wxImage jpeg_to_image_impl(const void* data, unsigned long length, Histogram* histogram, int rotation,
                           int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror)
{
    return ToImage(DecodeJpegPicture(data, length, histogram, rotation, maxWidth, maxHeight, grey, sharpen,
                                     mirror));
}

wxImage jpeg_to_image(const unsigned char* data, unsigned long length, Histogram* histogram, int rotation,
                      int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror)
{
    return ToImage(DecodeJpegOrTiffStrip(data, length, histogram, rotation, maxWidth, maxHeight, grey, sharpen,
                                         mirror));
}

wxBitmap* jpeg_to_bitmap_impl(const void* data, unsigned long length, Histogram* histogram, int rotation,
                              int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror)
{
    return ToBitmap(jpeg_to_image_impl(data, length, histogram, rotation, maxWidth, maxHeight, grey, sharpen,
                                       mirror));
}

wxBitmap* jpeg_to_bitmap(const unsigned char* data, unsigned long length, Histogram* histogram, int rotation,
                         int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror)
{
    return ToBitmap(jpeg_to_image(data, length, histogram, rotation, maxWidth, maxHeight, grey, sharpen, mirror));
}

wxImage GetImageFromJpeg(const wxString& path, int maxWidth, int maxHeight, int rotation, bool grey, int sharpen)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.fn_str(), "rb"), std::fclose);
    if (!file)
        return wxImage();
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0 || info.st_size < 0 || uint64_t(info.st_size) > 0xFFFFFFFFu)
        return wxImage();
    const size_t size = size_t(info.st_size);
    std::unique_ptr<unsigned char, FreeDeleter> buffer(static_cast<unsigned char*>(std::malloc(size ? size : 1)));
    if (!buffer || std::fread(buffer.get(), 1, size, file.get()) != size)
        return wxImage();
    file.reset();
    return jpeg_to_image(buffer.get(), size, nullptr, rotation, maxWidth, maxHeight, grey, sharpen, false);
}

wxBitmap* GetBitmapFromJpeg(const wxString& path, int maxWidth, int maxHeight, int rotation, bool grey,
                            int sharpen)
{
    return ToBitmap(GetImageFromJpeg(path, maxWidth, maxHeight, rotation, grey, sharpen));
}
