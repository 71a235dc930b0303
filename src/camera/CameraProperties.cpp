// Property reads and writes, the camera's UI lock, the save-to setting and
// the custom-function table.
#include "camera/Camera.h"

#include "camera/AsciiText.h"
#include "camera/Clock.h"
#include "sdk/CameraSdk.h"

#include <wx/intl.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

bool Done(EdsError result)
{
    return result == kEdsErr_OK;
}

// One 32-bit value of the expected data type, moved only once read whole.
template <typename Value>
bool ReadValue32(EdsCameraRef camera, uint32_t id, EdsDataType expected, Value& value)
{
    static_assert(sizeof(Value) == 4, "a camera value is 32 bits");
    if (!camera)
        return false;
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    // Type and size must both match before anything is read, so the read below can never be larger
    // than the variable.
    if (!Done(EdsGetPropertySize(camera, id, 0, &type, &size)) || type != expected || size != sizeof(Value))
        return false;
    Value read = 0;
    if (!Done(EdsGetPropertyData(camera, id, 0, sizeof read, &read)))
        return false;
    value = read;
    return true;
}

}  // namespace

// ---- Typed accessors ----
// 32-bit values move exactly 4 bytes into fixed-width variables, whatever
// size `long` has: a property of another size is refused rather than read
// past the variable. The target is only written once the read succeeded.

bool CCamera::GetProperty(uint32_t id, int32_t& value)
{
    return ReadValue32(m_camera, id, kEdsDataType_Int32, value);
}

// The overload chooses the SDK type too: a property reported as Int32 fails here although its four
// bytes would fit.
bool CCamera::GetProperty(uint32_t id, uint32_t& value)
{
    return ReadValue32(m_camera, id, kEdsDataType_UInt32, value);
}

bool CCamera::GetProperty(uint32_t id, wxString& text)
{
    if (!m_camera)
        return false;
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    if (!Done(EdsGetPropertySize(m_camera, id, 0, &type, &size)) || type != kEdsDataType_String)
        return false;
    char buffer[1024];
    // At most 1023 bytes are read into the zeroed buffer, so a terminating zero is left even if
    // the camera sends none.
    if (size >= sizeof buffer)
        return false;
    std::memset(buffer, 0, sizeof buffer);
    if (!Done(EdsGetPropertyData(m_camera, id, 0, size, buffer)))
        return false;
    text = AsciiText(buffer, sizeof buffer);
    return true;
}

// Unlike the reads, this asks for neither type nor size first: four bytes are sent and the SDK's
// answer decides.
bool CCamera::SetProperty(uint32_t id, uint32_t value)
{
    if (!m_camera)
        return false;
    return Done(EdsSetPropertyData(m_camera, id, 0, sizeof value, &value));
}

// ---- Host capacity and save-to ----

bool CCamera::SendHostCapacity()
{
    if (!m_camera)
        return false;
    // A fixed figure, not the computer's real free space: 0x7FFFFFFF clusters of 4096 bytes are
    // just under 8 TiB.
    EdsCapacity capacity;
    capacity.numberOfFreeClusters = 0x7FFFFFFF;
    capacity.bytesPerSector = 4096;
    capacity.reset = 1;
    return Done(EdsSetCapacity(m_camera, capacity));
}

// Only bits 8 (card) and 2 (host) of the mode count. Mode 13 (8+4+1) has no host bit, yet older
// bodies get Both for it; newer ones get Camera. Mode 14 (8+4+2) gives Both on either. The result
// is an SDK error code, 0 also when there is no camera or nothing to change.
int CCamera::SetSaveTo(int mode)
{
    if (!m_camera)
        return 0;
    uint32_t wanted = 0;
    if (mode & 8)
        wanted = m_newGeneration ? kEdsSaveTo_Camera : kEdsSaveTo_Both;
    if (mode & 2)
        wanted |= kEdsSaveTo_Host;

    // The start value matches no wanted value, so a failed read leads to a write rather than to
    // the early return.
    uint32_t current = 0xFFFF;
    GetProperty(kEdsPropID_SaveTo, current);
    if (current == wanted)
        return 0;

    // The capacity follows each attempted write, but only the write's own result is returned.
    EdsError result = EdsSetPropertyData(m_camera, kEdsPropID_SaveTo, 0, sizeof wanted, &wanted);
    SendHostCapacity();
    return int(result);
}

// An unknown choice keeps the stored mode and applies it again.
int CCamera::StoreOnCF(int choice)
{
    switch (choice)
    {
    case 1:
        m_saveTo = 2;
        break;
    case 2:
        m_saveTo = 13;
        break;
    case 3:
        m_saveTo = 14;
        break;
    default:
        break;
    }
    return SetSaveTo(m_saveTo);
}

