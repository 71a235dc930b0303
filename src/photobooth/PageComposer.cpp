/*
 * Builds a photobooth page as an image and, when the job asks, writes it out as a JPEG.
 * ComposeAndSave calls ComposePage, which loads the artwork, has the geometry code place it from
 * the loaded sizes, decodes the shots on threads of their own, pastes them into their cells and
 * blends the caption in last. Only the composing thread writes to the page; the decoding threads
 * read the job and the grid by reference, so both must stay unchanged until the decodes end. A
 * page that is not ok stops the work before any file is written.
 */
#include "photobooth/PageComposer.h"

#include "camera/PictureSaving.h"
#include "camera/DownloadFolder.h"
#include "image/JpegDecoder.h"
#include "image/JpegPixels.h"
#include "photobooth/PageGeometry.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>

namespace {

// Threads sharpening one shot; four shots decode side by side as well.
const int kSharpenStrips = 4;

// The loaded pieces of one page. A piece whose file is absent or fails to load stays a not-ok
// image; SizeOf then reports it as empty and the layout plans no copy of it.
struct Artwork
{
    wxImage background, footer, header, right, left, middle;

    const wxImage& Piece(ArtworkPiece piece) const
    {
        switch (piece)
        {
        case ArtworkPiece::Background: return background;
        case ArtworkPiece::Footer: return footer;
        case ArtworkPiece::Header: return header;
        case ArtworkPiece::Right: return right;
        case ArtworkPiece::Left: return left;
        case ArtworkPiece::Middle: return middle;
        }
        return background;
    }
};

wxImage LoadArtwork(const wxString& dir, const char* name)
{
    const wxString path = dir + name;
    wxImage image;
    // The check keeps an absent piece from reaching LoadFile, which would log an error for it.
    if (wxFileExists(path))
        image.LoadFile(path);
    return image;
}

wxSize SizeOf(const wxImage& image)
{
    return image.IsOk() ? image.GetSize() : wxSize();
}

// Pastes `source` of the image at `dest`; Paste clips at the page's edges.
void PasteClipped(wxImage& page, const wxImage& image, const wxRect& source, wxPoint dest)
{
    if (!image.IsOk() || source.width <= 0 || source.height <= 0)
        return;
    // A whole image is pasted directly, which spares the temporary copy GetSubImage makes;
    // background tiles always take this way.
    if (source == wxRect(wxPoint(0, 0), image.GetSize()))
        page.Paste(image, dest.x, dest.y);
    else
        page.Paste(image.GetSubImage(source), dest.x, dest.y);
}

// Mixes the caption colour into the page by the mask's coverage, clipping pixel by pixel because
// the origin may put part of the mask off the page. Adding 127 before dividing by 255 rounds to
// the nearest value: a page value of 200 under black text at coverage 128 gives (200 * 127 + 0 +
// 127) / 255 = 100.
void BlendCaption(wxImage& page, const wxImage& mask, wxPoint origin, const wxColour& colour)
{
    if (!mask.IsOk() || !colour.IsOk())
        return;
    const int pageW = page.GetWidth();
    const int pageH = page.GetHeight();
    unsigned char* pixels = page.GetData();
    const unsigned char* coverage = mask.GetData();
    const int tint[3] = {colour.Red(), colour.Green(), colour.Blue()};
    for (int y = 0; y < mask.GetHeight(); ++y)
    {
        const int py = origin.y + y;
        if (py < 0 || py >= pageH)
            continue;
        for (int x = 0; x < mask.GetWidth(); ++x)
        {
            const int px = origin.x + x;
            if (px < 0 || px >= pageW)
                continue;
            // Three bytes per pixel, of which only the first, red, is read. The index is computed
            // in size_t so that a large mask cannot overflow int.
            const int a = coverage[(static_cast<size_t>(y) * mask.GetWidth() + x) * 3];
            if (a == 0)
                continue;
            unsigned char* p = pixels + (static_cast<size_t>(py) * pageW + px) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>((p[c] * (255 - a) + tint[c] * a + 127) / 255);
        }
    }
}

// Sharpens in horizontal strips side by side, each with a row of its
// neighbours around it, so the result is the whole picture's sharpening.
void SharpenInStrips(wxImage& image, int amount)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // A strip has at least 64 rows unless the picture itself is smaller: 200 rows make 3 strips,
    // fewer than 128 make one.
    const int strips = std::max(1, std::min(kSharpenStrips, height / 64));
    const size_t stride = static_cast<size_t>(width) * 3;
    unsigned char* pixels = image.GetData();
    std::vector<std::future<void>> running;
    // Sized before the first thread starts, so the vector never reallocates while the threads fill
    // their own elements.
    std::vector<std::vector<unsigned char>> results(strips);
    for (int k = 0; k < strips; ++k)
    {
        running.push_back(std::async(std::launch::async, [&, k] {
            // With 1000 rows in 4 strips, strip 1 owns rows 250 to 499 and reads 249 to 500.
            // Multiplying before dividing makes each strip begin exactly where the last one ended,
            // whatever the remainder.
            const int y0 = height * k / strips;
            const int y1 = height * (k + 1) / strips;
            const int from = std::max(0, y0 - 1);
            const int to = std::min(height, y1 + 1);
            std::vector<unsigned char>& strip = results[k];
            strip.assign(pixels + from * stride, pixels + to * stride);
            gaSharpenImage(strip.data(), width, to - from, amount);
            // Drops the borrowed row above, which the first strip does not have; the resize then
            // cuts off the one below.
            strip.erase(strip.begin(), strip.begin() + (y0 - from) * stride);
            strip.resize(static_cast<size_t>(y1 - y0) * stride);
        }));
    }
    // get() waits for the strip and rethrows what its thread threw, so a failed strip never
    // reaches the write-back.
    for (std::future<void>& strip : running)
        strip.get();
    // Written back only once every strip has read its neighbours' rows.
    for (int k = 0; k < strips; ++k)
        std::copy(results[k].begin(), results[k].end(), pixels + (height * k / strips) * stride);
}

