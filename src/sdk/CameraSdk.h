// The camera SDK as the program's camera layer calls it: sessions, properties,
// commands, event handlers, downloads, memory streams and live-view images.
// Backed by the simulated camera of this folder (see SimulatedCamera.h).
#ifndef VARLEN_SDK_CAMERASDK_H
#define VARLEN_SDK_CAMERASDK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Basic types: camera values are 32-bit whatever `long` is ---- */
typedef uint32_t EdsError;
typedef int32_t EdsInt32;
typedef uint32_t EdsUInt32;
typedef int64_t EdsInt64;
typedef uint64_t EdsUInt64;
typedef int32_t EdsBool;
typedef char EdsChar;

typedef uint32_t EdsPropertyID;
typedef uint32_t EdsDataType;
typedef uint32_t EdsCameraCommand;
typedef uint32_t EdsCameraStatusCommand;
typedef uint32_t EdsPropertyEvent;
typedef uint32_t EdsObjectEvent;
typedef uint32_t EdsStateEvent;
typedef uint32_t EdsProgressOption;

/* Constants are 32-bit unsigned in C++, so they mix with the types above. */
#ifdef __cplusplus
#define EDS_CONSTANTS enum : uint32_t
#else
#define EDS_CONSTANTS enum
#endif

/* Every object handed out is a counted reference released with EdsRelease. */
struct __EdsObject;
typedef struct __EdsObject* EdsBaseRef;
typedef EdsBaseRef EdsCameraListRef;
typedef EdsBaseRef EdsCameraRef;
typedef EdsBaseRef EdsDirectoryItemRef;
typedef EdsBaseRef EdsStreamRef;
typedef EdsBaseRef EdsEvfImageRef;

/* ---- Result codes ---- */
EDS_CONSTANTS {
    kEdsErr_OK = 0x0000,
    kEdsErr_Unimplemented = 0x0001,
    kEdsErr_InternalError = 0x0002,
    kEdsErr_OutOfMemory = 0x0003,
    kEdsErr_FileNotFound = 0x0021,
    kEdsErr_ParameterInvalid = 0x0060,
    kEdsErr_HandleInvalid = 0x0061,
    kEdsErr_PointerInvalid = 0x0062,
    kEdsErr_IndexOutOfRange = 0x0063,
    kEdsErr_BufferSizeInvalid = 0x0064,
    kEdsErr_NotInitialized = 0x0065,
    kEdsErr_PropertyUnavailable = 0x0070,
    kEdsErr_PropertyDataTypeMismatch = 0x0071,
    kEdsErr_PropertyValueRefused = 0x0072,
    kEdsErr_CommandUnavailable = 0x0080,
    kEdsErr_DeviceNotFound = 0x0081,
    kEdsErr_SessionNotOpen = 0x00A0,
    kEdsErr_SessionAlreadyOpen = 0x00A1,
    kEdsErr_CaptureFull = 0x002A,     /* card full, as a capture-error code */
    kEdsErr_CaptureNoCard = 0x0087,   /* no card, as a capture-error code */
    kEdsErr_ObjectNotReady = 0xA102,  /* no live-view frame: output to the computer is off */
    kEdsErr_DeviceBusy = 0xAD19       /* camera busy: try again */
};

/* ---- Data types (reported by EdsGetPropertySize) ---- */
EDS_CONSTANTS {
    kEdsDataType_Unknown = 0,
    kEdsDataType_Bool = 1,
    kEdsDataType_String = 2,
    kEdsDataType_Int8 = 3,
    kEdsDataType_Int16 = 4,
    kEdsDataType_UInt8 = 6,
    kEdsDataType_UInt16 = 7,
    kEdsDataType_Int32 = 8,
    kEdsDataType_UInt32 = 9,
    kEdsDataType_Int64 = 10,
    kEdsDataType_UInt64 = 11,
    kEdsDataType_ByteBlock = 14,
    kEdsDataType_Point = 21,
    kEdsDataType_Time = 23,
    kEdsDataType_Int32Array = 33,
    kEdsDataType_UInt32Array = 42,
    kEdsDataType_PictureStyleDesc = 102
};