// ---- Camera UI lock ----
// Newer-protocol bodies are never locked.

bool CCamera::Lock()
{
    // Without a camera there is nothing to shoot with, whatever the body.
    if (!m_camera)
        return false;
    if (m_newGeneration)
        return true;
    if (m_lockCount < 0)
        m_lockCount = 0;
    // Locks nest: only the first one sends the command. If it fails, an unlock is sent and the
    // count stays 0, so the caller must not call Unlock for it.
    if (m_lockCount == 0 && !Done(EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UILock, 0)))
    {
        EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UIUnLock, 0);
        return false;
    }
    ++m_lockCount;
    return true;
}

void CCamera::Unlock()
{
    if (m_newGeneration || !m_camera)
        return;
    // With a count of 2 this drops to 1 and returns; with 1 it drops to 0 and goes on to send. A
    // count already at 0 sends the unlock as well.
    if (m_lockCount > 0 && --m_lockCount > 0)
        return;
    m_lockCount = 0;
    // Up to three tries with a second between them, so a camera that keeps refusing holds the
    // caller for about two seconds. The count is already 0 by then, whatever the outcome.
    for (int send = 1; send <= 3; ++send)
    {
        if (Done(EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UIUnLock, 0)))
            break;
        if (send < 3)
            Clock::SleepSeconds(1);
    }
}

// ---- Clock ----