// One shot decoded for its cell, turned, cropped, then sharpened and
// greyed (cropping first spares sharpening what the cell leaves out); not
// ok when unreadable.
wxImage DecodeShot(const PageJob& job, const PageGrid& grid, const wxString& path)
{
    const bool rotated = RotateShots(grid, job.rotateToFitPaper);
    // The file's header is read only for crop-to-fit, as ShotTarget returns the plain box
    // otherwise. With cropping the target may exceed the box on one side, and the excess is cut
    // off below.
    const wxSize target = ShotTarget(grid, job.cropToFit ? JpegFileSize(path) : wxSize(), rotated, job.cropToFit);
    wxImage shot;
    try
    {
        shot = GetImageFromJpeg(path, target.x, target.y, rotated ? 90 : 0, false, 0);
    }
    catch (const wxString&)
    {
        // A decoder error ends here instead of travelling through the future, so one bad file
        // costs its own cell and not the page.
        return wxImage();
    }
    if (!shot.IsOk())
        return shot;
    if (shot.GetWidth() > grid.boxW || shot.GetHeight() > grid.boxH)
        shot = shot.GetSubImage(CropToBox(shot.GetSize(), grid));
    // Amounts outside 1 to 100 leave the shot unsharpened.
    if (job.sharpeningAmount >= 1 && job.sharpeningAmount <= 100)
        SharpenInStrips(shot, job.sharpeningAmount);
    if (job.bw)
        MakeGrey(shot.GetData(), shot.GetWidth(), shot.GetHeight());
    return shot;
}

}  // namespace

wxImage ComposePage(const PageJob& job)
{
    if (!job.page.IsOk() || job.numberOfImages < 1 || job.shots.empty())
        return wxImage();
    // The pixels are not cleared here, since the fill below sets every byte.
    wxImage page(job.page.width, job.page.height, false);
    if (!page.IsOk())
        return page;
    // White, as paper is.
    std::fill_n(page.GetData(), static_cast<size_t>(job.page.width) * job.page.height * 3, 0xFF);

    Artwork art;
    art.background = LoadArtwork(job.imageDir, "/background.jpg");
    art.footer = LoadArtwork(job.imageDir, "/footer.jpg");
    art.header = LoadArtwork(job.imageDir, "/header.jpg");
    art.right = LoadArtwork(job.imageDir, "/right.jpg");
    art.left = LoadArtwork(job.imageDir, "/left.jpg");
    // Loaded under the same condition as LayOutPage uses: with one column there is no gap for a
    // strip to stand in.
    if (job.cols >= 2)
        art.middle = LoadArtwork(job.imageDir, "/middle.jpg");
    const ArtworkSizes sizes{SizeOf(art.background), SizeOf(art.footer), SizeOf(art.header),
                             SizeOf(art.right),      SizeOf(art.left),   SizeOf(art.middle)};

    // The sizes must come from the images loaded above, because the source rectangles planned here
    // are cut from those same images.
    const PageLayout layout =
        LayOutPage(job.page.width, job.page.height, job.page.widthMm, sizes, job.rows, job.cols, job.borderInMM);
    for (const ArtworkCopy& copy : layout.artwork)
        PasteClipped(page, art.Piece(copy.piece), copy.source, copy.dest);

    const PageGrid& grid = layout.grid;
    if (grid.HasRoom())
    {
        // Each shot decodes on a thread of its own: the decodes are the
        // page's work, and they share nothing until they are pasted.
        const int count = std::min<int>(job.numberOfImages, static_cast<int>(job.shots.size()));
        // Declared after the layout, so if a get() below throws, the futures are destroyed first
        // and wait for their threads while the grid still exists.
        std::vector<std::future<wxImage>> decoded;
        for (int i = 0; i < count; ++i)
            decoded.push_back(std::async(std::launch::async, DecodeShot, std::cref(job), std::cref(grid),
                                         std::cref(job.shots[i])));
        for (int i = 0; i < count; ++i)
        {
            // Results are taken in shot order, whichever decode finishes first, and pasted on this
            // thread alone.
            const wxImage shot = decoded[i].get();
            if (!shot.IsOk())
                continue;  // an unreadable shot leaves its cell empty
            for (const wxPoint& at : ShotPositions(i, job.numberOfImages, shot.GetSize(), grid,
                                                   job.repeatToFillEmptyCols))
                page.Paste(shot, at.x, at.y);
        }
    }

    // Blended last, so the caption lies over both artwork and shots.
    BlendCaption(page, job.captionMask, job.captionOrigin, job.captionColour);
    return page;
}

