// The highest numbers already used in a download folder, read from what the
// folder holds: files, folders, links and hidden files.
#include <gtest/gtest.h>

#include "camera/FolderNumbers.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

void Touch(const std::string& path)
{
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0) << path;
    close(fd);
}

}  // namespace

TEST(FolderNumbers, CountsFilesAndLinksToFilesOnly)
{
    const struct
    {
        const char* what;
        const char* prefix;
        long maxJpg;
        long maxCr2;
    } cases[] = {
        {"with the prefix", "IMG_", 41, 40},
        {"no prefix: only names that are numbers", "", 7, 0},
        {"prefix of no file", "DSC_", 0, 0},
        {"longer prefix", "IMG_00", 41, 40},
    };
    TempDir folder;
    const std::string at = folder.Path() + "/";
    Touch(at + "IMG_0012.JPG");
    Touch(at + "IMG_0011.CR2");
    Touch(at + "IMG_0040b.CR2");     // a bracketing letter
    Touch(at + "IMG_0033.JPG");
    Touch(at + "0007.JPG");
    Touch(at + "IMG_0900.jpg");      // case counts
    Touch(at + "IMG_0950.JPG.xmp");
    Touch(at + "IMG_1234567890.JPG");  // ten digits count as 0
    Touch(at + "IMG_12x4.JPG");
    Touch(at + ".IMG_0800.JPG");     // hidden
    ASSERT_EQ(mkdir((at + "IMG_0700.JPG").c_str(), 0755), 0);  // a folder named like a picture
    ASSERT_EQ(mkdir((at + "sub").c_str(), 0755), 0);
    Touch(at + "sub/IMG_0600.JPG");  // not in this folder
    ASSERT_EQ(symlink("sub", (at + "IMG_0650.CR2").c_str()), 0);            // link to a folder
    ASSERT_EQ(symlink("IMG_0033.JPG", (at + "IMG_0041.JPG").c_str()), 0);   // link to a file
    ASSERT_EQ(symlink("nowhere", (at + "IMG_0039.CR2").c_str()), 0);        // dangling link: a file
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const FolderNumbers numbers = ScanFolderNumbers(wxString::FromUTF8(folder.Path()), c.prefix);
        EXPECT_EQ(numbers.maxJpg, c.maxJpg);
        EXPECT_EQ(numbers.maxCr2, c.maxCr2);
    }
}

TEST(FolderNumbers, FolderThatIsNotThereOrNoFolderHasNone)
{
    TempDir folder;
    Touch(folder.File("IMG_0005.JPG"));
    for (const std::string& path : {folder.File("missing"), folder.File("IMG_0005.JPG"), std::string()})
    {
        SCOPED_TRACE(path);
        const FolderNumbers numbers = ScanFolderNumbers(wxString::FromUTF8(path), "IMG_");
        EXPECT_EQ(numbers.maxJpg, 0);
        EXPECT_EQ(numbers.maxCr2, 0);
    }
}
