#pragma once
// Opens a web page in the desktop's default browser. The one place that
// starts the system's opener, so that tests can replace it.

#include <wx/string.h>

#include <functional>

// Starts the opener on the address without a shell, not waiting for it;
// false when it could not be started.
bool OpenInBrowser(const wxString& url);

// Test hook: a null function restores the system's opener.
void SetBrowserOpener(std::function<bool(const wxString& url)> opener);
