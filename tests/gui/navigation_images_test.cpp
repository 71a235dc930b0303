// Stepping through the downloaded images, the status line and caption,
// deleting, renaming through the dialog and the 100 % view.
#include "mainwindow_fixture.h"

#include "dialogs/RenameImageDlg.h"
#include "image/EosImage.h"
#include "image/ImagePreviewDlg.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TempDir.h"

#include <wx/ffile.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file nobody may remove while this lives, the superuser included: its
// folder read-only (which binds everyone else) and the file immutable
// (which only the superuser may set, and which binds it too).
class UnremovableFile
{
public:
    // Both protections are tried and each result is kept, so that Holds can tell whether one of
    // them binds this user and the destructor clears the immutable flag only if it was set here.
    UnremovableFile(const std::string& folder, const std::string& path) : m_folder(folder), m_path(path)
    {
        // Fails for an ordinary user, who lacks the privilege to set the flag; the folder's mode
        // then has to do the work.
        m_immutable = SetImmutable(true);
        // Removing a file needs write permission on its folder, not on the file. Mode 0555 keeps
        // reading and searching but takes writing away.
        m_readOnlyFolder = chmod(m_folder.c_str(), 0555) == 0;
    }
    ~UnremovableFile()
    {
        // Both protections must be gone before the temporary folder is cleaned up, or the file
        // could not be removed from it.
        chmod(m_folder.c_str(), 0755);
        if (m_immutable)
            SetImmutable(false);
    }
    // A copy's destructor would lift the protection while the other object still reported that it
    // holds.
    UnremovableFile(const UnremovableFile&) = delete;
    UnremovableFile& operator=(const UnremovableFile&) = delete;

    // The superuser ignores the folder's mode, so a read-only folder counts only for other users,
    // while the immutable flag is enough for anyone.
    bool Holds() const { return m_immutable || (m_readOnlyFolder && geteuid() != 0); }

private:
    bool SetImmutable(bool on) const
    {
        // Opening for reading is enough for the flag calls, and is needed when clearing: an
        // immutable file cannot be opened for writing.
        const int fd = open(m_path.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done)
        {
            // The flags are read, changed in one bit and written back, so the file's other
            // attributes survive. If the file system does not support the calls, done stays false.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }

    std::string m_folder;
    std::string m_path;
    bool m_immutable = false;
    bool m_readOnlyFolder = false;
};

class NavigationTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
        // With the timer stopped, no timer event can change the window between a command and the
        // checks after it.
        m_window->m_timer.Stop();
        // Drops the dialogs recorded while opening, so that tests can count from zero and index
        // the first dialog as 0.
        m_boxes.Clear();
    }

    // Writes a camera JPEG and lists it as a downloaded image; each file has
    // its own width, so tests can tell which one is shown.
    wxString AddImage(const std::string& name, int width = 96)
    {
        FileBuilder::ExifFields fields;
        fields.width = width;
        fields.height = 64;
        return ListImage(m_folder, name, FileBuilder::BuildJpeg(fields));
    }

    void AddThree()
    {
        // The list order and m_paths agree only at first: m_paths keeps its entries through
        // deletes and renames, so after two deletes m_paths[2] can be the file at list index 0.
        m_paths = {AddImage("IMG_0001.JPG", 96), AddImage("IMG_0002.JPG", 112), AddImage("IMG_0003.JPG", 128)};
    }

    void Next() { Command(ID_NEXT_IMAGE_BUTTON); }
    void Prev() { Command(ID_PREV_IMAGE_BUTTON); }

    // Sends the window the same kind of update event the toolkit sends for a menu item, so the
    // answer is worked out from the window's state at the moment of the call.
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(m_window);
        m_window->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    }

    wxString ExpectedStatus(int index)
    {
        // Built from the live list, with the index shown one-based: index 0 of three images starts
        // with "Image 1 of 3: ". After a delete the count is already the smaller one.
        return wxString::Format("Image %d of %d: ", index + 1, int(m_window->m_images.GetCount())) +
               m_window->m_images[index].m_path + " - " + m_window->m_images[index].GetExposureSummary();
    }

    TempDir m_folder;
    std::vector<wxString> m_paths;
};

