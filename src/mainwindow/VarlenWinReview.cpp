// Rendering the current image: preview, highlight twin, overlays, histogram.
#include "mainwindow/VarlenWin.h"

#include "image/FocusPoints.h"
#include "image/JpegDecoder.h"
#include "image/MyBitmapStatic.h"
#include "mainwindow/GridSettingsOf.h"
#include "mainwindow/ReviewOverlays.h"

#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/pen.h>


namespace {

// Fingerprint of the image's bytes. Address and length alone cannot tell two images apart when a
// freed buffer's address is used again for data of the same length; the digest can. A length of 0
// reads nothing and gives the start value.
uint64_t Digest(const unsigned char* data, uint32_t length)
{
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (uint32_t i = 0; i < length; ++i)
    {
        // FNV-1a mixes the byte in before multiplying; the other order would be a different hash.
        // The product wraps modulo 2^64, which is defined for unsigned types.
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// True when these bytes have not been reported yet; records them as reported.
bool FirstFailureOf(ReportedDecodeFailure& last, const wxString& path, const unsigned char* data,
                    uint32_t length)
{
    const ReportedDecodeFailure now{path, data, length, Digest(data, length)};
    // All four must match for a failure to count as already reported. The same file read again
    // into another buffer, for instance, differs in its address and is reported again.
    if (last.path == now.path && last.data == now.data && last.length == now.length && last.digest == now.digest)
        return false;
    last = now;
    return true;
}

// As many columns as there are bins in the loops of RedrawHistogram, which walk 0 to 255.
const int kHistogramWidth = 256;
const int kHistogramHeight = 128;

// The histogram view's bitmap, made once; the view does not own what it
// shows, so the bitmap goes with the view.
wxBitmap* HistogramBitmap(MyBitmapStatic* view)
{
    // Created on first use and kept on the view, so later redraws paint over the same bitmap
    // instead of allocating a new one.
    if (!view->m_bitmap)
    {
        view->m_bitmap = new wxBitmap(kHistogramWidth, kHistogramHeight, wxBITMAP_SCREEN_DEPTH);
        view->Bind(wxEVT_DESTROY, [view](wxWindowDestroyEvent& event) {
            // A destroy event is a command event and travels up from child windows, so the handler
            // may see another window's end; only the view's own may free the bitmap.
            if (event.GetEventObject() == view)
            {
                delete view->m_bitmap;
                view->m_bitmap = nullptr;
            }
            // Lets the remaining handlers of the destroy event run as well.
            event.Skip();
        });
    }
    return view->m_bitmap;
}

}  // namespace

// Decodes the current JPEG to fit the given size and fills the histogram on the way. The twin is
// made from the plain pixels, then grid and focus points are drawn on both, so an overlay is never
// judged as a highlight. The caller owns the returned bitmap and the twin. Null means there is no
// image or it could not be decoded.
wxBitmap* VarlenWin::GetPreview(wxWindow*, int maxWidth, int maxHeight, Histogram& histogram,
                                wxBitmap** highlightBitmap, bool grey)
{
    // Cleared before anything can fail, so every early return leaves the caller with a null twin
    // and not a stale pointer.
    if (highlightBitmap)
        *highlightBitmap = nullptr;
    if (!m_jpegData)
        return nullptr;

    // Decoded to pixels first: the highlight test and the grid work on them
    // before the bitmaps are made.
    wxImage picture;
    wxString error;
    try
    {
        // The picture turns grey when the caller asks for it or when the black-and-white menu item
        // is on. A sharpening amount of 0 stands for switched off, whatever amount is stored.
        picture = jpeg_to_image(m_jpegData, m_jpegLength, &histogram, m_rotation, maxWidth, maxHeight,
                                grey || m_blackAndWhite, m_sharpen ? m_sharpenAmount : 0, false);
    }
    catch (const wxString& message)
    {
        error = _("Error reading JPEG:\n") + message;
    }
    catch (...)
    {
        error = _("Error reading JPEG");
    }
    if (!error.empty())
    {
        // Recorded before the box opens, so that renderings inside its loop
        // stay silent.
        if (FirstFailureOf(m_reportedDecodeFailure, m_exif.m_path, m_jpegData, m_jpegLength))
            ReportError(error, wxOK | wxICON_ERROR);
        return nullptr;
    }
    // Decoding can also end without an exception and without a usable image; that case returns
    // null with no message.
    if (!picture.IsOk())
        return nullptr;

    // Stays an invalid image when the caller wants no twin, and twinBitmap then stays null.
    wxImage twin;
    if (highlightBitmap)
        twin = MakeHighlightTwin(picture, m_highlightBlinkMethod, m_highlightBlinkThreshold);

    if (m_displayGrid)
    {
        // Computed once and drawn on both pictures, so the lines fall on the same pixels and do
        // not jump when the view alternates between them.
        const std::vector<GridLine> lines =
            ComputeGridLines(picture.GetWidth(), picture.GetHeight(), GridSettingsOf(*this));
        DrawGridLines(picture, lines, m_gridColour);
        DrawGridLines(twin, lines, m_gridColour);
    }

    wxBitmap* bitmap = new wxBitmap(picture);
    wxBitmap* twinBitmap = twin.IsOk() ? new wxBitmap(twin) : nullptr;
    if (m_displayFocusPoints)
    {
        // Drawn on the finished bitmaps, unlike the grid, which is drawn on the pixels. Rotation
        // is passed along because the picture has already been turned.
        DrawFocusPoints(bitmap, m_exif, m_rotation);
        DrawFocusPoints(twinBitmap, m_exif, m_rotation);
    }
    if (highlightBitmap)
        *highlightBitmap = twinBitmap;
    return bitmap;
}

// Renders the current image for the size of the image view and shows it. The toggles and resizes
// end up here, since overlays, sharpening and grey are part of the bitmap and cannot be changed
// without decoding again. While the full-screen picture is up, nothing is done.
void VarlenWin::SizePreview()
{
    if (!m_jpegData || m_fullScreenUp || !m_imageView)
        return;

    const wxSize client = m_imageView->GetClientSize();
    // A view that has not been laid out yet can be almost without width: 9 or less becomes 10,
    // while 640 stays 640.
    const int width = client.GetWidth() <= 9 ? 10 : client.GetWidth();
    const int height = client.GetHeight() < 0 ? 1 : client.GetHeight();

    // Kept for the comparison after rendering. The pointer is only compared, never read through,
    // as the buffer may be gone by then.
    const unsigned char* renderedData = m_jpegData;
    const uint32_t renderedLength = m_jpegLength;
    Histogram histogram;
    wxBitmap* twin = nullptr;
    // With blinking off no twin is requested, so DisplayBitMap receives null and drops the twin of
    // the previous rendering.
    wxBitmap* bitmap = GetPreview(this, width, height, histogram, m_highlightBlink ? &twin : nullptr, false);

    // An error box lets events run: when another image was installed
    // meanwhile, it has been rendered by whoever installed it.
    if (m_jpegData != renderedData || m_jpegLength != renderedLength)
    {
        // Nobody has taken these bitmaps over yet, so they are freed here; deleting null does
        // nothing.
        delete bitmap;
        delete twin;
        return;
    }
    DisplayBitMap(bitmap, twin, histogram);
}

// Takes ownership of both bitmaps and frees the ones held before. Null is accepted for either and
// leaves the view or the twin without a picture, as after a failed decode. The histogram is
// copied, so the caller may pass a local one.
void VarlenWin::DisplayBitMap(wxBitmap* viewBitmap, wxBitmap* highlightBitmap, const Histogram& histogram)
{
    // The view takes the new bitmap before the old ones go.
    if (m_imageView)
    {
        m_imageView->m_bitmap = viewBitmap;
        m_imageView->Refresh(true);
    }
    // Passing in the bitmap that is already held must not free it, hence the comparison; the twin
    // is treated the same way.
    if (m_viewBitmap != viewBitmap)
        delete m_viewBitmap;
    m_viewBitmap = viewBitmap;
    if (m_highlightBitmap != highlightBitmap)
        delete m_highlightBitmap;
    m_highlightBitmap = highlightBitmap;
    m_histogram = histogram;
    RedrawHistogram();
}

// Paints the histogram from the counts kept by DisplayBitMap, so switching a curve on or off needs
// no decoding. Later strokes cover earlier ones: background, dividers, intensity area, then red,
// green and blue.
void VarlenWin::RedrawHistogram()
{
    if (!m_histogramView)
        return;
    wxBitmap* bitmap = HistogramBitmap(m_histogramView);
    const int W = bitmap->GetWidth();
    const int H = bitmap->GetHeight();
    {
        wxMemoryDC dc(*bitmap);
        // The outlined background leaves the last column and row out: they
        // are cleared too, or they would show whatever the new bitmap held.
        dc.SetBackground(wxBrush(wxColour(150, 150, 150), wxBRUSHSTYLE_SOLID));
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(wxColour(150, 150, 150), wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(0, 0, W - 1, H - 1);

        dc.SetPen(wxPen(wxColour(165, 165, 165), 1, wxPENSTYLE_SOLID));
        for (int k = 1; k <= 4; ++k)
        {
            // Four dividers make five equal parts; at a width of 256 they stand at x = 51, 102,
            // 153 and 204.
            const int x = (W * k) / 5;
            dc.DrawLine(x, 1, x, H - 1);
        }

        // Must come before m_maxAll is read. It runs again on the same counts at each toggle, so
        // repeating it must not change the result.
        m_histogram.Normalise();
        const uint32_t maximum = m_histogram.m_maxAll;
        // With no counts at all there is nothing to scale by, and only background and dividers are
        // shown.
        if (maximum != 0)
        {
            if (m_histogramIntensity)
            {
                dc.SetPen(wxPen(wxColour(90, 90, 90), 1, wxPENSTYLE_SOLID));
                for (int i = 0; i < 256; ++i)
                {
                    // Each bin becomes a vertical stroke from its height down to the bottom, which
                    // makes intensity a filled area while the colours are outlines.
                    const int x = HistogramBinX(i, W);
                    dc.DrawLine(x, HistogramCountY(m_histogram.GetAll(i), H, maximum), x, H - 1);
                }
            }
            struct Curve
            {
                bool shown;
                wxColour colour;
                uint32_t (Histogram::*bin)(int);
            };
            const Curve curves[] = {
                {m_histogramRed, wxColour(255, 0, 0), &Histogram::GetRed},
                {m_histogramGreen, wxColour(20, 255, 20), &Histogram::GetGreen},
                {m_histogramBlue, wxColour(0, 0, 255), &Histogram::GetBlue},
            };
            for (const Curve& curve : curves)
            {
                if (!curve.shown)
                    continue;
                dc.SetPen(wxPen(curve.colour, 1, wxPENSTYLE_SOLID));
                // Starting at bin 0's own height keeps the first stroke from running in from
                // elsewhere.
                int previous = HistogramCountY((m_histogram.*curve.bin)(0), H, maximum);
                for (int i = 0; i < 256; ++i)
                {
                    const int x = HistogramBinX(i, W);
                    const int y = HistogramCountY((m_histogram.*curve.bin)(i), H, maximum);
                    // The stroke joins this bin's height to the last one's, which keeps the curve
                    // unbroken: going from y = 100 to y = 40 draws the span between them in the
                    // new column.
                    dc.DrawLine(x, y, x, previous);
                    previous = y;
                }
            }
        }
        // The bitmap must be out of the memory DC before the view paints from it.
        dc.SelectObject(wxNullBitmap);
    }
    m_histogramView->Refresh(true);
}

// The main window's own size events and the image view's. Laying out sizes
// the image view, whose size event comes back here at once on GTK: the
// guard stops that loop.
void VarlenWin::OnSize(wxSizeEvent& event)
{
    if (m_layingOut)
        return;
    // The least size counts the window manager's frame, known only once
    // the window is on screen (its size changes then).
    if (event.GetEventObject() == this)
    {
        const wxSize least = SmallestWindowSize();
        if (least != GetMinSize())
            SetMinSize(least);
    }
    m_layingOut = true;
    Layout();
    m_layingOut = false;
    SizePreview();
}

// Like the other three channel buttons, it flips a flag and redraws from the stored counts.
void VarlenWin::OnRedButtonClick(wxCommandEvent&)
{
    m_histogramRed = !m_histogramRed;
    RedrawHistogram();
}

void VarlenWin::OnGreenButtonClick(wxCommandEvent&)
{
    m_histogramGreen = !m_histogramGreen;
    RedrawHistogram();
}

void VarlenWin::OnBlueButtonClick(wxCommandEvent&)
{
    m_histogramBlue = !m_histogramBlue;
    RedrawHistogram();
}

void VarlenWin::OnIntensityButtonClick(wxCommandEvent&)
{
    m_histogramIntensity = !m_histogramIntensity;
    RedrawHistogram();
}

void VarlenWin::OnMenuFocusPointsClick(wxCommandEvent&)
{
    // The points are painted into the bitmap, so hiding them also takes a new rendering.
    m_displayFocusPoints = !m_displayFocusPoints;
    SizePreview();
}

void VarlenWin::OnMenuFocusPointsUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_cameraObject != nullptr);
    event.Check(m_displayFocusPoints);
}

void VarlenWin::OnMenuFlashingHighlightsClick(wxCommandEvent&)
{
    m_highlightBlink = !m_highlightBlink;
    // Switched off, the tick puts the plain picture back; no new rendering.
    if (m_highlightBlink)
        SizePreview();
}

void VarlenWin::OnMenuFlashingHighlightsUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_cameraObject != nullptr);
    event.Check(m_highlightBlink);
}

void VarlenWin::OnMenuDisplayGridClick(wxCommandEvent&)
{
    m_displayGrid = !m_displayGrid;
    SizePreview();
}

void VarlenWin::OnMenuDisplayGridUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_cameraObject != nullptr);
    event.Check(m_displayGrid);
}

void VarlenWin::OnMenuSharpeningClick(wxCommandEvent& event)
{
    // Takes the state the menu item now shows instead of flipping the flag, so the two agree even
    // if they had drifted apart.
    m_sharpen = event.IsChecked();
    SizePreview();
}

void VarlenWin::OnMenuSharpeningUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_sharpen);
}

void VarlenWin::OnMenuBwClick(wxCommandEvent& event)
{
    m_blackAndWhite = event.IsChecked();
    SizePreview();
}

void VarlenWin::OnMenuBwUpdate(wxUpdateUIEvent& event)
{
    event.Check(m_blackAndWhite);
}
