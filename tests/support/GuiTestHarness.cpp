/*
 * Runs the wx event loop by hand for tests and catches modal dialogs and log messages while the
 * recorder objects live. WaitUntil calls PumpEvents between checks, so queued events and idle work
 * can bring about what the test waits for. Once ModalRecorder is registered as a hook, a modal
 * dialog passes through Enter, which notes it and picks its result.
 */
#include "support/GuiTestHarness.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/evtloop.h>

#include <thread>

void PumpEvents()
{
    if (wxTheApp)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

ModalRecorder::ModalRecorder()
{
    Register();
}

ModalRecorder::~ModalRecorder()
{
    Unregister();
}

void ModalRecorder::QueueAnswer(int answer)
{
    m_answers.push_back(answer);
}

void ModalRecorder::SetHandler(std::function<int(wxDialog*)> handler)
{
    m_handler = std::move(handler);
}

std::vector<wxString> ModalRecorder::Messages() const
{
    std::vector<wxString> messages;
    for (const Shown& shown : m_shown)
        messages.push_back(shown.message);
    return messages;
}

std::vector<wxString> ModalRecorder::BoxMessages() const
{
    std::vector<wxString> messages;
    for (const Shown& shown : m_shown)
        if (!shown.message.empty())
            messages.push_back(shown.message);
    return messages;
}

int ModalRecorder::Enter(wxDialog* dialog)
{
    Shown shown;
    if (const wxClassInfo* info = dialog->GetClassInfo())
        shown.className = info->GetClassName();
    shown.title = dialog->GetTitle();
    long style = 0;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
    {
        shown.message = box->GetMessage();
        style = box->GetMessageDialogStyle();
        shown.style = style;
    }
    // Noted before the handler runs, so a handler finds its own dialog as the last entry of
    // Dialogs().
    m_shown.push_back(shown);

    if (m_handler)
    {
        int result = m_handler(dialog);
        if (result != -1)
            return result;
    }
    if (!m_answers.empty())
    {
        // A dialog the handler answers never gets here and uses up no queued answer.
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if (dynamic_cast<wxMessageDialogBase*>(dialog))
    {
        // wxYES_NO with wxNO_DEFAULT gives wxID_NO, without it wxID_YES; this comes before the
        // Cancel test, so a Yes/No/Cancel box answers Yes or No.
        if (style & wxYES_NO)
            return (style & wxNO_DEFAULT) ? wxID_NO : wxID_YES;
        if (style & wxCANCEL)
            return (style & wxCANCEL_DEFAULT) ? wxID_CANCEL : wxID_OK;
        return wxID_OK;
    }
    return wxID_OK;
}

void ModalRecorder::Exit(wxDialog*)
{
}

LogRecorder::LogRecorder()
{
    m_previous = wxLog::SetActiveTarget(this);
}

LogRecorder::~LogRecorder()
{
    wxLog::SetActiveTarget(m_previous);
}

void LogRecorder::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&)
{
    // Graver levels have lower numbers: fatal errors, errors and warnings are kept, messages and
    // debug lines dropped.
    if (level <= wxLOG_Warning)
        m_problems.push_back(message.utf8_string());
}