TEST_F(NavigationTest, SteppingStopsAtBothEndsAndStartsAtTheFirstFromNoListImage)
{
    AddThree();
    ASSERT_EQ(m_window->m_currentImage, -1);
    Prev();  // from a preview shot (or nothing) both commands show the first
    EXPECT_EQ(m_window->m_currentImage, 0);
    // Put back to -1 by hand so that Next starts where Prev did; from index 0 it would go on to 1
    // instead.
    m_window->m_currentImage = -1;
    Next();
    EXPECT_EQ(m_window->m_currentImage, 0);
    EXPECT_EQ(Status(), ExpectedStatus(0));
    // The index alone could move without the picture. The path and the width of 96 show that the
    // first file was really loaded and rendered.
    EXPECT_EQ(m_window->m_exif.m_path, m_paths[0]);
    EXPECT_EQ(m_window->m_viewBitmap->GetWidth(), 96);

    Prev();
    EXPECT_EQ(m_window->m_currentImage, 0);
    Next();
    Next();
    EXPECT_EQ(m_window->m_currentImage, 2);
    EXPECT_EQ(Status(), ExpectedStatus(2));
    // Already at index 2 of 0 to 2: the step is ignored rather than wrapping round to the first
    // image, and the 128 wide picture stays.
    Next();
    EXPECT_EQ(m_window->m_currentImage, 2);
    EXPECT_EQ(m_window->m_viewBitmap->GetWidth(), 128);
    Prev();
    EXPECT_EQ(m_window->m_currentImage, 1);
    EXPECT_EQ(m_window->m_viewBitmap->GetWidth(), 112);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
}

TEST_F(NavigationTest, AnEmptyListEmptiesTheViewTheHistogramAndTheStatus)
{
    // A preview shot on screen, nothing in the list.
    AddImage("IMG_0001.JPG");
    // The image is displayed first and then taken off the list, which leaves a rendered picture
    // with no list entry, just as a preview shot does.
    m_window->DisplayImage(0);
    m_window->m_images.RemoveAt(0);
    m_window->m_currentImage = -1;
    ASSERT_NE(m_window->m_viewBitmap, nullptr);
    // Index -1 with a picture on screen reads as a preview; once the picture is gone as well, the
    // caption at the end of the test is the program's title.
    EXPECT_EQ(m_window->GetCaption(), "Preview");

    Next();
    EXPECT_EQ(m_window->m_jpegData, nullptr);
    EXPECT_EQ(m_window->m_jpegLength, 0u);
    EXPECT_EQ(m_window->m_viewBitmap, nullptr);
    // The image view keeps a bitmap pointer of its own, which has to be cleared together with the
    // window's.
    EXPECT_EQ(m_window->m_imageView->m_bitmap, nullptr);
    EXPECT_EQ(m_window->m_histogram.Count(), 0u);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(m_window->m_currentImage, -1);
    EXPECT_EQ(m_window->GetCaption(), "Varlen for Mac");
}

TEST_F(NavigationTest, CaptionNamesTheListImageByPositionAndFileName)
{
    AddThree();
    m_window->DisplayImage(1);
    EXPECT_EQ(m_window->GetCaption(), "[2 of 3]: IMG_0002.JPG");
}

TEST_F(NavigationTest, AFileRemovedOutsideTheProgramChangesNothingAndIsNotAskedAbout)
{
    AddThree();
    m_window->DisplayImage(0);
    ASSERT_TRUE(wxRemoveFile(m_paths[1]));
    // The address is kept, not the content: if it is the same after Next, the failed step did not
    // replace the loaded data.
    const unsigned char* bytes = m_window->m_jpegData;
    Next();
    EXPECT_EQ(m_window->m_currentImage, 0);
    EXPECT_EQ(m_window->m_jpegData, bytes);
    EXPECT_EQ(Status(), ExpectedStatus(0));

    // Displayed while the file still exists, so the picture is on screen when its file disappears.
    // Delete then neither asks nor drops the list entry.
    m_window->DisplayImage(2);
    ASSERT_TRUE(wxRemoveFile(m_paths[2]));
    Command(ID_DELETE_MENU);
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    EXPECT_EQ(m_window->m_images.GetCount(), 3u);
}

