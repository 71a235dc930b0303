// varlen-test: sanitize
// The dated download folder and the creation of its missing parents.
#include <gtest/gtest.h>

#include "camera/DownloadFolder.h"
#include "support/TempDir.h"

#include <wx/filefn.h>
#include <wx/file.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how the download folder's path is worked out and how that folder comes to exist on disk.
// ResolveDownloadBase turns the setting into an absolute base, and DownloadDirectory adds the date
// parts to it; both are checked as plain text against tables. CreateDir and PathExists work on
// real entries inside a temporary folder.
const time_t kFifthOfMarch2010 = 1267798921;  // 14:22:01 UTC

}  // namespace

TEST(DownloadFolder, DatedFolderForEachSetting)
{
    // With flatten the chosen date parts are joined by dashes into one folder name, otherwise each
    // becomes a folder of its own. The result ends in exactly one slash, however many the base
    // had.
    const struct { const char* base; bool year, month, day, flatten; const char* expected; } rows[] = {
        {"/a", true, true, true, true, "/a/2010-03-05/"},
        {"/a", true, true, true, false, "/a/2010/03/05/"},
        {"/a", false, false, false, true, "/a/"},
        {"/a", true, true, false, true, "/a/2010-03/"},
        {"/a", false, true, true, false, "/a/03/05/"},
        {"/a", false, false, true, true, "/a/05/"},
        {"/a/", true, false, false, false, "/a/2010/"},
        {"/a//", true, true, true, true, "/a/2010-03-05/"},
        {"/a///", false, false, false, false, "/a/"},
        {"/", true, true, true, true, "/2010-03-05/"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DownloadDirectory(row.base, row.year, row.month, row.day, row.flatten,
                                    kFifthOfMarch2010, "/home/u"),
                  row.expected)
            << row.base << " " << row.year << row.month << row.day << row.flatten;
}

TEST(DownloadFolder, EmptyOrRelativeFolderLivesUnderHome)
{
    const struct { const char* base; const char* home; const char* expected; } rows[] = {
        {"", "/home/u", "/home/u/Varlen"},
        {"", "/home/u/", "/home/u/Varlen"},
        {"~", "/home/u", "/home/u"},
        {"~/Shoot", "/home/u", "/home/u/Shoot"},
        {"Pictures/Shoot", "/home/u", "/home/u/Pictures/Shoot"},
        {"/abs/Shoot", "/home/u", "/abs/Shoot"},
        {"", "/", "/Varlen"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ResolveDownloadBase(row.base, row.home), row.expected) << row.base;
    // DownloadDirectory resolves the base itself, so callers may pass the raw setting.
    EXPECT_EQ(DownloadDirectory("", true, true, true, true, kFifthOfMarch2010, "/home/u"),
              "/home/u/Varlen/2010-03-05/");
}

TEST(DownloadFolder, CreateDirMakesEveryMissingParent)
{
    TempDir temp;
    const wxString deep = temp.File("a/b/c");
    EXPECT_TRUE(CreateDir(deep));
    EXPECT_TRUE(wxDirExists(deep));
    EXPECT_TRUE(CreateDir(deep + "/"));  // exists already
    // The doubled slash and the "." must not become folders: only d is new below a/b.
    EXPECT_TRUE(CreateDir(temp.File("a//b/./d")));
    EXPECT_TRUE(wxDirExists(temp.File("a/b/d")));

    const std::string nonAscii = temp.File("Fotos \xC3\xA4/\xE6\x97\xA5");
    EXPECT_TRUE(CreateDir(wxString::FromUTF8(nonAscii)));
    struct stat info;
    // Plain stat takes the raw bytes, so no wx conversion can hide a wrongly encoded name.
    EXPECT_EQ(stat(nonAscii.c_str(), &info), 0) << "the folder has its UTF-8 name on disk";
}

TEST(DownloadFolder, CreateDirRefusesWhatItCannotMake)
{
    TempDir temp;
    wxFile(temp.File("file"), wxFile::write).Write("x", 1);
    // The path exists but is a file, so "exists already" counts as success only for folders.
    EXPECT_FALSE(CreateDir(temp.File("file")));
    EXPECT_FALSE(CreateDir(temp.File("file/below")));
    EXPECT_FALSE(CreateDir("relative/folder")) << "never taken from the root";
    EXPECT_FALSE(wxDirExists("/relative"));

    ASSERT_TRUE(CreateDir(temp.File("locked")));
    chmod(temp.File("locked").c_str(), 0500);
    // Root may write despite mode 0500, so the refusal can only be seen as another user.
    if (geteuid() != 0)
    {
        EXPECT_FALSE(CreateDir(temp.File("locked/inside")));
    }
}

TEST(DownloadFolder, PathExistsSeesEveryKindOfEntry)
{
    TempDir temp;
    EXPECT_FALSE(PathExists(temp.File("none")));
    EXPECT_TRUE(PathExists(temp.Path()));
    // A check that follows links would miss this entry, as its target does not exist.
    ASSERT_EQ(symlink("missing-target", temp.File("dangling").c_str()), 0);
    EXPECT_TRUE(PathExists(temp.File("dangling")));
}