/* ---- Property ids ---- */
EDS_CONSTANTS {
    kEdsPropID_ProductName = 0x0002,
    kEdsPropID_OwnerName = 0x0004,
    kEdsPropID_DateTime = 0x0006,
    kEdsPropID_FirmwareVersion = 0x0007,
    kEdsPropID_BatteryLevel = 0x0008,
    kEdsPropID_CFn = 0x0009,              /* parameter: function number, or block * 256 + entry */
    kEdsPropID_SaveTo = 0x000B,
    kEdsPropID_BodySerial = 0x000D,
    kEdsPropID_ImageQuality = 0x0100,
    kEdsPropID_WhiteBalance = 0x0106,
    kEdsPropID_ColorTemperature = 0x0107,
    kEdsPropID_WhiteBalanceShift = 0x0108,
    kEdsPropID_ColorSpace = 0x010D,
    kEdsPropID_PictureStyle = 0x0114,
    kEdsPropID_PictureStyleDesc = 0x0115,
    kEdsPropID_AEMode = 0x0400,
    kEdsPropID_DriveMode = 0x0401,
    kEdsPropID_ISOSpeed = 0x0402,
    kEdsPropID_MeteringMode = 0x0403,
    kEdsPropID_AFMode = 0x0404,
    kEdsPropID_Av = 0x0405,
    kEdsPropID_Tv = 0x0406,
    kEdsPropID_ExposureCompensation = 0x0407,
    kEdsPropID_FlashCompensation = 0x0408,
    kEdsPropID_Evf_OutputDevice = 0x0500,  /* bit 1: camera screen, bit 2: computer */
    kEdsPropID_Evf_Mode = 0x0501,
    kEdsPropID_Evf_DepthOfFieldPreview = 0x0504,
    kEdsPropID_Evf_Zoom = 0x0507,          /* 1 whole view, 5 magnified */
    kEdsPropID_Evf_ZoomPosition = 0x0508,  /* x, y: top-left of the magnified area */
    kEdsPropID_Evf_Histogram = 0x050A,     /* 256 x (Y, R, G, B) unsigned counts */
    kEdsPropID_Evf_AFMode = 0x050E,        /* 0 quick mode, 1 live mode */
    kEdsPropID_All = 0xFFFF                /* in allowed-values events: every property */
};

/* Output-device bits of kEdsPropID_Evf_OutputDevice. */
EDS_CONSTANTS { kEdsEvfOutputDevice_TFT = 1, kEdsEvfOutputDevice_PC = 2 };

/* Values of kEdsPropID_SaveTo. */
EDS_CONSTANTS { kEdsSaveTo_Camera = 1, kEdsSaveTo_Host = 2, kEdsSaveTo_Both = 3 };

/* ---- Commands ---- */
EDS_CONSTANTS {
    kEdsCameraCommand_TakePicture = 0x0000,
    kEdsCameraCommand_ExtendShutDownTimer = 0x0001,
    kEdsCameraCommand_BulbStart = 0x0002,
    kEdsCameraCommand_BulbEnd = 0x0003,
    kEdsCameraCommand_PressShutterButton = 0x0004,
    kEdsCameraCommand_DoEvfAf = 0x0102,    /* 1 start, 0 stop */
    kEdsCameraCommand_DriveLensEvf = 0x0103
};

/* Parameters of kEdsCameraCommand_PressShutterButton. */
EDS_CONSTANTS {
    kEdsShutterButton_Off = 0x00000,
    kEdsShutterButton_Halfway = 0x00001,
    kEdsShutterButton_Completely = 0x00003,
    kEdsShutterButton_Halfway_NonAF = 0x10001,
    kEdsShutterButton_Completely_NonAF = 0x10003
};