TEST_F(NavigationTest, DeletingAsksThenShowsTheImageBeforeOrTheNewFirst)
{
    AddThree();
    m_window->DisplayImage(1);

    // The queued No answers only the next box. The later deletes queue nothing and are answered
    // Yes.
    m_boxes.QueueAnswer(wxID_NO);
    Command(ID_DELETE_MENU);
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message, "Are you sure you wish to delete:\n" + m_paths[1]);
    EXPECT_EQ(m_boxes.Dialogs()[0].style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_TRUE(wxFileExists(m_paths[1]));
    EXPECT_EQ(m_window->m_images.GetCount(), 3u);

    Command(ID_DELETE_MENU);  // Yes
    EXPECT_FALSE(wxFileExists(m_paths[1]));
    ASSERT_EQ(m_window->m_images.GetCount(), 2u);
    // Index 1 is gone and the image before it, index 0, is shown.
    EXPECT_EQ(m_window->m_currentImage, 0);
    EXPECT_EQ(m_window->m_exif.m_path, m_paths[0]);
    EXPECT_EQ(Status(), ExpectedStatus(0));

    Command(ID_DELETE_MENU);  // the first: the new first is shown
    EXPECT_FALSE(wxFileExists(m_paths[0]));
    ASSERT_EQ(m_window->m_images.GetCount(), 1u);
    // Nothing comes before index 0, so the index stays and now names the old third image,
    // recognisable by m_paths[2] and its width of 128.
    EXPECT_EQ(m_window->m_currentImage, 0);
    EXPECT_EQ(m_window->m_exif.m_path, m_paths[2]);
    EXPECT_EQ(m_window->m_viewBitmap->GetWidth(), 128);

    // Checked just before the last delete as well, so that the disabled state afterwards can only
    // come from the emptied list.
    EXPECT_TRUE(Enabled(ID_DELETE_MENU));
    Command(ID_DELETE_MENU);  // the only one: everything empties
    EXPECT_FALSE(wxFileExists(m_paths[2]));
    EXPECT_EQ(m_window->m_images.GetCount(), 0u);
    EXPECT_EQ(m_window->m_viewBitmap, nullptr);
    EXPECT_EQ(m_window->m_jpegData, nullptr);
    EXPECT_EQ(m_window->m_histogram.Count(), 0u);
    EXPECT_EQ(Status(), "");
    EXPECT_FALSE(Enabled(ID_DELETE_MENU));
    EXPECT_FALSE(Enabled(ID_RENAME_MENU));
}

TEST_F(NavigationTest, DeletingRemovesWhatWasAskedAboutEvenWhenTheListChangedMeanwhile)
{
    AddThree();
    m_window->DisplayImage(1);
    // While the question is up an image arrives and becomes current.
    m_boxes.SetHandler([&](wxDialog*) {
        // This runs while the question is still open: the list grows to four and the current index
        // moves from 1 to 3 before Yes is returned. What to delete must therefore be settled
        // before asking.
        m_paths.push_back(AddImage("IMG_0004.JPG", 144));
        m_window->DisplayImage(3);
        return wxID_YES;
    });
    Command(ID_DELETE_MENU);
    m_boxes.SetHandler(nullptr);
    EXPECT_FALSE(wxFileExists(m_paths[1]));
    for (int i : {0, 2, 3})
        EXPECT_TRUE(wxFileExists(m_paths[i])) << i;
    ASSERT_EQ(m_window->m_images.GetCount(), 3u);
    // Removing index 1 moves the image on screen from index 3 to 2; the index has to follow it
    // while the picture stays the same.
    EXPECT_EQ(m_window->m_currentImage, 2);
    EXPECT_EQ(m_window->m_exif.m_path, m_paths[3]);
    EXPECT_EQ(Status(), ExpectedStatus(2));
}

TEST_F(NavigationTest, AFileThatCannotBeRemovedStaysListed)
{
    AddThree();
    m_window->DisplayImage(0);
    {
        // The inner scope ends the protection straight after the command, before the checks and
        // before the temporary folder is cleaned up.
        UnremovableFile kept(m_folder.Path(), std::string(m_paths[0].utf8_string()));
        // Where neither protection works the file would simply be deleted, so the test stops here
        // instead of reporting a wrong failure.
        ASSERT_TRUE(kept.Holds());
        Command(ID_DELETE_MENU);
    }
    EXPECT_TRUE(wxFileExists(m_paths[0]));
    // Entry 0 is the question and entry 1 the error that follows the failed removal.
    ASSERT_EQ(m_boxes.Dialogs().size(), 2u);
    EXPECT_EQ(m_boxes.Dialogs()[1].message, "Error deleting" + m_paths[0]);
    EXPECT_EQ(m_window->m_images.GetCount(), 3u);
}

