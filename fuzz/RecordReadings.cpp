// Writes the table of recorded readings (ReadingRecord.h) of the texts in
// inputs of a fuzz target:
//   record_readings number_text|float_text_diff FILE_OR_FOLDER... > table
// Each text is recorded once, in the order of the input files' names.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CorpusFiles.h"
#include "DecimalText.h"
#include "NumberTextCase.h"
#include "ReadingRecord.h"

using namespace korvane::fuzz;

namespace {

std::string TextOf(const std::string& Target, const std::vector<char>& Bytes) {
  TFuzzInput in(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
  return Target == "number_text" ? ReadNumberTextCase(in).Text : ReadDecimalText(in);
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc < 3) {
    std::fprintf(stderr, "usage: %s number_text|float_text_diff FILE_OR_FOLDER...\n", Argv[0]);
    return 2;
  }
  const std::string target = Argv[1];
  if (target != "number_text" && target != "float_text_diff") {
    std::fprintf(stderr, "unknown target %s\n", target.c_str());
    return 2;
  }
  const std::vector<std::filesystem::path> files = CorpusFiles(2, Argc, Argv);
  std::set<std::string> seen;
  std::fwrite(kReadingsHeader.data(), 1, kReadingsHeader.size(), stdout);
  for (const auto& f : files) {
    const std::optional<std::vector<char>> bytes = CorpusBytes(f);
    if (!bytes) {
      std::fprintf(stderr, "cannot read %s\n", f.c_str());
      return 1;
    }
    const std::string text = TextOf(target, *bytes);
    if (!seen.insert(text).second) continue;
    std::printf("%s\n", ReadingRecordLine(text).c_str());
  }
  return 0;
}
