#pragma once
// Shared set-up of the photobooth tests: the shot-workflow window on a
// fixed clock with its own tick stopped (tests tick it themselves), a
// photobooth images folder of screens at the display's size, and the
// full-screen photobooth mode run modally with the test inside its loop.

#include "gui/shot_workflow_fixture.h"

#include "photobooth/ColourChoice.h"
#include "photobooth/FullScreenDlg.h"
#include "support/PhotoboothImages.h"

#include <wx/dir.h>
#include <wx/display.h>

#include <functional>
#include <string>
#include <vector>

class PhotoboothTest : public ShotWorkflowTest
{
protected:
    static constexpr time_t kStart = 1700000000;

    void SetUp() override
    {
        ShotWorkflowTest::SetUp();
        Clock::SetNowFunction([this] { return m_now; });
        const wxSize display = wxGetDisplaySize();
        for (const char* name : {"ready", "taking", "processing", "1", "2", "3", "camera_not_connected"})
            WriteScreen(name, display);
    }

    void TearDown() override
    {
        ShotWorkflowTest::TearDown();
        Clock::SetNowFunction(nullptr);
        SetColourChooser(nullptr);
    }

    // A fresh stand-in and no stored settings for the next case of a table.
    void Reopen()
    {
        ResetCamera();
        RemovePreferences();
    }

    void WriteScreen(const std::string& name, wxSize size, const wxColour& colour = photobooth_images::kBlue)
    {
        ASSERT_TRUE(photobooth_images::WriteFlat(m_screens.File(name + ".jpg"), size.x, size.y, colour));
    }

    // The window on the body with two-shot pages saved as JPEG copies.
    VarlenWin* OpenBooth(const char* body = kFiveDMarkII)
    {
        OpenOn(body);
        m_window->m_timer.Stop();
        PhotoboothSettings& p = m_window->m_photobooth;
        p.imageDir = wxString::FromUTF8(m_screens.Path());
        p.numberOfImages = 2;
        p.interval = 1;
        p.previewTime = 0;
        p.numberOfRows = 1;
        p.numberOfColumns = 2;
        p.saveJpegCopyOfPrints = 1;
        p.msg = "@imageNumber@/@numberOfImages@ in @secsToNextPhoto@";
        return m_window;
    }

    void Tick()
    {
        wxTimerEvent tick(m_tickSource);
        m_window->OnTimer(tick);
    }

    // The screen image on show, by file name ("" for none or no window).
    wxString Screen() const
    {
        CFullScreenDlg* window = m_window->m_fullScreenDlg;
        return window ? window->m_screenImagePath.AfterLast('/') : wxString("-");
    }

    // Ticks with the clock a second on every ten ticks, waiting for each
    // shot in flight to end, until `done` or the limit; records each change
    // of screen.
    bool RunTicks(const std::function<bool()>& done, int maxTicks = 400)
    {
        for (int i = 0; i < maxTicks; ++i)
        {
            Tick();
            Record();
            if (m_window->m_shotInProgress)
            {
                EXPECT_TRUE(WaitForShotEnd());
            }
            PumpEvents();
            Record();
            if (done())
                return true;
            if (i % 10 == 9)
                ++m_now;
        }
        return false;
    }

    void Record()
    {
        const wxString screen = Screen();
        if (m_screensShown.empty() || m_screensShown.back() != screen)
            m_screensShown.push_back(screen);
    }

    // Runs the full-screen photobooth mode; `inside` runs in its modal loop,
    // then Escape ends it unless `inside` did. False when no window showed.
    bool RunBooth(const std::function<void(CFullScreenDlg&)>& inside)
    {
        bool shown = false;
        m_boxes.SetHandler([&](wxDialog* dialog) -> int {
            auto* window = dynamic_cast<CFullScreenDlg*>(dialog);
            if (!window || shown)
                return -1;
            shown = true;
            window->CallAfter([&, window] {
                Record();
                inside(*window);
                if (window->IsModal())
                    PressKey(*window, WXK_ESCAPE);
            });
            return wxID_NONE;
        });
        wxCommandEvent blank;
        m_window->OnFullscreenPhotoboothModeClick(blank);
        m_boxes.SetHandler(nullptr);
        return shown;
    }

    static void PressKey(CFullScreenDlg& window, int key, int modifiers = 0)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        window.OnKeyDown(event);
    }

    // The composed pages in the dated folder's prints/.
    std::vector<wxString> Pages() const
    {
        std::vector<wxString> pages;
        const wxString folder = m_window->DownloadDirectory() + "prints";
        if (!wxDirExists(folder))
            return pages;
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "*.jpg");
        for (const wxString& file : files)
            pages.push_back(file);
        return pages;
    }

    time_t m_now = kStart;
    wxTimer m_tickSource;  // never started: the source of the ticks sent
    TempDir m_screens;
    std::vector<wxString> m_screensShown;
};
