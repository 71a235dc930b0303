// varlen-test: sanitize
// The list of downloaded pictures: entries own copies of their records, read
// their files again on demand and rename them without ever replacing a file.
#include <gtest/gtest.h>

#include "image/EosImage.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 throughout, as the program keeps them.
fs::path FsPath(const std::string& utf8)
{
    // u8path takes the bytes as UTF-8 whatever the locale is.
    return fs::u8path(utf8);
}

void WriteFile(const std::string& utf8Path, const std::string& contents)
{
    // Binary mode keeps the bytes as given, and the stream closes on return, so the file is
    // complete before a test reads it.
    std::ofstream out(FsPath(utf8Path), std::ios::binary);
    out << contents;
}

// A file that cannot be opened gives an empty string, so a missing file and an empty one look
// alike here.
std::string ReadText(const std::string& utf8Path)
{
    std::ifstream in(FsPath(utf8Path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

wxString WxPath(const std::string& utf8)
{
    return wxString::FromUTF8(utf8.c_str());
}

// Sets only the path and comment and touches no file, so the array tests can use paths that do not
// exist.
CEosImage EntryFor(const std::string& utf8Path, const wxString& comment = wxString())
{
    Exif record;
    record.m_path = WxPath(utf8Path);
    record.m_comment = comment;
    return CEosImage(record.m_path, record);
}

std::string JpegOf(CEosImage& entry, bool* gotBytes = nullptr)
{
    unsigned long length = 12345;
    std::unique_ptr<unsigned char[]> bytes(entry.GetJpeg(length));
    if (gotBytes)
        *gotBytes = bytes != nullptr;
    if (!bytes)
        return "<none:" + std::to_string(length) + ">";
    // The explicit length keeps zero bytes inside the picture, where a plain C string would end
    // early.
    return std::string(reinterpret_cast<const char*>(bytes.get()), length);
}

}  // namespace

TEST(EosImage, CopiesTheRecordWithItsPath)
{
    Exif record;
    record.m_path = "/pictures/IMG_0001.JPG";
    record.m_comment = "Studio";
    record.m_model = "Canon EOS 7D";
    record.m_rotation = 90;
    CEosImage entry(record.m_path, record);
    EXPECT_EQ(entry.m_path, "/pictures/IMG_0001.JPG");
    EXPECT_EQ(entry.GetComment(), "Studio");
    EXPECT_EQ(entry.m_model, "Canon EOS 7D");
    EXPECT_EQ(entry.m_rotation, 90);
    // An entry goes wherever a record is wanted.
    Exif current = entry;
    EXPECT_EQ(current.m_path, "/pictures/IMG_0001.JPG");

    CEosImage empty;
    EXPECT_TRUE(empty.m_path.empty());
    EXPECT_TRUE(empty.GetComment().empty());
}

TEST(EosImageArray, KeepsIndependentCopiesInOrderOfAdding)
{
    CEosImageArray images;
    CEosImage first = EntryFor("/p/1.JPG");
    images.Add(first);
    images.Add(EntryFor("/p/2.JPG"));
    images.Add(EntryFor("/p/3.JPG"), 0);  // a count of 0 adds nothing
    ASSERT_EQ(images.GetCount(), 2u);
    first.m_path = "/changed.JPG";        // the list holds its own copy
    EXPECT_EQ(images[0].m_path, "/p/1.JPG");
    EXPECT_EQ(images[1].m_path, "/p/2.JPG");

    images.Add(EntryFor("/p/x.JPG"), 2);
    ASSERT_EQ(images.GetCount(), 4u);
    // A count of 2 must add two separate entries, so changing the first of them leaves the one at
    // index 3 as it was.
    images[2].m_path = "/p/3.JPG";
    EXPECT_EQ(images[3].m_path, "/p/x.JPG");

    CEosImageArray copy(images);          // copies are deep as well
    copy[0].m_path = "/elsewhere.JPG";
    EXPECT_EQ(images[0].m_path, "/p/1.JPG");
}

TEST(EosImageArray, RemoveAtShiftsLaterEntriesAndIgnoresIndicesPastTheEnd)
{
    // The rows remove count entries from index in the list /a, /b, /c, and left is what must
    // remain. For example, index 1 with count 5 removes /b and /c and stops there.
    struct Case { size_t index, count; std::vector<std::string> left; };
    const Case cases[] = {
        {0, 1, {"/b", "/c"}},
        {1, 1, {"/a", "/c"}},
        {2, 1, {"/a", "/b"}},
        {3, 1, {"/a", "/b", "/c"}},   // at the end: unchanged
        {99, 1, {"/a", "/b", "/c"}},
        {1, 5, {"/a"}},               // a count past the end stops at the end
        {0, 0, {"/a", "/b", "/c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "RemoveAt(" << c.index << ", " << c.count << ")");
        CEosImageArray images;
        for (const char* path : {"/a", "/b", "/c"})
            images.Add(EntryFor(path));
        images.RemoveAt(c.index, c.count);
        // Stops the test on a wrong count, since the loop below would otherwise index past the end
        // of the list.
        ASSERT_EQ(images.GetCount(), c.left.size());
        for (size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(images[i].m_path, WxPath(c.left[i]));
    }
    CEosImageArray images;
    // Starts with three entries, so Empty has to drop all of them and not just one.
    images.Add(EntryFor("/a"), 3);
    images.Empty();
    EXPECT_EQ(images.GetCount(), 0u);
}

TEST(EosImage, GetJpegReadsTheWholeFile)
{
    TempDir dir;
    // The length is needed because the text holds a zero byte that would cut it short: 4 marker
    // bytes, 9 for " picture ", the zero, 7 for " bytes " and 2 at the end make 23. Change it
    // together with the text.
    std::string contents("\xFF\xD8\xFF\xE1 picture \0 bytes \xFF\xD9", 23);
    WriteFile(dir.File("IMG_0001.JPG"), contents);
    WriteFile(dir.File("EMPTY.JPG"), "");
    struct Case { std::string name; bool bytes; std::string expected; };
    const Case cases[] = {
        {"IMG_0001.JPG", true, contents},
        {"EMPTY.JPG", true, ""},                // empty array, length 0
        {"MISSING.JPG", false, "<none:12345>"},  // length left alone
        {"", false, "<none:12345>"},             // the folder itself is no picture
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEosImage entry = EntryFor(dir.File(c.name));
        bool gotBytes = false;
        EXPECT_EQ(JpegOf(entry, &gotBytes), c.expected);
        // Tells an empty array from a null pointer, which callers must be able to do for an empty
        // file.
        EXPECT_EQ(gotBytes, c.bytes);
    }
}

TEST(EosImage, RenameMovesTheFileAndKeepsTheNewPath)
{
    TempDir dir;
    WriteFile(dir.File("IMG_0001.JPG"), "first picture");
    CEosImageArray images;
    // Adds two copies naming the same file, to show below that renaming through one leaves the
    // other's path alone.
    images.Add(EntryFor(dir.File("IMG_0001.JPG")), 2);

    // An empty string means success; a failure returns the message to show.
    EXPECT_EQ(images[0].Rename(WxPath(dir.File("Beach.JPG"))), "");
    EXPECT_EQ(images[0].m_path, WxPath(dir.File("Beach.JPG")));
    EXPECT_FALSE(fs::exists(FsPath(dir.File("IMG_0001.JPG"))));
    EXPECT_EQ(JpegOf(images[0]), "first picture");
    // The second entry was its own copy: it still names the old file.
    EXPECT_EQ(images[1].m_path, WxPath(dir.File("IMG_0001.JPG")));
}

TEST(EosImage, RenameFailuresKeepPathAndFiles)
{
    TempDir dir;
    WriteFile(dir.File("IMG_0001.JPG"), "first picture");
    WriteFile(dir.File("IMG_0002.JPG"), "second picture");
    struct Case { const char* what; std::string source, target; };
    // The three ways to fail are a target that exists, a source that is missing and a target
    // folder that is missing. The last one shows that Rename does not create folders.
    const Case cases[] = {
        {"never replaces an existing file", dir.File("IMG_0001.JPG"), dir.File("IMG_0002.JPG")},
        {"source gone", dir.File("GONE.JPG"), dir.File("NEW.JPG")},
        {"no such folder", dir.File("IMG_0001.JPG"), dir.File("missing/NEW.JPG")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CEosImage entry = EntryFor(c.source);
        EXPECT_EQ(entry.Rename(WxPath(c.target)), "Error renaming image");
        // The path may change only after the file has moved, or the entry would name a file that
        // is not its own.
        EXPECT_EQ(entry.m_path, WxPath(c.source));
        EXPECT_EQ(ReadText(dir.File("IMG_0001.JPG")), "first picture");
        // A plain POSIX rename would silently replace the target, and the second picture's
        // contents would then read "first picture".
        EXPECT_EQ(ReadText(dir.File("IMG_0002.JPG")), "second picture");
        EXPECT_FALSE(fs::exists(FsPath(dir.File("NEW.JPG"))));
    }
}

TEST(EosImage, PathsOutsideAsciiAreReadAndRenamed)
{
    TempDir dir;
    // A hex escape runs on for as long as hex digits follow. The "l" ends this one, but a letter
    // from a to f in its place would be swallowed.
    const std::string folder = dir.File("Fotos K\xC3\xB6ln");  // "Köln"
    fs::create_directory(FsPath(folder));
    const std::string original = folder + "/Schnee \xE2\x9D\x84.JPG";  // snowflake
    const std::string renamed = folder + "/\xC3\x89t\xC3\xA9 \xE6\x97\xA5.JPG";
    WriteFile(original, "snow picture");

    CEosImage entry = EntryFor(original);
    EXPECT_EQ(JpegOf(entry), "snow picture");
    EXPECT_EQ(entry.Rename(WxPath(renamed)), "");
    EXPECT_EQ(entry.m_path, WxPath(renamed));
    EXPECT_TRUE(fs::exists(FsPath(renamed)));
    EXPECT_FALSE(fs::exists(FsPath(original)));
    // Reading again proves that the entry opens the new name, not just that it stores it.
    EXPECT_EQ(JpegOf(entry), "snow picture");
}
