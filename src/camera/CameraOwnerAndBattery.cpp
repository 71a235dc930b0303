// The owner name and the battery text of the camera settings dialog.
#include "camera/Camera.h"

#include "sdk/CameraSdk.h"

#include <wx/intl.h>

#include <cstring>

namespace {

// The camera's owner field: 32 bytes with a terminating zero.
constexpr size_t kOwnerFieldSize = 32;

// What the camera can hold of a name: ASCII only, each other character
// becoming '_', cut to the field; a NUL would end the name on the camera.
wxString OwnerFieldText(const wxString& name)
{
    wxString text;
    for (wxString::const_iterator it = name.begin(); it != name.end() && text.length() < kOwnerFieldSize - 1; ++it)
    {
        const wxUniChar ch = *it;
        if (ch == '\0')
            break;
        text += ch.GetValue() < 0x80 ? ch : wxUniChar('_');
    }
    return text;
}

}  // namespace

bool CCamera::Owner(wxString name)
{
    if (!m_camera)
        return false;
    const wxString text = OwnerFieldText(name);
    char field[kOwnerFieldSize];
    std::memset(field, 0, sizeof field);
    const wxScopedCharBuffer ascii = text.ToAscii();
    std::memcpy(field, ascii.data(), text.length());
    if (EdsSetPropertyData(m_camera, kEdsPropID_OwnerName, 0, sizeof field, field) != kEdsErr_OK)
        return false;
    // What the camera now holds, as a read at connect would give it.
    m_ownerName = text;
    return true;
}

wxString CCamera::GetBatteryLevel()
{
    int32_t level = 0;
    if (!m_camera || !GetProperty(kEdsPropID_BatteryLevel, level))
        return wxGetTranslation("Unknown");
    if (level >= 0 && level <= 100)
        return wxString::Format(wxGetTranslation("%d%%"), int(level));
    if (level == 0xFFFF)
        return wxGetTranslation("A/C power");
    return wxGetTranslation("Unknown");
}
