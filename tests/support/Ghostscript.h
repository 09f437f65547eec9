// Running shell commands and Ghostscript, to see that written PostScript,
// EPS and PDF files render.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FileContents.h"

namespace korvane::testing {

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

inline bool HaveGhostscript() { return HaveProgram("gs"); }

// Runs Ghostscript without pauses or file access beyond its arguments; its
// exit code, its messages in Log.
inline int Ghostscript(const std::string& Arguments, std::string& Log) {
  return Run("gs -q -dSAFER -dBATCH -dNOPAUSE " + Arguments, &Log);
}

// Renders the first page of a PostScript or PDF file with Ghostscript at
// Dpi into a PNG; the Ghostscript messages land in Log. An EPS file
// (PostScript) is cropped to its bounding box (-dEPSCrop), as document tool
// chains take it. False when Ghostscript failed or wrote nothing.
inline bool RenderWithGhostscript(const std::string& Input, const std::string& Png, double Dpi,
                                  bool PostScript, std::string& Log) {
  std::string arguments = PostScript ? "-dEPSCrop " : "-dFirstPage=1 -dLastPage=1 ";
  char res[64];
  std::snprintf(res, sizeof res, "-r%.4f ", Dpi);
  arguments += "-sDEVICE=png16m " + std::string(res) + "-sOutputFile='" + Png + "' '" + Input + "'";
  const int code = Ghostscript(arguments, Log);
  return code == 0 && std::filesystem::exists(Png) && std::filesystem::file_size(Png) > 0;
}

// The text Ghostscript finds on the page of an EPS file, written to
// TextFile on the way; its messages in Log. False when Ghostscript failed.
inline bool TextWithGhostscript(const std::string& Input, const std::string& TextFile,
                                std::string& Text, std::string& Log) {
  const int code = Ghostscript(
      "-dEPSCrop -sDEVICE=txtwrite -sOutputFile='" + TextFile + "' '" + Input + "'", Log);
  Text = ReadFile(TextFile);
  return code == 0;
}

}  // namespace korvane::testing
