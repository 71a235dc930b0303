// varlen-test: sanitize
// A picture the download folder refuses goes to the folders kept for
// unsaved pictures, in order; it is never lost and never replaces a file.
#include "camera/PictureSaving.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks that a picture which cannot be written to its own path ends up in the first fallback
// folder that accepts it. Each case builds a fresh temporary folder, blocks some folders by
// putting plain files in their place, saves the picture and then reads back both the result and
// the files that were there before. The result carries the final path and, after a refusal, the
// original path and the system's reason. The last test fixes the order of the standard fallback
// folders.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a missing picture fails the
// comparison.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(PictureSaving, ARefusedPictureGoesToTheFirstFolderThatTakesIt)
{
    const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xD9};
    const struct
    {
        const char* situation;
        std::vector<std::string> blocked;  // files standing where folders should be
        std::vector<std::string> existing;
        const char* expected;  // below the temporary folder; "" = nowhere
    } rows[] = {
        {"the folder takes it", {}, {}, "shots/0001.JPG"},
        {"a file in place of the folder", {"shots"}, {}, "first/0001.JPG"},
        {"the name taken in the fallback", {"shots"}, {"first/0001.JPG", "first/0001_1.JPG"}, "first/0001_2.JPG"},
        {"the first fallback refuses too", {"shots", "first"}, {}, "second/0001.JPG"},
        {"every folder refuses", {"shots", "first", "second"}, {}, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.situation);
        TempDir temp;
        for (const std::string& blocked : row.blocked)
            WriteText(temp.File(blocked), "not a folder");
        for (const std::string& existing : row.existing)
        {
            wxMkdir(wxString::FromUTF8(temp.File("first")));
            WriteText(temp.File(existing), "someone else's");
        }
        // Runs after the blocking files are written: where one stands in place of shots, this call
        // fails and the folder stays unusable.
        wxMkdir(wxString::FromUTF8(temp.File("shots")));
        wxArrayString fallbacks;
        fallbacks.Add(wxString::FromUTF8(temp.File("first")));
        // The trailing slash is deliberate: the saved path must still have a single separator
        // before the file name.
        fallbacks.Add(wxString::FromUTF8(temp.File("second") + "/"));

        const wxString path = wxString::FromUTF8(temp.File("shots/0001.JPG"));
        const SavedPicture saved = SavePicture(path, bytes, sizeof bytes, fallbacks);

        // An empty expectation must stay an empty path and not become the temporary folder itself.
        const std::string expected = *row.expected ? temp.File(row.expected) : std::string();
        EXPECT_EQ(saved.path, wxString::FromUTF8(expected));
        if (!expected.empty())
        {
            EXPECT_EQ(ReadText(expected), std::string(bytes, bytes + sizeof bytes));
        }
        const bool refused = !row.blocked.empty();
        EXPECT_EQ(saved.refused, refused ? path : wxString());
        // A plain file used as a folder gives ENOTDIR. The reason belongs to the refused original
        // path and is reported even when a fallback took the picture.
        EXPECT_EQ(saved.reason, refused ? wxString::FromUTF8(std::strerror(ENOTDIR)) : wxString());
        for (const std::string& existing : row.existing)
            EXPECT_EQ(ReadText(temp.File(existing)), "someone else's");
    }
}

TEST(PictureSaving, UnsavedPicturesGoToTheHomeFolderThenTheTemporaryFolder)
{
    const wxArrayString folders = UnsavedPictureFolders("/home/anna");
    // Stops here on a wrong count, as the lines below index both entries.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], "/home/anna/Varlen-unsaved");
    EXPECT_EQ(folders[1], wxFileName::GetTempDir());
}
