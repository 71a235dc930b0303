#include "sdk/BodyBehaviour.h"

namespace sdksim {

EdsError RunCommand(SdkState&, const BodyPtr& body, EdsCameraCommand command, EdsInt32)
{
    switch (command) {
    case kEdsCameraCommand_TakePicture:
    case kEdsCameraCommand_BulbStart:
    case kEdsCameraCommand_BulbEnd:
    case kEdsCameraCommand_PressShutterButton:
    case kEdsCameraCommand_DoEvfAf:
    case kEdsCameraCommand_DriveLensEvf:
        return kEdsErr_OK;
    case kEdsCameraCommand_ExtendShutDownTimer:
        ++body->shutDownTimerExtensions;
        return kEdsErr_OK;
    default:
        return kEdsErr_CommandUnavailable;
    }
}

}  // namespace sdksim
