// The inputs named on a command line: every file named there, and every
// file in a folder named there, in name order; and the bytes of one input.
// Shared by the replay of a target's corpus and the recorder of readings.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace korvane::fuzz {

// The inputs named by Argv[First] to Argv[Argc - 1].
inline std::vector<std::filesystem::path> CorpusFiles(int First, int Argc, char** Argv) {
  std::vector<std::filesystem::path> files;
  for (int i = First; i < Argc; ++i) {
    const std::filesystem::path p(Argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::directory_iterator(p)) {
        if (e.is_regular_file()) files.push_back(e.path());
      }
    } else {
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The bytes of an input; none when it cannot be read.
inline std::optional<std::vector<char>> CorpusBytes(const std::filesystem::path& File) {
  std::ifstream in(File, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace korvane::fuzz
