/*
 * Hands out file names and counts running compositions under one mutex, so that two threads can
 * neither get the same name nor miss the count reaching zero. Each Begin needs exactly one End
 * with the path it returned.
 */
#include "photobooth/PageCompositions.h"

#include <wx/filefn.h>

wxString PageCompositions::Begin(const wxString& folder, const wxString& stem)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    wxString path = folder + stem + ".jpg";
    // With stem.jpg on disk and stem_2.jpg held by a composition that has not written it yet, the
    // result is stem_3.jpg.
    for (int n = 2; wxFileExists(path) || m_heldPaths.count(path); ++n)
        path = folder + stem + wxString::Format("_%d.jpg", n);
    m_heldPaths.insert(path);
    ++m_running;
    return path;
}

void PageCompositions::End(const wxString& path, const std::function<void(bool last)>& lastChanges)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heldPaths.erase(path);
        --m_running;
        if (lastChanges)
            lastChanges(m_running == 0);
    }
    m_ended.notify_all();
}

int PageCompositions::Running() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void PageCompositions::WaitForAll()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ended.wait(lock, [this] { return m_running == 0; });
}
