#pragma once
// Shared set-up of the settings-dialog tests: the real main window with a
// picture on show (so a re-rendering can be seen), and each dialog run from
// its own command through the dialog driver.

#include "gui/dialog_driver.h"
#include "gui/mainwindow_fixture.h"

#include "image/EosImage.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TempDir.h"

#include <wx/ffile.h>

class SettingsDialogTest : public MainWindowTest
{
protected:
    // The window open, its timer stopped (the highlight tick would swap the
    // view under the checks) and one picture shown.
    VarlenWin* OpenWithPicture()
    {
        Open();
        m_window->m_timer.Stop();
        const std::vector<uint8_t> bytes = FileBuilder::BuildJpeg(FileBuilder::ExifFields());
        const wxString path = m_folder.File("IMG_0001.JPG");
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
        file.Close();
        Exif exif(bytes.data(), bytes.size());
        exif.m_path = path;
        m_window->m_images.Add(CEosImage(path, exif));
        m_window->DisplayImage(0);
        EXPECT_NE(m_window->m_viewBitmap, nullptr);
        m_boxes.Clear();
        MarkRendering();
        return m_window;
    }

    // Remembers the rendering on show; Rerendered() tells whether the
    // window has made a new one since. A new bitmap is made while the old
    // one still lives, so the two never share an address.
    void MarkRendering() { m_markedRendering = m_window->m_viewBitmap; }
    bool Rerendered() const { return m_window->m_viewBitmap != m_markedRendering; }

    // A table's next case on a fresh window with the test's own settings.
    void StartCaseAfresh()
    {
        CloseWindow();
        SetUp();
    }

    DialogRun RunMenu(int menuId, const DialogSteps& steps, DialogEnd end)
    {
        return RunMenuDialog(m_boxes, *m_window, menuId, steps, end);
    }

    TempDir m_folder;
    const wxBitmap* m_markedRendering = nullptr;
};
