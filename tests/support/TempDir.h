#pragma once
// A temporary folder removed with everything in it when the object dies.

#include <string>
#include <vector>

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const;

private:
    std::string m_path;
};

// The shared corpus folder ("" when absent; tests then skip).
std::string CorpusDir();

// A file's bytes, as read in binary (empty when it cannot be read).
std::vector<unsigned char> ReadFile(const std::string& path);
