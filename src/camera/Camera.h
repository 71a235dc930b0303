#pragma once
// The one connected camera: its SDK reference, the window that receives its
// events, one flag per body set at connect, and the camera's properties,
// commands, UI lock, shots and downloads.

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

struct __EdsObject;
struct tagEdsTime;
struct tagEdsPictureStyleDesc;
struct tagEdsPropertyDesc;
class VarlenWin;
class Exif;
class MyStringMap;

class CCamera
{
public:
    // The kind of a downloaded file handed to the naming.
    enum ImageType
    {
        RawImage = 0,
        JpegImage = 1,
        PairedJpegImage = 2,  // JPEG half of a RAW+JPEG pair, RAW named just before
        PairedRawImage = 3    // RAW half of a pair, JPEG named just before
    };

    // Events go to the owner (the main window), which also parents the
    // camera-selection dialog. Defined with the main window
    // (mainwindow/VarlenWinCamera.cpp).
    explicit CCamera(VarlenWin* owner);
    // Events go to eventTarget (and, when it is a window, it parents the
    // dialog); the owner only supplies the download settings. Tests use it.
    CCamera(VarlenWin* owner, wxEvtHandler* eventTarget);
    // Waits, bounded, for callbacks and shot threads still inside; the
    // program ends a camera with Destroy, which never frees one in use.
    ~CCamera();
    // Ends the camera: the SDK's callbacks removed, then, once no callback
    // or shot thread is inside (a bounded wait), the session closed and the
    // object freed. When something is still inside after the bound (a hung
    // SDK call), the object is left alive and detached, never freed under
    // that call, and stderr says so; false then. Null is done at once.
    static bool Destroy(CCamera* camera);
    // How long Destroy and the destructor wait (15 s unless a test sets it).
    static void SetActivityWaitLimit(std::chrono::milliseconds limit);
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // Connection (throws the int 1 on any failure; the caller deletes the object).
    void Connect();
    bool SupportsExpModeSetting();

    // Body sets tested throughout the program.
    bool LiveViewModels() const;
    bool NewerLiveViewModels() const;
    // The bodies that speak the newer protocol; Connect stores it in m_newGeneration.
    bool NewerProtocolModels() const;

    // Typed property accessors: true when every SDK call returned 0.
    bool GetProperty(uint32_t id, int32_t& value);
    bool GetProperty(uint32_t id, uint32_t& value);
    bool GetProperty(uint32_t id, int32_t* values, int& size);
    bool GetProperty(uint32_t id, wxString& text);
    bool GetProperty(uint32_t id, tagEdsTime& time);
    bool GetProperty(uint32_t id, tagEdsPictureStyleDesc& desc);
    bool SetProperty(uint32_t id, uint32_t value);
    bool SetProperty(uint32_t id, int32_t* values, int size);
    bool GetPropertyDesc(uint32_t id, tagEdsPropertyDesc& desc);

    // Named operations.
    bool GetDateTime(tagEdsTime& time);
    void SyncDateTimeToPC();
    bool Owner(wxString name);
    wxString GetBatteryLevel();
    int SetSaveTo(int mode);
    int StoreOnCF(int choice);
    bool GetImageFormatAttribute(uint32_t& quality, uint32_t& size);
    bool SetImageFormatAttribute(uint32_t quality, uint32_t size);
    void ReadCustomSettings();
    uint16_t CFn(int row, unsigned short entry);
    bool MLU();
    bool EvfAllowHistogram();
    bool Lock();
    void Unlock();
    bool Shutter(uint32_t state);
    bool EvfOn();
    bool EvfOn(bool on);
    int GetProgress();
    bool IsDownloading();
    void Downloading(bool downloading);

    // Shots, each on a detached thread of its own.
    void Release();
    void Preview();
    void TriggerReleaseThread(bool preview);
    void EndBulbExposure();

    // Naming of downloaded files.
    void GetTags(Exif& exif, MyStringMap& tags);
    wxString GetFilename(ImageType type, Exif* exif, wxString cameraFilename);

    // SDK callbacks, on the SDK's thread.
    void handlePropertyEvent(uint32_t event, uint32_t property, uint32_t parameter);
    void handleObjectEvent(uint32_t event, __EdsObject* item);
    void handleStateEvent(uint32_t event, uint32_t parameter);
    void ReleaseProgressCB(uint32_t percent);

    // Callbacks and shot threads hold one of these while they use the
    // object, so the destructor can wait for them. A shot thread takes it on
    // the thread that starts it, before the thread runs.
    class Activity
    {
    public:
        explicit Activity(CCamera& camera);
        ~Activity();
        Activity(const Activity&) = delete;
        Activity& operator=(const Activity&) = delete;
        // False once the object is being destroyed: touch nothing more.
        bool Admitted() const { return m_admitted; }

    private:
        CCamera& m_camera;
        bool m_admitted;
    };

    // Members, read directly by the windows.
    __EdsObject* m_camera;
    VarlenWin* m_owner;
    wxString m_productName;
    wxString m_ownerName;
    wxString m_firmwareVersion;
    bool m_newGeneration;
    uint16_t m_customFunctions[5][30];
    wxString m_buttonFunction1;
    wxString m_buttonFunction2;
    int m_progress;  // guarded by m_critSect
    wxString m_lastCameraFilename;
    bool m_is5D;
    bool m_is5DMkII;
    bool m_is7D;
    bool m_is50D;
    bool m_is40D;
    bool m_is30D;
    bool m_is20D;
    bool m_is10D;
    bool m_is300D;
    bool m_is350D;
    bool m_is400D;
    bool m_is450D;
    bool m_is500D;
    bool m_is550D;
    bool m_is1000D;
    bool m_is1D;
    bool m_is1DMkII;
    bool m_is1DMkIIN;
    bool m_is1DMkIII;
    bool m_is1DMkIV;
    bool m_is1Ds;
    bool m_is1DsMkII;
    bool m_is1DsMkIII;
    bool m_downloading;  // guarded by m_critSect
    // Shared by the GUI thread, the shot thread and the SDK's thread.
    std::atomic<bool> m_bulbMode;
    std::atomic<bool> m_bulbRunning;
    int m_lockCount;  // the GUI thread's only
    std::atomic<int> m_saveTo;  // 2 computer, 13 card, 14 both; read by the shot thread
    std::atomic<bool> m_previewRelease;  // set before the shot command: its transfer can come first
    wxCriticalSection m_critSect;

private:
    bool EnterActivity();
    void LeaveActivity();
    // Lets no new callback or shot thread in and removes the SDK's callbacks.
    void Detach();
    // Waits, bounded, until no callback or shot thread is inside the object;
    // false when some still are.
    bool WaitForActivities();
    void ReleaseCameraReference();
    // Tells the camera the computer has room for every picture.
    bool SendHostCapacity();
    // The 7D's two button-assignment texts, read as an array.
    void ReadButtonAssignment(int32_t parameter);
    void Post(const wxEvent& event);
    void PostCommand(wxEventType type, int value);

    std::mutex m_postMutex;  // a camera left alive stops posting to its window
    wxEvtHandler* m_eventTarget;
    std::mutex m_activityMutex;
    std::condition_variable m_activityDone;
    int m_activities;
    bool m_closing;
};
