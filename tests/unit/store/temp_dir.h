/*
 * Gives a test a scratch directory that lives as long as one object, and reads and writes whole
 * files as raw bytes, with no newline translation.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace marbo::testing {

/// A fresh directory under /tmp, removed with everything in it when the object goes away.
class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/marbo-store-XXXXXX";
        const char* made = mkdtemp(pattern);
        // mkdtemp fills in the pattern in place and returns null on failure. The path is then
        // empty, which the destructor takes as nothing to remove.
        m_path = made ? made : "";
    }
    ~TempDir() {
        // Filesystem errors land in ec, because an exception leaving a destructor would end the
        // process.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the directory while the other owner still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace marbo::testing
