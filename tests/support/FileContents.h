// Reading and writing whole files, and splitting written text into its
// CR LF lines.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvane::testing {

inline std::string ReadFile(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& FileName, const std::string& Content) {
  std::ofstream(FileName, std::ios::binary) << Content;
}

// The lines of Text, each ended by CR LF; a rest without line end (or a
// bare LF) is reported as a line "<no CR LF>...".
inline std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < Text.size()) {
    const size_t end = Text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back("<no CR LF>" + Text.substr(start));
      break;
    }
    std::string line = Text.substr(start, end - start);
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
      line = "<bare line end>" + line;
    out.push_back(line);
    start = end + 2;
  }
  return out;
}

}  // namespace korvane::testing
