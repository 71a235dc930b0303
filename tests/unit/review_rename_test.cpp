// varlen-test: sanitize
// The checks of a new name for a reviewed image.
#include <gtest/gtest.h>

#include "dialogs/RenameImageDlg.h"
#include "support/TempDir.h"

#include <wx/filefn.h>
#include <wx/ffile.h>

namespace {

struct NameCase
{
    const char* typed;
    RenameRefusal refusal;
    const char* newName;  // file name of the new path when taken
};

const NameCase kNameCases[] = {
    {"IMG_0001.JPG", RenameRefusal::AlreadyExists, nullptr},  // the image's own name
    {"holiday", RenameRefusal::None, "holiday.JPG"},
    {"holiday.", RenameRefusal::None, "holiday.JPG"},          // the dot is not doubled
    {"holiday.CR2", RenameRefusal::ExtensionChanged, nullptr},
    {"holiday.jpg", RenameRefusal::None, "holiday.jpg"},       // letter case only
    {"a.b.JPG", RenameRefusal::None, "a.b.JPG"},
    {" holiday.JPG", RenameRefusal::None, " holiday.JPG"},     // not trimmed
    {"holiday.JPG ", RenameRefusal::ExtensionChanged, nullptr},
    {"../up.JPG", RenameRefusal::ContainsSlash, nullptr},
    {"sub/x.CR2", RenameRefusal::ContainsSlash, nullptr},      // before the extension
    {"", RenameRefusal::Empty, nullptr},
    {"taken.JPG", RenameRefusal::AlreadyExists, nullptr},      // a folder of that name
    {"taken", RenameRefusal::AlreadyExists, nullptr},          // completed to the same
};

TEST(RenameImageName, ChecksInOrderAndCompletesTheExtension)
{
    TempDir folder;
    wxFFile(folder.File("IMG_0001.JPG"), "wb").Write("x", 1);
    ASSERT_TRUE(wxMkdir(folder.File("taken.JPG")));

    for (const NameCase& c : kNameCases)
    {
        wxString newPath = "untouched";
        const RenameRefusal refusal = CheckNewImageName(folder.Path(), "JPG", wxString::FromUTF8(c.typed), &newPath);
        EXPECT_EQ(refusal, c.refusal) << "'" << c.typed << "'";
        if (c.newName)
            EXPECT_EQ(newPath, wxString(folder.File(c.newName))) << "'" << c.typed << "'";
        else
            EXPECT_EQ(newPath, "untouched") << "'" << c.typed << "'";
    }
}

TEST(RenameImageName, EveryRefusalHasItsMessage)
{
    EXPECT_EQ(RenameRefusalMessage(RenameRefusal::ContainsSlash), "Filename must not contain / characters");
    EXPECT_EQ(RenameRefusalMessage(RenameRefusal::ExtensionChanged), "The file extension must not be changed");
    EXPECT_EQ(RenameRefusalMessage(RenameRefusal::AlreadyExists),
              "Cannot rename file. A file of the same name already exists");
    EXPECT_FALSE(RenameRefusalMessage(RenameRefusal::Empty).empty());
    EXPECT_TRUE(RenameRefusalMessage(RenameRefusal::None).empty());
}

}  // namespace
