// The quick look at the help book tells the archives the help viewer can
// open from everything else, without opening them through the viewer.
#include <gtest/gtest.h>

#include "mainwindow/HelpBookCheck.h"
#include "support/TempDir.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <vector>

namespace {

// Names ending in a slash become folder entries; the others become files holding their own name. A
// name must not be empty, because back() needs a character. An empty list still gives an archive,
// just one without entries.
void WriteZip(const std::string& path, const std::vector<std::string>& names)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const std::string& name : names)
    {
        if (name.back() == '/')
        {
            zip.PutNextDirEntry(name);
            continue;
        }
        zip.PutNextEntry(name);
        zip.Write(name.data(), name.size());
    }
    // Close writes the archive's directory, so file must still be open here.
    zip.Close();
}

void WriteText(const std::string& path, const std::string& text)
{
    wxFFileOutputStream file(path);
    file.Write(text.data(), text.size());
}

}  // namespace

TEST(HelpBookCheck, OnlyZipArchivesWithAHelpProjectLookOpenable)
{
    TempDir folder;
    const struct
    {
        const char* what;
        std::vector<std::string> entries;  // a zip of these; empty: the text below instead
        const char* text;
        bool openable;
    } cases[] = {
        {"book", {"varlen.hhp", "index.html"}, nullptr, true},
        {"project in a folder, capitals", {"help/", "help/VARLEN.HHP"}, nullptr, true},
        {"pages only", {"index.html", "contents.hhc"}, nullptr, false},
        {"folder named like a project", {"old.hhp/", "index.html"}, nullptr, false},
        {"empty archive", {}, nullptr, false},
        {"not an archive", {}, "not a zip archive", false},
        {"empty file", {}, "", false},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh name for each case keeps one from reading another's leftovers.
        const std::string path = folder.File("book" + std::to_string(n++) + ".htb");
        // The pointer decides, not the length: nullptr means a zip, while "" is a text and leaves
        // an empty file.
        if (c.text)
            WriteText(path, c.text);
        else
            WriteZip(path, c.entries);
        EXPECT_EQ(HelpBookLooksOpenable(path), c.openable);
    }
    // Neither a missing path nor a folder may throw or pass for a book.
    EXPECT_FALSE(HelpBookLooksOpenable(folder.File("missing.htb")));
    EXPECT_FALSE(HelpBookLooksOpenable(folder.Path()));
}
