/*
 * Turns one JPEG frame into a picture fitted to the pane, then draws the overlays into its pixels.
 * Missing input, a decoder exception and a failed decode all end as an image that is not IsOk(),
 * so the caller needs a single test.
 */
#include "liveview/EvfFramePicture.h"

#include "image/JpegDecoder.h"
#include "liveview/LiveViewOverlays.h"

wxImage MakeEvfFramePicture(const uint8_t* bytes, size_t length, const EvfFrameSettings& settings)
{
    if (!bytes || length == 0 || settings.paneWidth < 1 || settings.paneHeight < 1)
        return wxImage();
    const int rotation = EvfRotation(settings.orientation);
    wxImage picture;
    try
    {
        picture = jpeg_to_image_impl(bytes, (unsigned long)length, nullptr, rotation, settings.paneWidth,
                                     settings.paneHeight, settings.grey, 0, settings.mirror);
    }
    catch (const wxString&)
    {
        return wxImage();
    }
    if (!picture.IsOk())
        return picture;
    // Overlays use the decoded picture's size, which may differ from the pane's. The zoom frame is
    // drawn after the grid, so it lies on top.
    const int width = picture.GetWidth(), height = picture.GetHeight();
    if (settings.grid && !settings.magnified)
        DrawGridLines(picture, ComputeGridLines(width, height, settings.gridSettings), settings.gridColour);
    if (settings.zoomFrame && !settings.magnified && settings.sensor.GetWidth() > 0 && settings.sensor.GetHeight() > 0)
        DrawZoomFrame(picture, ZoomFrameRect(width, height, settings.zoomPosition, settings.sensor, rotation,
                                             settings.mirror));
    return picture;
}
