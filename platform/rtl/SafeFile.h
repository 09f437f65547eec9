// Output files that replace their target only when complete. The bytes go to
// a temporary file in the target's folder; Commit flushes it to the disk and
// renames it over the target, so a failure never leaves a half-written file
// in place of an earlier one. Every failed create, write, flush or rename
// raises EInOutError with the system's message and error number, after the
// temporary file has been removed; a call on a file that is not open raises
// "File not open" (103).
//
// A target that exists and is not a regular file (a device such as
// /dev/null or /dev/full, a pipe) cannot be replaced by a rename: it is
// opened and written directly. A symbolic link is followed, so the file it
// names is replaced and the link stays; a link that names a file not there
// yet (a dangling link) makes that file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class TSafeFile {
 public:
  TSafeFile() = default;
  // A file still open is abandoned: its temporary file is removed and the
  // target stays as it was.
  ~TSafeFile();
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;

  // Starts a new file that will replace FileName. A file still open is
  // abandoned first. Fails (EInOutError) when the folder cannot be written,
  // when FileName is a folder, or when an existing target is read-only for
  // this user.
  void Create(const std::string& FileName);

  // Appends bytes. Output is buffered; a failure shows at the write that
  // passes the buffer on, or at the latest at Commit.
  void Write(const void* Data, size_t Size);
  void Write(std::string_view Text) { Write(Text.data(), Text.size()); }
  // Appends Text and the line end CR LF.
  void WriteLn(std::string_view Text = {});

  // Writing straight into the buffer: Room gives a place for Size bytes (at
  // most kRoomLimit), passing the buffer on first when it has less room
  // left; Used then appends the first Used bytes written there.
  static constexpr size_t kRoomLimit = 4096;
  char* Room(size_t Size);
  void Used(size_t Size) { FUsed += Size; }

  // Writes the rest of the buffer, forces it to the disk, closes the file and
  // renames it over the target. Afterwards the file is no longer open.
  void Commit();

  // Drops everything written: closes and removes the temporary file; the
  // target stays as it was. Does nothing when the file is not open; never
  // raises.
  void Abandon() noexcept;

  bool IsOpen() const { return FHandle >= 0; }
  // The name given to Create.
  const std::string& FileName() const { return FFileName; }

 private:
  [[noreturn]] void Fail(int Code);
  void Flush();

  std::string FFileName;
  std::string FTarget;  // the file that is replaced (links resolved)
  std::string FTempName;  // empty when written directly
  int FHandle = -1;
  std::vector<char> FBuffer;  // the buffer's full size while a file is open
  size_t FUsed = 0;
};

}  // namespace korvane
