#include "app/OpenInBrowser.h"

#include <wx/utils.h>

namespace {

std::function<bool(const wxString&)>& Opener()
{
    static std::function<bool(const wxString&)> opener;
    return opener;
}

bool RunSystemOpener(const wxString& url)
{
    // An argument vector, never a command line: the address cannot become
    // part of a command.
    const wxString program = "xdg-open";
    const wxString address = url;
    const wchar_t* argv[] = {program.wc_str(), address.wc_str(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE) > 0;
}

}  // namespace

bool OpenInBrowser(const wxString& url)
{
    // Only web addresses: anything else would make the opener run a file
    // or a program of the same name.
    if (!url.StartsWith("https://") && !url.StartsWith("http://"))
        return false;
    if (Opener())
        return Opener()(url);
    return RunSystemOpener(url);
}

void SetBrowserOpener(std::function<bool(const wxString& url)> opener)
{
    Opener() = std::move(opener);
}
