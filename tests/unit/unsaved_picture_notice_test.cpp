// One box for a run of pictures the download folder refused.
#include "mainwindow/UnsavedPictureNotice.h"

#include <gtest/gtest.h>

// The tests pin when a refused save raises a box and what its text says. One notice object sees
// the pictures in order, so each answer depends on the refusals before it.
TEST(UnsavedPictureNotice, OneBoxPerRunOfRefusals)
{
    const struct
    {
        bool refused;
        bool box;
    } pictures[] = {
        {false, false}, {true, true}, {true, false}, {true, false},
        {false, false}, {true, true}, {false, false}, {false, false}, {true, true},
    };
    // Shared by the whole loop: a saved picture ends a run, so pictures 1, 5 and 8 get a box while
    // 2 and 3 stay silent.
    UnsavedPictureNotice notice;
    for (size_t i = 0; i < sizeof pictures / sizeof pictures[0]; ++i)
        EXPECT_EQ(notice.BoxFor(pictures[i].refused), pictures[i].box) << "picture " << i;
}

TEST(UnsavedPictureNotice, MessageNamesTheReasonAndWhereThePictureWent)
{
    const wxString saved = UnsavedPictureMessage("/pics/0001.JPG", "Read-only file system",
                                                 "/home/anna/Varlen-unsaved/0001.JPG");
    EXPECT_EQ(saved, "The picture could not be saved as\n/pics/0001.JPG\n(Read-only file system).\n\n"
                     "It was saved instead as\n/home/anna/Varlen-unsaved/0001.JPG");
    // An empty third argument selects the wording for a picture that was kept nowhere.
    const wxString nowhere = UnsavedPictureMessage("/pics/0001.JPG", "No space left on device", "");
    EXPECT_TRUE(nowhere.Contains("(No space left on device)")) << nowhere;
    EXPECT_TRUE(nowhere.Contains("not saved")) << nowhere;
}
