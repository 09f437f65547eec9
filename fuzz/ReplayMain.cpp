// Replays inputs through a fuzz target without libFuzzer: every file named
// on the command line, or found in a folder named there, is read and given
// to the target's entry point, in name order. Used by CTest, so that the
// committed corpus and every reproducer in it run with every build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "CorpusFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* Argc, char*** Argv);

int main(int Argc, char** Argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&Argc, &Argv);
  const std::vector<std::filesystem::path> files = korvane::fuzz::CorpusFiles(1, Argc, Argv);
  if (files.empty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 1;
  }
  for (const auto& f : files) {
    const std::optional<std::vector<char>> bytes = korvane::fuzz::CorpusBytes(f);
    if (!bytes) {
      std::fprintf(stderr, "cannot read %s\n", f.c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  }
  std::printf("%zu inputs replayed\n", files.size());
  return 0;
}
