// The camera's tie to the main window: its events go to the window, which
// also parents the camera-selection dialog.
#include "camera/Camera.h"

#include "mainwindow/VarlenWin.h"

CCamera::CCamera(VarlenWin* owner) : CCamera(owner, owner)
{
}
