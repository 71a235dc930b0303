#include "photobooth/PhotoboothSettings.h"

#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace {

// Display-free stand-in so the record can be made before (or without) the
// GUI; the preferences replace it with the library's default font.
wxFont DisplayFreeFont()
{
    return wxFont(wxFontInfo(28));
}

}  // namespace

PrintCaption::PrintCaption()
    : colour(255, 255, 255), font(DisplayFreeFont())
{
}

PhotoboothSettings::PhotoboothSettings()
    : imageDir(wxGetHomeDir() + _("/PhotoboothImages")),
      msg(_("Taking photo @imageNumber@ of @numberOfImages@ in @secsToNextPhoto@ secs")),
      msgFont(DisplayFreeFont()),
      msgColour(255, 255, 255)
{
}

wxFont DefaultPhotoboothFont()
{
    wxFont font(*wxNORMAL_FONT);
    font.SetPointSize(28);
    return font;
}