void CCamera::SyncDateTimeToPC()
{
    if (!m_camera)
        return;
    // Set the camera at the start of a second. The real-time bound keeps a
    // stopped test clock from holding us here.
    const time_t nextSecond = Clock::Now() + 1;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (Clock::Now() < nextSecond && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();

    // Read again, because the wait may have ended on the time limit instead of on the new second.
    const time_t now = Clock::Now();
    struct tm local;
    localtime_r(&now, &local);
    EdsTime time;
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
    time.year = EdsUInt32(local.tm_year + 1900);
    time.month = EdsUInt32(local.tm_mon + 1);
    time.day = EdsUInt32(local.tm_mday);
    time.hour = EdsUInt32(local.tm_hour);
    time.minute = EdsUInt32(local.tm_min);
    time.second = EdsUInt32(local.tm_sec);
    time.milliseconds = 0;
    static_assert(sizeof time == 28, "the camera's time record is seven 32-bit values");
    EdsSetPropertyData(m_camera, kEdsPropID_DateTime, 0, sizeof time, &time);
}

// ---- Custom functions ----

namespace {

// Rows of the table filled by each function block of the live-view bodies.
const int kBlockRow[9] = {0, 1, 2, 2, 2, 3, 3, 4, 4};

// The 7D's button assignment, block 7 entry 12: elements 1 and 3 of its
// array. A larger size than this is no button assignment: not read.
const EdsUInt32 kMaxButtonAssignmentSize = 1024;

const char* const kButtonFunction1[] = {"Metering + AF start", "Metering start", "AE lock"};
const char* const kButtonFunction2[] = {"Metering + AF start", "AE lock", "AF stop", "FE lock", "disabled"};

// The array's size is deduced, so each list brings its own bound: value 3 is "FE lock" in the
// second list and "N/A" in the first.
template <size_t N>
wxString ButtonText(const char* const (&texts)[N], uint32_t value)
{
    return wxGetTranslation(value < N ? texts[value] : "N/A");
}

}  // namespace

// Without a camera both button texts become "N/A" while the table keeps its earlier contents.
void CCamera::ReadCustomSettings()
{
    m_buttonFunction1 = wxGetTranslation("N/A");
    m_buttonFunction2 = wxGetTranslation("N/A");
    if (!m_camera)
        return;
    std::memset(m_customFunctions, 0, sizeof m_customFunctions);

    if (LiveViewModels())
    {
        // Several blocks share a row: 2 to 4 fill row 2, 5 and 6 row 3, 7 and 8 row 4. A later
        // block replaces an entry an earlier one filled. A failed read skips just that entry,
        // leaving it unchanged.
        for (int block = 1; block <= 8; ++block)
            for (int entry = 1; entry <= 17; ++entry)
            {
                // Block in the high byte, entry in the low one: block 7 entry 12 is 7 * 256 + 12 =
                // 1804.
                int32_t parameter = block * 256 + entry;
                uint32_t value = 0;
                if (Done(EdsGetPropertyData(m_camera, kEdsPropID_CFn, parameter, sizeof value, &value)))
                    m_customFunctions[kBlockRow[block]][entry] = uint16_t(value & 0xFFFF);
                else if (m_is7D && block == 7 && entry == 12)
                    ReadButtonAssignment(parameter);
            }
        return;
    }

    // Older bodies number their functions in one run, kept in row 0; the first failed read ends
    // the run and the rest stay 0.
    for (int function = 1; function <= 29; ++function)
    {
        uint32_t value = 0;
        if (!Done(EdsGetPropertyData(m_camera, kEdsPropID_CFn, function, sizeof value, &value)))
            break;
        m_customFunctions[0][function] = uint16_t(value & 0xFFFF);
    }
}

void CCamera::ReadButtonAssignment(int32_t parameter)
{
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    if (!Done(EdsGetPropertySize(m_camera, kEdsPropID_CFn, parameter, &type, &size)) ||
        type != kEdsDataType_UInt32 || size == 0 || size > kMaxButtonAssignmentSize)
        return;
    // Rounded up to whole elements so the read fits: 18 bytes need 5 elements.
    std::vector<uint32_t> values((size + 3) / 4, 0);
    if (!Done(EdsGetPropertyData(m_camera, kEdsPropID_CFn, parameter, size, values.data())))
        return;
    // Element 3 is used below, so four whole elements must have arrived; 15 bytes give only 3.
    if (size / 4 < 4)
        return;
    m_buttonFunction1 = ButtonText(kButtonFunction1, values[1]);
    m_buttonFunction2 = ButtonText(kButtonFunction2, values[3]);
}

// An entry out of range gives 0, the same as a function that was not read.
uint16_t CCamera::CFn(int row, unsigned short entry)
{
    if (row < 0 || row > 4 || entry > 29)
        return 0;
    return m_customFunctions[row][entry];
}

// ---- Download progress and flag ----

int CCamera::GetProgress()
{
    wxCriticalSectionLocker lock(m_critSect);
    return m_progress;
}

bool CCamera::IsDownloading()
{
    wxCriticalSectionLocker lock(m_critSect);
    return m_downloading;
}

// A plain flag, not a count; DownloadingFlag sets and clears it around each transfer.
void CCamera::Downloading(bool downloading)
{
    wxCriticalSectionLocker lock(m_critSect);
    m_downloading = downloading;
}

// ---- Queries over the custom-function table ----

bool CCamera::MLU()
{
    // The answer comes from the table as ReadCustomSettings last filled it, not from the camera.
    // Row 3 holds blocks 5 and 6 of the live-view bodies; the others use row 0.
    if (m_is350D || m_is400D)
        return CFn(0, 7) != 0;
    if (LiveViewModels())
        return CFn(3, 15) != 0;
    if (m_is300D)
        return false;
    return CFn(0, 12) != 0;
}

bool CCamera::EvfAllowHistogram()
{
    if (!m_camera || !LiveViewModels())
        return false;
    if (m_is1DMkIV || m_is1DsMkIII || m_is40D)
        return CFn(4, 16) == 1;
    if (m_is1DMkIII)
        return false;
    return true;
}

// ---- Live-view output ----

bool CCamera::EvfOn()
{
    if (!m_camera || !LiveViewModels())
        return false;
    uint32_t device = 0;
    // False means either that the PC output is off or that the device could not be read.
    return GetProperty(kEdsPropID_Evf_OutputDevice, device) && (device & kEdsEvfOutputDevice_PC) != 0;
}

bool CCamera::EvfOn(bool on)
{
    if (!m_camera || !LiveViewModels())
        return false;
    const bool isOn = EvfOn();
    if (on == isOn)
        return true;

    uint32_t device = 0;
    if (on)
    {
        // Each step runs only if the one before succeeded. The PC bit is added to the outputs
        // read, so those already on stay on: 1 becomes 3.
        return SetProperty(kEdsPropID_Evf_Mode, 1) && GetProperty(kEdsPropID_Evf_OutputDevice, device) &&
               SetProperty(kEdsPropID_Evf_OutputDevice, device | kEdsEvfOutputDevice_PC);
    }
    if (!GetProperty(kEdsPropID_Evf_OutputDevice, device) || device == 0)
        return false;
    // Only the PC bit is cleared, so other outputs stay: 3 becomes 1.
    device &= ~uint32_t(kEdsEvfOutputDevice_PC);
    EdsSendCommand(m_camera, kEdsCameraCommand_DoEvfAf, 0);
    // The result is kept so that the unlock goes out even when the write failed. That unlock is
    // sent directly and leaves m_lockCount alone.
    const bool written = SetProperty(kEdsPropID_Evf_OutputDevice, device);
    EdsSendStatusCommand(m_camera, kEdsCameraStatusCommand_UIUnLock, 0);
    return written;
}
