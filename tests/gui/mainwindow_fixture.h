#pragma once
// Shared set-up of the main-window tests: a fresh simulated camera set-up,
// a help book beside the test program, the real VarlenWin on top, and every
// message box recorded instead of shown.

#include <gtest/gtest.h>

#include "app/OpenInBrowser.h"
#include "camera/CameraEvents.h"
#include "camera/Clock.h"
#include "image/EosImage.h"
#include "liveview/EvfDialog.h"
#include "image/MyBitmapStatic.h"
#include "mainwindow/VarlenWin.h"
#include "sdk/SimulatedCamera.h"
#include "support/GuiTestHarness.h"
#include "support/TempDir.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/scrolwin.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <vector>

inline const char* const kFiveDMarkII = "Canon EOS 5D Mark II";

// Where the live-view window sits before any preferences are read.
inline const wxRect kLiveViewStartRect(200, 100, 617, 535);

// A minimal book where the main window looks for one, so that only the
// tests about a missing book see the warning.
inline void WriteHelpBook()
{
    wxFFileOutputStream file(VarlenWin::HelpBookPath());
    wxZipOutputStream zip(file);
    zip.PutNextEntry("test.hhp");
    const std::string project = "[OPTIONS]\nTitle=Test\nDefault topic=page.html\n\n[FILES]\npage.html\n";
    zip.Write(project.data(), project.size());
    zip.PutNextEntry("page.html");
    const std::string page = "<html><body>Help</body></html>\n";
    zip.Write(page.data(), page.size());
    zip.Close();
}

inline void RemoveHelpBook()
{
    wxRemoveFile(VarlenWin::HelpBookPath());
}

class MainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sdksim::Reset();
        WriteHelpBook();
        // Each window saves its settings when it goes: start every test
        // from none.
        RemovePreferences();
    }

    static void RemovePreferences()
    {
        const wxString file = wxGetHomeDir() + "/.Varlen for Mac";
        if (wxFileExists(file))
            wxRemoveFile(file);
    }

    // The hooks a test may replace come back here, so that a test stopped by
    // a failed assertion leaks none of them into the next. The live-view
    // rectangle is put back after the window has gone, since the window
    // saves it on its way out.
    void TearDown() override
    {
        CloseWindow();
        RemovePreferences();
        CEvfDialog::ms_windowPos = kLiveViewStartRect;
        Clock::SetNowFunction(nullptr);
        Clock::SetSleepFunction(nullptr);
        SetBrowserOpener(nullptr);
        sdksim::Reset();
    }

    // The window as the application makes it; by default also lets the
    // start-up connection run.
    VarlenWin* Open(bool runStartup = true)
    {
        m_window = new VarlenWin(nullptr, ID_MAIN_WINDOW, "Varlen", wxDefaultPosition, wxSize(800, 650),
                                 SYMBOL_VARLENWIN_STYLE);
        m_window->Show(true);
        if (runStartup)
        {
            EXPECT_TRUE(WaitUntil([&] { return m_window->GetTitle() != "Varlen for Mac"; }));
        }
        return m_window;
    }

    // Opens with a camera attached and forgets the boxes of the connection
    // itself, which are not what the tests using it look at.
    VarlenWin* OpenConnected(const char* camera = kFiveDMarkII)
    {
        sdksim::AttachCamera(camera);
        Open();
        EXPECT_NE(m_window->m_cameraObject, nullptr);
        m_boxes.Clear();
        return m_window;
    }

    void CloseWindow()
    {
        if (!m_window)
            return;
        m_window->Destroy();
        m_window = nullptr;
        PumpEvents();
    }

    // The scrolling column of controls, wherever it nests them.
    wxScrolledWindow* ControlColumn() const
    {
        for (wxWindow* parent = m_window->m_tvChoice->GetParent(); parent; parent = parent->GetParent())
            if (auto* column = dynamic_cast<wxScrolledWindow*>(parent))
                return column;
        return nullptr;
    }

    // Writes a picture file into `folder`, reads its EXIF and lists it as a
    // downloaded image, as a download would; returns its path.
    wxString ListImage(const TempDir& folder, const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const wxString path = wxString::FromUTF8(folder.File(name));
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.IsOpened()) << name;
        EXPECT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size()) << name;
        file.Close();
        Exif exif(bytes.data(), bytes.size());
        exif.m_path = path;
        m_window->m_images.Add(CEosImage(path, exif));
        return path;
    }

    wxString Status(int field = 0) const { return m_window->m_statusBar->GetStatusText(field); }

    void Send(wxEventType type, int value)
    {
        wxCommandEvent event(type, 0);
        event.SetInt(value);
        m_window->GetEventHandler()->ProcessEvent(event);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_window);
        m_window->GetEventHandler()->ProcessEvent(event);
    }

    ModalRecorder m_boxes;
    VarlenWin* m_window = nullptr;
};

// For the commands that open web pages: every address handed to the
// browser is recorded instead of opened.
class BrowserRecordingTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetBrowserOpener([this](const wxString& url) {
            m_opened.push_back(url);
            return true;
        });
    }

    std::vector<wxString> m_opened;
};
