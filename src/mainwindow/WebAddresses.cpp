/*
 * Joins translated fragments around one site constant, so the update address and the about page's
 * link change together.
 */
#include "mainwindow/WebAddresses.h"

#include <wx/intl.h>

const char* const kMakerWebSite = "https://www.varlen-software.com";

wxString BuildDateText(const char* compilerDate)
{
    wxString date(compilerDate ? compilerDate : "");
    // A one-digit day is padded with a second blank; both go, and none reaches the query.
    date.Replace(" ", "");
    return date;
}

wxString UpdateCheckAddress(const wxString& buildDate)
{
    return wxString(kMakerWebSite) + _("/upgrade.php") + _("?id=x") + _("&build=") + buildDate +
           _("&product=varlenmac");
}

wxString AboutPage()
{
    const wxString site(kMakerWebSite);
    return _("<html><body><p><b>Varlen for Mac OS X</b><br>Version: 1.1.3") + _("</p>") +
           _("<p>Varlen for Mac is made by Varlen Software: <a href=\"") + site + "\">" + site + "</a></p>" +
           _("</body></html>");
}
