// The camera's shutter button pressed from the computer.
#include "camera/Camera.h"

#include "sdk/CameraSdk.h"

// State 0 lets go of the button; the camera's UI is unlocked after it
// whatever the camera answered, so a refused release leaves no lock behind.
bool CCamera::Shutter(uint32_t state)
{
    if (!m_camera)
        return false;
    const EdsError result = EdsSendCommand(m_camera, kEdsCameraCommand_PressShutterButton, EdsInt32(state));
    if (state == kEdsShutterButton_Off)
        EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UIUnLock, 0);
    return result == kEdsErr_OK;
}
