/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents at the end.
 */
#include "tests/support/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "velmora-test-XXXXXX";
    // Fills in the trailing X characters in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    folder = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void TemporaryFolder::write(const std::filesystem::path& relative, std::string_view bytes) const {
    std::filesystem::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative, std::ios::binary) << bytes;
}
