// Shared pieces of the EPS and output tests: a display-less platform, a
// fresh folder per test, reading files and splitting them into lines, and
// running Ghostscript on a file.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "vcl/Dialogs.h"

// TFileSizeLimit, shared with the EPS writer tests.
#include "TestFolder.h"

namespace korvane::testing {

inline const bool kOffscreenPlatform = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return true;
}();

// A folder of its own for each test, removed afterwards.
class TFolder {
 public:
  TFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "korvane-epsprint-" + std::to_string(getpid());
    if (info != nullptr) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    Path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TFolder() {
    std::error_code ignored;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(Path, ignored);
  }
  TFolder(const TFolder&) = delete;
  TFolder& operator=(const TFolder&) = delete;

  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Path))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path Path;
};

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

// Runs a shell command; its exit code, with its output in Output.
inline int Run(const std::string& Command, std::string* Output = nullptr) {
  FILE* pipe = popen((Command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = pclose(pipe);
  if (Output != nullptr) *Output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool HaveProgram(const std::string& Name) {
  return Run("command -v " + Name + " >/dev/null") == 0;
}

// Renders a PostScript or PDF file with Ghostscript at Dpi into a PNG; the
// Ghostscript messages land in Log. PostScript is rendered on a fixed US
// letter page (612 x 792 points): the first line the EPS files carry,
// "%!PS-Adobe EPSF-2.0", is not one that Ghostscript takes for EPS, so
// -dEPSCrop would not crop them. False when Ghostscript failed or wrote
// nothing.
inline bool RenderWithGhostscript(const std::string& Input, const std::string& Png, double Dpi,
                                  bool PostScript, std::string& Log) {
  std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE ";
  if (PostScript) command += "-dDEVICEWIDTHPOINTS=612 -dDEVICEHEIGHTPOINTS=792 -dFIXEDMEDIA ";
  char res[64];
  std::snprintf(res, sizeof res, "-r%.4f ", Dpi);
  command += "-sDEVICE=png16m " + std::string(res) + "-sOutputFile='" + Png + "' '" + Input + "'";
  const int code = Run(command, &Log);
  return code == 0 && std::filesystem::exists(Png) && std::filesystem::file_size(Png) > 0;
}

// The text Ghostscript finds on the page of an EPS file.
inline std::string TextWithGhostscript(const std::string& Input, const std::string& Folder) {
  const std::string out = Folder + "/text.txt";
  std::string log;
  Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=txtwrite -sOutputFile='" + out + "' '" +
          Input + "'",
      &log);
  return ReadFile(out);
}

// Whether a pixel is dark (drawn ink on white).
inline bool Dark(const QImage& Image, int X, int Y) {
  if (X < 0 || Y < 0 || X >= Image.width() || Y >= Image.height()) return false;
  const QRgb p = Image.pixel(X, Y);
  return qRed(p) + qGreen(p) + qBlue(p) < 3 * 128;
}

// Plays the person in file dialogs for the duration of a test.
class TFileAnswer {
 public:
  explicit TFileAnswer(TFileDialogHandler Handler) {
    FPrevious = SetFileDialogHandler(std::move(Handler));
  }
  ~TFileAnswer() { SetFileDialogHandler(std::move(FPrevious)); }
  TFileAnswer(const TFileAnswer&) = delete;
  TFileAnswer& operator=(const TFileAnswer&) = delete;

 private:
  TFileDialogHandler FPrevious;
};

}  // namespace korvane::testing
