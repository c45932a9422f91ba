// A content folder of the test's own, under the system's temporary folder, removed when the test ends.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace marbo::test {

class TempContentDir {
  public:
    /// Makes an empty folder named after `tag` and this process (any earlier one of that name is removed).
    explicit TempContentDir(std::string_view tag);
    ~TempContentDir();
    TempContentDir(const TempContentDir&) = delete;
    TempContentDir& operator=(const TempContentDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// Writes `text` to the file at `relative` (folders made as needed).
    void Write(const std::string& relative, std::string_view text) const;
    /// Copies a file or folder of the shipped content to the same place in this folder.
    void CopyShipped(const std::string& relative) const;

  private:
    std::filesystem::path m_path;
};

}  // namespace marbo::test
