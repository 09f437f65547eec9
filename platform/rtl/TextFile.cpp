/*
 * Reads a text file byte by byte through one C stream, which is null while no file is open.
 * AssignFile stores the name and Reset opens it; Eof and ReadLn then take their bytes from
 * ReadChar, which turns read errors into exceptions. Eof puts back the byte it looked at, so it
 * can be asked before each ReadLn.
 */
#include "rtl/TextFile.h"

#include <cerrno>
#include <cstring>

#include "rtl/Exceptions.h"

namespace korvane {

namespace {

// The code the platform gives a call on a file that is not open.
constexpr int kFileNotOpen = 103;

[[noreturn]] void RaiseSystemError(int Code) {
  if (Code == 0) Code = EIO;  // a failure that left no error number behind
  throw EInOutError(std::strerror(Code), Code);
}

[[noreturn]] void RaiseNotOpen() { throw EInOutError("File not open", kFileNotOpen); }

}  // namespace

TTextFile::~TTextFile() {
  if (FFile != nullptr) std::fclose(FFile);
}

void TTextFile::AssignFile(const std::string& FileName) {
  if (FFile != nullptr) {
    std::fclose(FFile);
    FFile = nullptr;
  }
  FFileName = FileName;
}

void TTextFile::Reset() {
  if (FFile != nullptr) {
    std::fclose(FFile);
    FFile = nullptr;
  }
  errno = 0;
  FFile = std::fopen(FFileName.c_str(), "rb");
  if (FFile == nullptr) RaiseSystemError(errno);
}

int TTextFile::ReadChar() {
  // getc returns EOF both at the end and on an error; ferror tells them apart, and clearing errno
  // keeps an older code from being reported.
  errno = 0;
  const int c = std::getc(FFile);
  if (c == EOF && std::ferror(FFile) != 0) {
    const int code = errno;
    std::clearerr(FFile);  // a later call tries the device again
    RaiseSystemError(code);
  }
  return c;
}

bool TTextFile::Eof() {
  if (FFile == nullptr) RaiseNotOpen();
  const int c = ReadChar();
  if (c == EOF) return true;
  std::ungetc(c, FFile);
  return false;
}

std::string TTextFile::ReadLn() {
  if (FFile == nullptr) RaiseNotOpen();
  std::string line;
  for (;;) {
    const int c = ReadChar();
    if (c == EOF || c == '\n') break;
    if (c == '\r') {
      const int next = ReadChar();
      // The byte after a lone CR belongs to the next line: "a", CR, "b" reads as "a" and then "b".
      if (next != '\n' && next != EOF) std::ungetc(next, FFile);
      break;
    }
    line += static_cast<char>(c);
  }
  return line;
}

void TTextFile::CloseFile() {
  if (FFile == nullptr) RaiseNotOpen();
  std::FILE* f = FFile;
  // Cleared before fclose, which ends the stream even when it fails, so the destructor cannot
  // close it twice.
  FFile = nullptr;
  errno = 0;
  if (std::fclose(f) != 0) RaiseSystemError(errno);
}

}  // namespace korvane
