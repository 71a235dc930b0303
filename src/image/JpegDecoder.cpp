#include "image/JpegDecoder.h"

#include "image/BilinearShrink.h"
#include "image/ExifStrip.h"
#include "image/Histogram.h"
#include "image/JpegGeometry.h"
#include "image/JpegPixels.h"
#include "image/JpegSource.h"
#include "image/ShrinkWorker.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#ifdef __WXGTK3__
#include <gdk-pixbuf/gdk-pixbuf.h>
#endif

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>

namespace {

// Bounds the library's own buffers (a progressive picture keeps all its
// coefficients): enough for the largest picture we decode.
const long kLibraryMemoryLimit = 1024L * 1024 * 1024;
const unsigned long kMinimumLength = 100;

enum class Refusal { None, TooLarge, NoMemory, NotThreeComponents, CutShort };

// State of one decode, reachable from the library's callbacks. The shrink and
// the buffers are made between the two library phases, outside the frames an
// error longjmps out of.
struct DecodeJob
{
    KQ_jpeg_error error;
    jpeg_decompress_struct cinfo;
    const void* data;
    unsigned long length;
    int maxWidth;
    int maxHeight;
    Histogram* histogram;
    const BilinearShrink* shrink;  // null: the picture is kept at its decoded size
    SourceRowPair* sourceRows;     // with the shrink on this thread: the rows it reads are decoded into it
    ShrinkWorker* worker;          // or with the shrink on a thread of its own
    unsigned char* pixels;         // the picture as returned
    Refusal refusal;
};

// Every libjpeg call up to the decoded size. An error longjmps out of this
// frame, so it holds nothing with a destructor; what it makes lives in the job.
void ReadHeader(DecodeJob* job)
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
    if (int64_t(cinfo->output_width) * cinfo->output_height > kMaxDecodedPixels)
        job->refusal = Refusal::TooLarge;
}

void ReadScanline(jpeg_decompress_struct* cinfo, unsigned char* row)
{
    JSAMPROW rows = row;
    if (jpeg_read_scanlines(cinfo, &rows, 1) != 1)
        ERREXIT(cinfo, JERR_INPUT_EMPTY);
}

// The rest of the library's calls, same rules as ReadHeader. Each decoded
// row is shrunk or counted while it is still in the cache, instead of in a
// second pass over the whole decoded picture.
void ReadScanlines(DecodeJob* job)
{
    jpeg_decompress_struct* cinfo = &job->cinfo;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 3) {
        job->refusal = Refusal::NotThreeComponents;
        return;
    }
    const size_t stride = size_t(cinfo->output_width) * 3;
    const BilinearShrink* shrink = job->shrink;
    if (!shrink) {
        while (cinfo->output_scanline < cinfo->output_height) {
            unsigned char* row = job->pixels + cinfo->output_scanline * stride;
            ReadScanline(cinfo, row);
            if (job->histogram)
                job->histogram->CountRow(row, cinfo->output_width);
        }
    } else if (job->worker) {
        while (cinfo->output_scanline < cinfo->output_height) {
            const int row = int(cinfo->output_scanline);
            ReadScanline(cinfo, job->worker->RowFor(row));
            job->worker->Written(row);
        }
    } else {
        const size_t outStride = size_t(shrink->Width()) * 3;
        for (int row = 0; row < shrink->Height(); ++row) {
            while (int(cinfo->output_scanline) <= shrink->LowerRow(row))
                ReadScanline(cinfo, job->sourceRows->Receive(int(cinfo->output_scanline)));
            unsigned char* out = job->pixels + size_t(row) * outStride;
            job->sourceRows->ShrinkRow(row, out);
            if (job->histogram)
                job->histogram->CountRow(out, size_t(shrink->Width()));
        }
        // The library wants every row read, and reports damage in the last ones.
        while (cinfo->output_scanline < cinfo->output_height)
            ReadScanline(cinfo, job->sourceRows->Receive(int(cinfo->output_scanline)));
    }
    jpeg_finish_decompress(cinfo);
}

// False when the library raised an error; the message is in job->error.
bool RunDecode(DecodeJob* job, void (*step)(DecodeJob*))
{
    if (setjmp(job->error.jump))
        return false;
    step(job);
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
    case Refusal::CutShort:
        return _("The JPEG data ended before the last row of the picture");
    case Refusal::NoMemory:
    case Refusal::None:
        break;
    }
    return _("Not enough memory to decode the picture");
}