/* Parameters of kEdsCameraCommand_DriveLensEvf. */
EDS_CONSTANTS {
    kEdsEvfDriveLens_Near1 = 0x0001,
    kEdsEvfDriveLens_Near2 = 0x0002,
    kEdsEvfDriveLens_Near3 = 0x0003,
    kEdsEvfDriveLens_Far1 = 0x8001,
    kEdsEvfDriveLens_Far2 = 0x8002,
    kEdsEvfDriveLens_Far3 = 0x8003
};

/* ---- Status commands ---- */
EDS_CONSTANTS {
    kEdsCameraStatusCommand_UILock = 0,
    kEdsCameraStatusCommand_UIUnLock = 1
};

/* ---- Events: the masks are the low values of each group ---- */
EDS_CONSTANTS {
    kEdsPropertyEvent_All = 0x0100,
    kEdsPropertyEvent_PropertyChanged = 0x0101,
    kEdsPropertyEvent_PropertyDescChanged = 0x0102,

    kEdsObjectEvent_All = 0x0200,
    kEdsObjectEvent_DirItemCreated = 0x0204,
    kEdsObjectEvent_DirItemRequestTransfer = 0x0208,

    kEdsStateEvent_All = 0x0300,
    kEdsStateEvent_Shutdown = 0x0301,
    kEdsStateEvent_JobStatusChanged = 0x0302,
    kEdsStateEvent_WillSoonShutDown = 0x0303,
    kEdsStateEvent_CaptureError = 0x0305,
    kEdsStateEvent_BulbExposureTime = 0x0310
};

/* Progress options of EdsSetProgressCallback. */
EDS_CONSTANTS {
    kEdsProgressOption_NoReport = 0,
    kEdsProgressOption_Done = 1,
    kEdsProgressOption_Periodically = 2
};

/* Forms of a property description. */
EDS_CONSTANTS { kEdsPropertyForm_None = 0, kEdsPropertyForm_Enum = 1 };

/* ---- Records ---- */
typedef struct tagEdsDeviceInfo {
    EdsChar szPortName[256];
    EdsChar szDeviceDescription[256];   /* the product name, ASCII */
    EdsUInt32 deviceSubType;
    EdsUInt32 reserved;
} EdsDeviceInfo;

typedef struct tagEdsDirectoryItemInfo {
    EdsUInt64 size;
    EdsBool isFolder;
    EdsUInt32 groupID;
    EdsUInt32 option;
    EdsChar szFileName[256];            /* ASCII, always NUL-terminated */
    EdsUInt32 format;
    EdsUInt32 dateTime;
} EdsDirectoryItemInfo;

typedef struct tagEdsTime {
    EdsUInt32 year;
    EdsUInt32 month;                    /* 1-12 */
    EdsUInt32 day;
    EdsUInt32 hour;
    EdsUInt32 minute;
    EdsUInt32 second;
    EdsUInt32 milliseconds;             /* written as 0 */
} EdsTime;

typedef struct tagEdsPictureStyleDesc {
    EdsInt32 contrast;
    EdsInt32 sharpness;
    EdsInt32 saturation;
    EdsInt32 colorTone;
    EdsInt32 filterEffect;
    EdsInt32 toningEffect;
} EdsPictureStyleDesc;

typedef struct tagEdsPropertyDesc {
    EdsInt32 form;
    EdsInt32 access;
    EdsInt32 numElements;
    EdsInt32 propDesc[128];
} EdsPropertyDesc;

typedef struct tagEdsCapacity {
    EdsInt32 numberOfFreeClusters;
    EdsInt32 bytesPerSector;
    EdsBool reset;
} EdsCapacity;

typedef struct tagEdsPoint {
    EdsInt32 x;
    EdsInt32 y;
} EdsPoint;

/* ---- Callbacks: every one returns kEdsErr_OK ---- */
typedef EdsError (*EdsPropertyEventHandler)(EdsPropertyEvent event, EdsPropertyID property,
                                            EdsUInt32 parameter, void* context);
