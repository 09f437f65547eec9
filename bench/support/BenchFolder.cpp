/*
 * The first call picks a base folder and makes a subfolder named after the process id, which a
 * static object keeps until its destructor deletes it at exit.
 */
#include "BenchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace korvane::bench {

namespace {

std::filesystem::path Base() {
  // A variable set but empty counts as unset.
  if (const char* Dir = std::getenv("KORVANE_BENCH_DIR"); Dir != nullptr && *Dir != '\0')
    return Dir;
  if (std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

struct TOwnFolder {
  std::filesystem::path Path;
  TOwnFolder() : Path(Base() / ("korvane-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(Path);
  }
  ~TOwnFolder() {
    // With an error code remove_all does not throw on a file system error, which in a destructor
    // would end the program.
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
};

}  // namespace

std::filesystem::path BenchFolder() {
  static const TOwnFolder Folder;
  return Folder.Path;
}

}  // namespace korvane::bench
