#pragma once
// The SDK's callbacks. Each hands the call to the CCamera given as context,
// holding the camera's activity guard meanwhile, and returns 0.

#include "sdk/CameraSdk.h"

EdsError handlePropertyEvent(EdsPropertyEvent event, EdsPropertyID property, EdsUInt32 parameter,
                             void* context);
EdsError handleObjectEvent(EdsObjectEvent event, EdsBaseRef item, void* context);
EdsError handleStateEvent(EdsStateEvent event, EdsUInt32 parameter, void* context);
EdsError ProgressFunc(EdsUInt32 percent, void* context, EdsBool* cancel);