TEST_F(NavigationTest, DeletedImageWhoseNeighbourCannotBeReadIsNoLongerAListImage)
{
    AddThree();
    m_window->DisplayImage(1);
    // Gone from disk but still in the list, so after the delete the window picks it as the image
    // before and cannot load it.
    ASSERT_TRUE(wxRemoveFile(m_paths[0]));
    Command(ID_DELETE_MENU);
    EXPECT_FALSE(wxFileExists(m_paths[1]));
    ASSERT_EQ(m_window->m_images.GetCount(), 2u);
    // Index 0 now names a file that is gone, and index 1 the third image:
    // neither may be renamed or deleted in place of what is on screen.
    EXPECT_EQ(m_window->m_currentImage, -1);
    EXPECT_FALSE(Enabled(ID_RENAME_MENU));
    EXPECT_FALSE(Enabled(ID_DELETE_MENU));
    EXPECT_TRUE(wxFileExists(m_paths[2]));
}

// The rename dialog, answered by a handler that types into it.
class RenameTest : public NavigationTest
{
protected:
    // Runs Rename with `typing` giving each attempt's text; the handler
    // presses OK after each and Cancel when the texts run out.
    void Rename(std::vector<wxString> typing, std::function<void()> afterAccept = nullptr)
    {
        m_boxes.SetHandler([this, typing, afterAccept](wxDialog* dialog) mutable {
            // Message boxes raised while the rename dialog is up come through this same handler.
            // The cast gives null for them, and nothing is typed into them.
            CRenameImageDlg* rename = dynamic_cast<CRenameImageDlg*>(dialog);
            if (!rename)
                return -1;
            // Initialises the dialog as showing it would, before the label and the offered name
            // are read.
            rename->InitDialog();
            m_label = rename->m_renameLabel->GetLabel();
            m_offered = rename->m_nameText->GetValue();
            for (const wxString& text : typing)
            {
                rename->m_nameText->SetValue(text);
                // False means the name was refused and the dialog stays open, so the loop types
                // the next text; the first accepted name ends it.
                if (rename->AcceptTypedName())
                {
                    // Runs after the dialog has checked the name but before the main window
                    // renames the file, which is the gap a test can use to change the folder.
                    if (afterAccept)
                        afterAccept();
                    return int(wxID_OK);
                }
            }
            return int(wxID_CANCEL);
        });
        Command(ID_RENAME_MENU);
        m_boxes.SetHandler(nullptr);
    }

    // What the dialog showed on opening, copied because the dialog no longer exists when the test
    // checks it.
    wxString m_label;
    wxString m_offered;
};

TEST_F(RenameTest, TheDialogRenamesTheFileKeepsThePictureAndUpdatesStatusAndCaption)
{
    AddThree();
    m_window->DisplayImage(0);
    // Both addresses must be unchanged after the rename: a new name is no reason to read or render
    // the picture again.
    const unsigned char* bytes = m_window->m_jpegData;
    const wxBitmap* rendering = m_window->m_viewBitmap;

    Rename({"holiday"});
    EXPECT_EQ(m_label, "Rename 'IMG_0001.JPG' to:");
    EXPECT_EQ(m_offered, "IMG_0001.JPG");
    // Typed without an extension, the name gets the old one, so "holiday" becomes "holiday.JPG".
    const wxString renamed = m_folder.File("holiday.JPG");
    EXPECT_TRUE(wxFileExists(renamed));
    EXPECT_FALSE(wxFileExists(m_paths[0]));
    EXPECT_EQ(m_window->m_images[0].m_path, renamed);
    EXPECT_EQ(m_window->m_exif.m_path, renamed);
    EXPECT_EQ(Status(), ExpectedStatus(0));
    EXPECT_EQ(m_window->GetCaption(), "[1 of 3]: holiday.JPG");
    EXPECT_EQ(m_window->m_jpegData, bytes);
    EXPECT_EQ(m_window->m_viewBitmap, rendering);
    EXPECT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].className, "CRenameImageDlg");
    EXPECT_EQ(m_boxes.Dialogs()[0].title, "Rename Image");
}

