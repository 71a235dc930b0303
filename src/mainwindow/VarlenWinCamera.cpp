// The camera's tie to the main window: its events go to the window, which
// also parents the camera-selection dialog. Defined on the window's side so
// the camera layer needs nothing of the window but its name.
#include "camera/Camera.h"

#include "mainwindow/VarlenWin.h"

CCamera::CCamera(VarlenWin* owner) : CCamera(owner, owner)
{
}
