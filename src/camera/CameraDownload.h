#pragma once
// Pieces of the picture download that run on the SDK's thread.

#include <wx/string.h>

#include <cstddef>

// The main window's orientation choice (0 landscape, 1 portrait 90 degrees
// counter-clockwise, 2 portrait 90 degrees clockwise, 3 inverted, 4 the
// camera's sensor), handed over for the download to stamp into each file.
// The main window sets it whenever the choice changes.
void SetDownloadOrientation(int orientationSetting);
int DownloadOrientation();

// The clockwise rotation the setting stamps, -1 for "leave the camera's own".
int StampedRotation(int orientationSetting);

