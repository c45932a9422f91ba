/*
 * Gives a test a throwaway content folder: the constructor makes it empty, the writers fill it at
 * relative paths, the destructor deletes it.
 */
#include "tests/support/temp_content_dir.h"

#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace marbo::test {

TempContentDir::TempContentDir(std::string_view tag)
    : m_path(fs::temp_directory_path() / ("marbo_" + std::string(tag) + "_" + std::to_string(::getpid()))) {
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

TempContentDir::~TempContentDir() {
    // A destructor that throws ends the program, so removal takes the overload that reports
    // through an error code.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void TempContentDir::Write(const std::string& relative, std::string_view text) const {
    fs::create_directories((m_path / relative).parent_path());
    std::ofstream(m_path / relative, std::ios::binary) << text;
}

void TempContentDir::CopyShipped(const std::string& relative) const {
    const fs::path from = fs::path(MARBO_CONTENT_DIR) / relative;
    fs::create_directories((m_path / relative).parent_path());
    // Overwriting lets shipped files replace ones the test already wrote there.
    fs::copy(from, m_path / relative, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace marbo::test
