// Readers of SVG and PDF files other than Ghostscript, to see that written
// pictures render and keep their texts: librsvg renders SVG, poppler reads
// the text of PDF pages.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "Ghostscript.h"

namespace korvane::testing {

// Renders an SVG file with librsvg at Dpi on white into a PNG; its messages
// in Log. False when it failed or wrote nothing.
inline bool RenderWithRsvg(const std::string& Input, const std::string& Png, double Dpi,
                           std::string& Log) {
  char res[96];
  std::snprintf(res, sizeof res, "-d %.4f -p %.4f ", Dpi, Dpi);
  const int code =
      Run("rsvg-convert " + std::string(res) + "-b white -o '" + Png + "' '" + Input + "'", &Log);
  return code == 0 && std::filesystem::exists(Png) && std::filesystem::file_size(Png) > 0;
}

// The text poppler finds on the pages of a PDF file.
inline std::string TextWithPoppler(const std::string& Input) {
  std::string text;
  Run("pdftotext -q '" + Input + "' -", &text);
  return text;
}

}  // namespace korvane::testing
