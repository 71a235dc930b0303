#pragma once
// Helpers for GUI tests that run in a real window under Xvfb.

#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class wxDialog;

// Runs the event loop until the condition holds or the timeout passes;
// returns the condition's last answer. Never a fixed sleep.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// Lets queued events and idle handlers run once.
void PumpEvents();

// Records every modal dialog (message boxes included) instead of showing it
// and answers with scripted results: the next queued answer, else the
// default (wxID_OK for dialogs; for message boxes the box's own default:
// OK, Yes or Cancel as its style offers). A test may also handle a dialog
// itself with a handler that returns its result.
class ModalRecorder : public wxModalDialogHook
{
public:
    struct Shown
    {
        wxString className;  // "wxMessageDialog", "CCameraSelectionDlg", ...
        wxString title;
        wxString message;    // message boxes only
        long style = 0;      // message boxes only
    };

    ModalRecorder();
    ~ModalRecorder() override;

    // Answers for the next dialogs, in order (wxID_YES, wxID_NO, wxID_OK, ...).
    void QueueAnswer(int answer);
    // A handler that gets the dialog before it would show; it returns the
    // modal result, or -1 to fall back to the queue and the default.
    void SetHandler(std::function<int(wxDialog*)> handler);

    const std::vector<Shown>& Dialogs() const { return m_shown; }
    std::vector<wxString> Messages() const;
    // The texts of the message boxes alone, the dialogs' entries left out.
    std::vector<wxString> BoxMessages() const;
    void Clear() { m_shown.clear(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<Shown> m_shown;
    std::deque<int> m_answers;
    std::function<int(wxDialog*)> m_handler;
};

// Collects the errors and warnings logged while it lives, which in the
// program would come up as the library's own message boxes; the log target
// before it comes back when it goes.
class LogRecorder : public wxLog
{
public:
    LogRecorder();
    ~LogRecorder() override;

    const std::vector<std::string>& Problems() const { return m_problems; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous = nullptr;
    std::vector<std::string> m_problems;
};
