#pragma once
// The compositions under way: how many run (the window's composing flag
// stays set until the last ends), which file names they hold, and a wait
// for them all before their window goes. Shared by the GUI thread and the
// composers' threads.

#include <wx/string.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>

class PageCompositions
{
public:
    // A free name in `folder` for `stem` + ".jpg": the stem itself, else
    // stem_2, stem_3 ...; never a file that exists nor a name another
    // composition holds. The name is held until End; the composition counts
    // from here on.
    wxString Begin(const wxString& folder, const wxString& stem);

    // The composition holding `path` is over: its name is released and,
    // still under the lock, `lastChanges` runs with whether it was the last
    // one, so that a waiting destructor cannot pass before them.
    void End(const wxString& path, const std::function<void(bool last)>& lastChanges);

    int Running() const;

    // Blocks until every composition has ended.
    void WaitForAll();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    int m_running = 0;
    std::set<wxString> m_heldPaths;
};
