// Text files opened for reading, line by line. Every failed open, read or
// end-of-file test raises EInOutError with the system's message and error
// number; a call on a file that is not open raises "File not open" (103).
#pragma once

#include <cstdio>
#include <string>

namespace korvane {

class TTextFile {
 public:
  TTextFile() = default;
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Names the file; nothing is opened yet.
  void AssignFile(const std::string& FileName);
  // Opens the named file for reading from its start.
  void Reset();
  // True when no further character can be read.
  bool Eof();
  // The next line without its end-of-line characters (CR LF, LF or CR); an
  // empty text at the end of the file.
  std::string ReadLn();
  // Closes the file; a call on a file that is not open fails like every
  // other call on it.
  void CloseFile();

  const std::string& FileName() const { return FFileName; }
  bool IsOpen() const { return FFile != nullptr; }

 private:
  // The next byte, or EOF at the end; a read error raises EInOutError.
  int ReadChar();

  std::string FFileName;
  std::FILE* FFile = nullptr;
};

}  // namespace korvane
