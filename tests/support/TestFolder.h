// A fresh folder for the files a test writes, removed afterwards: as an
// object a test holds (TTempFolder), or as a fixture (TTestFolder).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FileContents.h"

namespace korvane::testing {

// A folder named after the running test and the process, so that test
// programs running side by side never share one.
class TTempFolder {
 public:
  TTempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "korvane-" + std::to_string(getpid());
    if (info != nullptr) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised tests have "/" in their names
    Path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(Path, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  // The names in the folder, so a test can see that no temporary file is left.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path Path;
};

class TTestFolder : public ::testing::Test {
 protected:
  std::string Path(const std::string& Name) const { return FTemp.File(Name); }
  std::vector<std::string> Entries() const { return FTemp.Entries(); }
  static std::string ReadFile(const std::string& FileName) { return testing::ReadFile(FileName); }
  static void WriteFile(const std::string& FileName, const std::string& Content) {
    testing::WriteFile(FileName, Content);
  }

 private:
  TTempFolder FTemp;

 protected:
  const std::filesystem::path& Folder = FTemp.Path;
};

}  // namespace korvane::testing
