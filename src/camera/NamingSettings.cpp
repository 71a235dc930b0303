#include "camera/NamingSettings.h"

// The snapshot crosses threads by plain copy: that is only safe while a
// copied wxString owns its own buffer (no shared, counted one).
static_assert(wxUSE_STL_BASED_WXSTRING, "wxString copies must not share a buffer");

void NamingSettingsHolder::Set(const NamingSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = settings;
}

NamingSettings NamingSettingsHolder::Get() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings;
}

NamingSettingsHolder& DownloadNamingSettings()
{
    static NamingSettingsHolder holder;
    return holder;
}