/* The receiver of an object event releases the item. */
typedef EdsError (*EdsObjectEventHandler)(EdsObjectEvent event, EdsBaseRef item, void* context);
typedef EdsError (*EdsStateEventHandler)(EdsStateEvent event, EdsUInt32 parameter, void* context);
typedef EdsError (*EdsProgressCallback)(EdsUInt32 percent, void* context, EdsBool* cancel);

/* ---- Session ---- */
EdsError EdsInitializeSDK(void);
EdsError EdsTerminateSDK(void);
EdsError EdsRetain(EdsBaseRef ref);
EdsError EdsRelease(EdsBaseRef ref);
EdsError EdsGetCameraList(EdsCameraListRef* list);
EdsError EdsGetChildCount(EdsBaseRef ref, EdsUInt32* count);
EdsError EdsGetChildAtIndex(EdsBaseRef ref, EdsInt32 index, EdsBaseRef* child);
EdsError EdsGetDeviceInfo(EdsCameraRef camera, EdsDeviceInfo* info);
EdsError EdsOpenSession(EdsCameraRef camera);
EdsError EdsCloseSession(EdsCameraRef camera);

/* ---- Properties ---- */
EdsError EdsGetPropertySize(EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter,
                            EdsDataType* type, EdsUInt32* size);
EdsError EdsGetPropertyData(EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter,
                            EdsUInt32 size, void* data);
EdsError EdsSetPropertyData(EdsBaseRef ref, EdsPropertyID id, EdsInt32 parameter,
                            EdsUInt32 size, const void* data);
EdsError EdsGetPropertyDesc(EdsBaseRef ref, EdsPropertyID id, EdsPropertyDesc* desc);

/* ---- Commands ---- */
EdsError EdsSendCommand(EdsCameraRef camera, EdsCameraCommand command, EdsInt32 parameter);
EdsError EdsSendStatusCommand(EdsCameraRef camera, EdsCameraStatusCommand command, EdsInt32 parameter);
EdsError EdsSetCapacity(EdsCameraRef camera, EdsCapacity capacity);

/* ---- Event handlers: a null handler removes the one of that kind ---- */
EdsError EdsSetPropertyEventHandler(EdsCameraRef camera, EdsPropertyEvent mask,
                                    EdsPropertyEventHandler handler, void* context);
EdsError EdsSetObjectEventHandler(EdsCameraRef camera, EdsObjectEvent mask,
                                  EdsObjectEventHandler handler, void* context);
EdsError EdsSetCameraStateEventHandler(EdsCameraRef camera, EdsStateEvent mask,
                                       EdsStateEventHandler handler, void* context);

/* ---- Directory items and download ---- */
EdsError EdsGetDirectoryItemInfo(EdsDirectoryItemRef item, EdsDirectoryItemInfo* info);
EdsError EdsDownload(EdsDirectoryItemRef item, EdsUInt64 size, EdsStreamRef stream);
EdsError EdsDownloadComplete(EdsDirectoryItemRef item);
EdsError EdsDownloadCancel(EdsDirectoryItemRef item);
EdsError EdsSetProgressCallback(EdsBaseRef ref, EdsProgressCallback callback,
                                EdsProgressOption option, void* context);

/* ---- Memory streams ---- */
EdsError EdsCreateMemoryStream(EdsUInt64 size, EdsStreamRef* stream);
/* The stream writes into the caller's buffer and never grows past it. */
EdsError EdsCreateMemoryStreamFromPointer(void* buffer, EdsUInt64 size, EdsStreamRef* stream);
EdsError EdsGetPointer(EdsStreamRef stream, void** pointer);
EdsError EdsGetLength(EdsStreamRef stream, EdsUInt64* length);

/* ---- Live view ---- */
EdsError EdsCreateEvfImageRef(EdsStreamRef stream, EdsEvfImageRef* image);
EdsError EdsDownloadEvfImage(EdsCameraRef camera, EdsEvfImageRef image);

#ifdef __cplusplus
}
#endif

#endif
