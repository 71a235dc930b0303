/*
 * Gives tests a uniquely named folder that lasts as long as its TempDir object, plus helpers that
 * locate the shared corpus and read whole files.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "varlen-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the name is final only after this call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Error codes are used instead of exceptions, since a throw out of a destructor would end the
    // test program.
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them writable first.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::File(const std::string& name) const
{
    return m_path + "/" + name;
}

std::string CorpusDir()
{
    const char* dir = getenv("VARLEN_CORPUS_DIR");
    // The null test comes first because a path cannot be built from a null pointer.
    if (!dir || !std::filesystem::is_directory(dir))
        return std::string();
    return dir;
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