// Null when no thread can be had: the decode then shrinks on its own thread.
ShrinkWorker* StartShrinkWorker(std::unique_ptr<ShrinkWorker>& worker, const BilinearShrink& shrink,
                                unsigned char* out, Histogram* histogram)
{
    try {
        worker = std::make_unique<ShrinkWorker>(shrink, out, histogram);
    } catch (const std::system_error&) {
        worker.reset();
    }
    return worker.get();
}

// Decodes at the library's scale, shrinks to the fit into the box and counts
// the histogram of the result; throws the library's message.
RgbPicture DecodeFitted(const void* data, unsigned long length, int maxWidth, int maxHeight, Histogram* histogram)
{
    auto job = std::make_unique<DecodeJob>();
    std::memset(job.get(), 0, sizeof(DecodeJob));
    job->data = data;
    job->length = length;
    job->maxWidth = maxWidth;
    job->maxHeight = maxHeight;
    job->histogram = histogram;
    job->refusal = Refusal::None;
    job->cinfo.err = KQ_setup_jpeg_error(&job->error.mgr);

    std::unique_ptr<BilinearShrink> shrink;
    std::unique_ptr<SourceRowPair> sourceRows;
    std::unique_ptr<ShrinkWorker> worker;
    int width = 0;
    int height = 0;
    bool decoded = RunDecode(job.get(), ReadHeader);
    if (decoded && job->refusal == Refusal::None) {
        const int srcWidth = int(job->cinfo.output_width);
        const int srcHeight = int(job->cinfo.output_height);
        const FittedSize target = FitIntoBox(srcWidth, srcHeight, maxWidth, maxHeight);
        width = srcWidth;
        height = srcHeight;
        try {
            if (target.width < srcWidth) {
                shrink = std::make_unique<BilinearShrink>(srcWidth, srcHeight, target.width, target.height);
                job->shrink = shrink.get();
                width = target.width;
                height = target.height;
            }
            job->pixels = static_cast<unsigned char*>(std::malloc(RgbPicture::ByteSize(width, height)));
            if (job->pixels && shrink) {
                if (int64_t(srcWidth) * srcHeight >= ShrinkWorker::kMinimumSourcePixels)
                    job->worker = StartShrinkWorker(worker, *shrink, job->pixels, histogram);
                if (!job->worker) {
                    sourceRows = std::make_unique<SourceRowPair>(*shrink);
                    job->sourceRows = sourceRows.get();
                }
            }
        } catch (const std::bad_alloc&) {
        }
        if (!job->pixels || (job->shrink && !job->worker && !job->sourceRows))
            job->refusal = Refusal::NoMemory;
        else
            decoded = RunDecode(job.get(), ReadScanlines);
        if (job->worker) {
            if (decoded && job->refusal == Refusal::None) {
                if (!job->worker->Finish())
                    job->refusal = Refusal::CutShort;
            } else
                job->worker->Abandon();
        }
    }
    wxString message;
    if (!decoded)
        message = wxString(job->error.message, wxConvISO8859_1);
    else if (job->refusal != Refusal::None)
        message = RefusalText(job->refusal, job->cinfo);
    RgbPicture picture(job->pixels, width, height);
    jpeg_destroy_decompress(&job->cinfo);
    if (!message.empty()) {
        // Rows counted before the error describe no picture.
        if (histogram)
            histogram->Reset();
        throw message;
    }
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

#ifdef __WXGTK3__
void FreePixels(guchar* pixels, gpointer)
{
    std::free(pixels);
}
#endif

// On GTK the bitmap takes the decoded buffer over as its pixel store: a
// 21-megapixel picture is not copied once more.
wxBitmap* ToBitmap(RgbPicture picture)
{
    if (!picture.IsOk())
        return nullptr;
#ifdef __WXGTK3__
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(picture.Pixels(), GDK_COLORSPACE_RGB, FALSE, 8, picture.Width(),
                                                 picture.Height(), picture.Width() * 3, FreePixels, nullptr);
    if (pixbuf)
    {
        picture.Release();
        return new wxBitmap(pixbuf);
    }
#endif
    return ToBitmap(ToImage(std::move(picture)));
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

    RgbPicture picture = DecodeFitted(data, length, maxWidth, maxHeight, histogram);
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
    return ToBitmap(DecodeJpegPicture(data, length, histogram, rotation, maxWidth, maxHeight, grey, sharpen,
                                      mirror));
}

wxBitmap* jpeg_to_bitmap(const unsigned char* data, unsigned long length, Histogram* histogram, int rotation,
                         int maxWidth, int maxHeight, bool grey, int sharpen, bool mirror)
{
    return ToBitmap(DecodeJpegOrTiffStrip(data, length, histogram, rotation, maxWidth, maxHeight, grey, sharpen,
                                          mirror));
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