PageOutcome ComposeAndSave(const PageJob& job)
{
    const wxImage page = ComposePage(job);
    if (!page.IsOk())
        return PageOutcome::NoPage;
    // Only the values 1 and 2 ask for a copy; with any other the outcome is Composed and job.path
    // is not used.
    if (job.saveJpegCopyOfPrints != 1 && job.saveJpegCopyOfPrints != 2)
        return PageOutcome::Composed;
    CreateDir(wxFileName(job.path).GetPath());
    return WriteJpegFile(page, job.path) ? PageOutcome::Saved : PageOutcome::SaveFailed;
}

bool WriteJpegFile(const wxImage& image, const wxString& path)
{
    wxMemoryOutputStream encoded;
    if (!image.SaveFile(encoded, wxBITMAP_TYPE_JPEG))
        return false;
    const size_t length = encoded.GetLength();
    std::vector<char> bytes(length);
    // An empty encoding or a short copy fails here, before any file is created.
    if (length == 0 || encoded.CopyTo(bytes.data(), length) != length)
        return false;

    // A new file only: a name is never reused, and a failed write leaves
    // nothing behind.
    return WriteNewFile(path, reinterpret_cast<const unsigned char*>(bytes.data()), length) == 0;
}

// Walks the JPEG's marker segments without decoding pixels. Each way out of the loop other than a
// complete frame header with positive sides leaves the size empty, and the file is closed on all
// of them.
wxSize JpegFileSize(const wxString& path)
{
    FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file)
        return wxSize();
    wxSize size;
    if (std::fgetc(file) == 0xFF && std::fgetc(file) == 0xD8)
    {
        // Walk the segments up to the first start-of-frame.
        for (;;)
        {
            int marker = std::fgetc(file);
            if (marker != 0xFF)
                break;
            // Any number of 0xFF fill bytes may stand before the marker code.
            while (marker == 0xFF)
                marker = std::fgetc(file);
            // End of file, end of image or start of scan: no frame header came before the picture
            // data, so the search is over.
            if (marker == EOF || marker == 0xD9 || marker == 0xDA)
                break;
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
                continue;  // no length
            const int hi = std::fgetc(file);
            const int lo = std::fgetc(file);
            if (hi == EOF || lo == EOF)
                break;
            // Big-endian, and counting its own two bytes: 00 11 is 17, of which 15 are left to
            // skip. Less than 2 is malformed and would move the reading position backwards.
            const long length = (hi << 8) | lo;
            if (length < 2)
                break;
            // C4, C8 and CC lie in the same range but are Huffman tables, a reserved code and
            // arithmetic-coding conditioning, not frame headers.
            const bool startOfFrame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame)
            {
                // One byte of sample precision, then height before width, both big-endian: 08 0F
                // A0 17 70 is 6000 wide and 4000 high.
                unsigned char frame[5];
                if (length >= 7 && std::fread(frame, 1, 5, file) == 5)
                {
                    const int height = (frame[1] << 8) | frame[2];
                    const int width = (frame[3] << 8) | frame[4];
                    if (width > 0 && height > 0)
                        size = wxSize(width, height);
                }
                break;
            }
            if (std::fseek(file, length - 2, SEEK_CUR) != 0)
                break;
        }
    }
    std::fclose(file);
    return size;
}

wxString PageOutcomeStatus(PageOutcome outcome)
{
    switch (outcome)
    {
    case PageOutcome::NoPage: return _("Error composing photobooth page");
    case PageOutcome::SaveFailed: return _("Error saving photobooth page");
    case PageOutcome::Composed:
    case PageOutcome::Saved: break;
    }
    return wxString();
}
