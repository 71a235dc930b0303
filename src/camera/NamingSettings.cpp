#include "camera/NamingSettings.h"

namespace {

wxString Unshared(const wxString& text)
{
    return wxString(text.wc_str(), text.length());
}

}  // namespace

NamingSettings DeepCopy(const NamingSettings& settings)
{
    NamingSettings copy = settings;
    copy.directory = Unshared(settings.directory);
    copy.filenamePrefix = Unshared(settings.filenamePrefix);
    copy.comment = Unshared(settings.comment);
    copy.homeFolder = Unshared(settings.homeFolder);
    return copy;
}

void NamingSettingsHolder::Set(const NamingSettings& settings)
{
    NamingSettings copy = DeepCopy(settings);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = std::move(copy);
}

NamingSettings NamingSettingsHolder::Get() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return DeepCopy(m_settings);
}

NamingSettingsHolder& DownloadNamingSettings()
{
    static NamingSettingsHolder holder;
    return holder;
}
