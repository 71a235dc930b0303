// The camera's face of the download naming. Both run on the SDK's thread:
// they read the main window's settings only through the snapshot it hands
// over, never its members.
#include "camera/Camera.h"

#include "camera/FileNaming.h"
#include "camera/NamingSettings.h"
#include "camera/NamingTokens.h"
#include "camera/StringMap.h"
#include "image/Exif.h"

void CCamera::GetTags(Exif& exif, MyStringMap& tags)
{
    // The comment is the owning window's: a camera without one has none.
    GetNamingTags(exif, m_owner ? DownloadNamingSettings().Get().comment : wxString(), tags);
}

wxString CCamera::GetFilename(ImageType type, Exif* exif, wxString cameraFilename)
{
    return DownloadFileNamer().GetFilename(DownloadNamingSettings().Get(), static_cast<NamedImage>(type), exif,
                                           cameraFilename);
}
