// A temporary folder of a fuzz run's own, made at the first use and removed
// with everything in it when the run ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzInput.h"

namespace korvane::fuzz {

// The folder's path; Stem names it (a "-XXXXXX" is added).
inline const std::string& RunFolder(const char* Stem) {
  static const struct TFolder {
    std::string Path;
    explicit TFolder(const char* S)
        : Path((std::filesystem::temp_directory_path() / (std::string(S) + "-XXXXXX")).string()) {
      if (mkdtemp(Path.data()) == nullptr) Fail("no temporary folder");
    }
    ~TFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(Path, ignored);
    }
  } folder(Stem);
  return folder.Path;
}

}  // namespace korvane::fuzz