TEST_F(RenameTest, RefusedNamesKeepTheDialogOpenWithTheirMessage)
{
    AddThree();
    m_window->DisplayImage(1);
    // One run of the dialog takes all six texts: five are refused in turn and the last is
    // accepted. The image's own name counts as taken, while changing JPG to jpg does not count as
    // a changed extension.
    Rename({"IMG_0002.JPG", "IMG_0001.JPG", "x.CR2", "a/b.JPG", "", "better.jpg"});
    std::vector<wxString> refusals;
    // The rename dialog is recorded in the same list, so it is skipped by class name to leave only
    // the refusals.
    for (const ModalRecorder::Shown& shown : m_boxes.Dialogs())
        if (shown.className != "CRenameImageDlg")
        {
            refusals.push_back(shown.message);
            EXPECT_EQ(shown.title, "Varlen for Mac");
            EXPECT_EQ(shown.style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
        }
    ASSERT_EQ(refusals.size(), 5u);
    EXPECT_EQ(refusals[0], "Cannot rename file. A file of the same name already exists");
    EXPECT_EQ(refusals[1], "Cannot rename file. A file of the same name already exists");
    EXPECT_EQ(refusals[2], "The file extension must not be changed");
    EXPECT_EQ(refusals[3], "Filename must not contain / characters");
    EXPECT_EQ(refusals[4], RenameRefusalMessage(RenameRefusal::Empty));
    EXPECT_TRUE(wxFileExists(m_folder.File("better.jpg")));
    EXPECT_EQ(m_window->m_images[1].m_path, m_folder.File("better.jpg"));
    EXPECT_TRUE(wxFileExists(m_paths[0]));
}

TEST_F(RenameTest, AFileThatAppearsAfterTheCheckIsNeverReplaced)
{
    AddThree();
    m_window->DisplayImage(0);
    const wxString target = m_folder.File("late.JPG");
    // "late" passes the check because late.JPG does not exist yet; the callback then creates it
    // with five bytes. A plain rename on a POSIX system would replace that file silently.
    Rename({"late"}, [&] { wxFFile(target, "wb").Write("other", 5); });

    ASSERT_EQ(m_boxes.Dialogs().size(), 2u);
    EXPECT_EQ(m_boxes.Dialogs()[1].message, "Error renaming image");
    EXPECT_EQ(m_boxes.Dialogs()[1].title, "Varlen for Mac");
    wxString text;
    wxFFile(target, "rb").ReadAll(&text);
    EXPECT_EQ(text, "other");
    EXPECT_TRUE(wxFileExists(m_paths[0]));
    EXPECT_EQ(m_window->m_images[0].m_path, m_paths[0]);
    EXPECT_EQ(m_window->m_exif.m_path, m_paths[0]);
}

TEST_F(RenameTest, CancelAndNoListImageRenameNothing)
{
    AddThree();
    Rename({"never"});  // no list image: no dialog
    EXPECT_TRUE(m_boxes.Dialogs().empty());
    EXPECT_FALSE(Enabled(ID_RENAME_MENU));

    m_window->DisplayImage(2);
    EXPECT_TRUE(Enabled(ID_RENAME_MENU));
    // With no texts to try, the handler goes straight to Cancel.
    Rename({});
    EXPECT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_window->m_images[2].m_path, m_paths[2]);
    EXPECT_TRUE(wxFileExists(m_paths[2]));
}

TEST_F(NavigationTest, ViewImageShowsTheCurrentPictureAtFullSizeAndFollowsSteps)
{
    AddThree();
    m_window->DisplayImage(0);
    Command(ID_MENU_VIEW_IMAGE);
    CImagePreviewDlg* preview = m_window->m_imagePreviewDlg;
    ASSERT_TRUE(preview->IsShown());
    ASSERT_NE(preview->m_bitmapStatic->m_bitmap, nullptr);
    EXPECT_EQ(preview->m_bitmapStatic->m_bitmap->GetWidth(), 96);
    Next();
    EXPECT_EQ(preview->m_bitmapStatic->m_bitmap->GetWidth(), 112);
    // The next step moves the window to the 128 wide image, so a width still at 112 shows that the
    // hidden preview was left alone.
    preview->Hide();
    Next();
    EXPECT_EQ(preview->m_bitmapStatic->m_bitmap->GetWidth(), 112);  // hidden: not updated
}

}  // namespace
