// Live-view frames of the simulated body: a synthetic scene seen through
// the lens at the body's zoom and zoom position, blurred by how far the lens
// focus stands from the scene, as a real JPEG with the body's histogram.
#ifndef VARLEN_SDK_LIVEVIEWFRAMES_H
#define VARLEN_SDK_LIVEVIEWFRAMES_H

#include "sdk/CameraSdk.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sdksim {

class Body;

constexpr int kEvfFrameWidth = 1024;
constexpr int kEvfFrameHeight = 680;
// The lens position (in small steps from where the body starts) at which
// the scene is sharp.
constexpr int kSceneFocusPosition = 12;
// How far the scene's position marks lie apart: the scene is a lattice of
// kSceneColumns x kSceneRows cells, each of its own tint.
constexpr int kSceneColumns = 8;
constexpr int kSceneRows = 6;

// What one frame shows; the image reference carries zoom, zoom position and
// histogram as they stood when the frame was made.
struct EvfFrameInfo {
    std::string productName;
    uint64_t frameNumber = 0;      // 1 for the first frame a body serves
    uint32_t zoom = 1;             // 1 whole view, 5 magnified
    EdsPoint zoomPosition = {0, 0};
    int zoomSpaceWidth = 0;        // the space of zoom coordinates
    int zoomSpaceHeight = 0;
    bool depthOfFieldPreview = false;
    int focusDistance = 0;         // lens position minus the scene's focus position
};

struct EvfFrame {
    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> histogram;   // 256 x (Y, R, G, B) 32-bit counts
};

// Replaces a frame's bytes as they go to the program (truncated, not a JPEG,
// empty...); given the frame and the bytes the body made.
using FrameMaker = std::function<std::vector<uint8_t>(const EvfFrameInfo&, const std::vector<uint8_t>& jpeg)>;

// The size of the coordinates the body's zoom position is given in: its
// image size, except where the body measures zoom in another space.
void ZoomSpace(const Body& body, int& width, int& height);
// A zoom position as the body accepts it: the magnified fifth stays inside.
EdsPoint ClampZoomPosition(int zoomSpaceWidth, int zoomSpaceHeight, EdsPoint position);

// The scene's tint of the lattice cell holding a point of zoom space: the
// position marks a test finds in a frame.
void SceneCellColour(int column, int row, uint8_t rgb[3]);

// Blur radius in frame pixels for a focus distance (0: sharp).
int BlurRadius(int focusDistance, bool depthOfFieldPreview);

// RGB pixels of the frame, rows top to bottom, kEvfFrameWidth x kEvfFrameHeight.
std::vector<uint8_t> RenderEvfPixels(const EvfFrameInfo& info);
// The counts of the body's histogram record over every pixel of the frame.
std::vector<uint8_t> EvfHistogram(const std::vector<uint8_t>& rgb, int width, int height);
EvfFrame MakeEvfFrame(const EvfFrameInfo& info);

// The frame counter each frame carries in its top-left corner (16 blocks,
// white for a set bit, most significant first), read back from pixels.
uint32_t ReadFrameCounter(const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace sdksim

#endif
