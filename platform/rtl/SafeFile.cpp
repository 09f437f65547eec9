#include "rtl/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "rtl/Exceptions.h"

namespace korvane {

namespace {

// The code the platform gives a call on a file that is not open.
constexpr int kFileNotOpen = 103;
// Bytes gathered before they are passed to the system.
constexpr size_t kBufferSize = 64 * 1024;
// Longest part of the target's name kept in the temporary name, so that the
// temporary name stays within the length limit of a name.
constexpr size_t kTempBaseLength = 200;

[[noreturn]] void RaiseNotOpen() { throw EInOutError("File not open", kFileNotOpen); }

std::string RandomSuffix() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    const auto now =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seed{device(), device(), static_cast<unsigned>(getpid()),
                       static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    return std::mt19937_64(seed);
  }();
  static const char kDigits[] = "0123456789abcdef";
  uint64_t bits = generator();
  std::string text(12, '0');
  for (char& c : text) {
    c = kDigits[bits & 15];
    bits >>= 4;
  }
  return text;
}

// Writes all of Data to Handle; false with errno set on failure.
bool WriteAll(int Handle, const char* Data, size_t Size) {
  while (Size > 0) {
    const ssize_t n = ::write(Handle, Data, Size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    Data += n;
    Size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a completed rename durable; a folder that cannot be synchronised
// (some file systems refuse) leaves the rename as it is.
void SyncFolder(const std::string& Folder) {
  const int handle =
      ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

// The file that a chain of symbolic links ending in nothing names, as a
// path; an error number when the chain is too long (a loop) or unreadable.
// Relative link texts count from the folder of the link.
int ResolveDanglingLink(std::string& Path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(Path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(Path.c_str(), text.data(), text.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) >= text.size()) return ENAMETOOLONG;
    text.resize(static_cast<size_t>(n));
    if (!text.empty() && text[0] != '/') {
      const size_t slash = Path.rfind('/');
      if (slash != std::string::npos) text = Path.substr(0, slash + 1) + text;
    }
    Path = std::move(text);
  }
  return ELOOP;
}

}  // namespace

TSafeFile::~TSafeFile() { Abandon(); }

void TSafeFile::Fail(int Code) {
  if (Code == 0) Code = EIO;  // a failure that left no error number behind
  Abandon();
  throw EInOutError(std::strerror(Code), Code);
}

void TSafeFile::Abandon() noexcept {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
  FTempName.clear();
  FTarget.clear();
  FUsed = 0;
}

void TSafeFile::Create(const std::string& FileName) {
  Abandon();
  FFileName = FileName;
  FBuffer.resize(kBufferSize);
  FUsed = 0;

  struct stat info {};
  bool replacing = false;
  mode_t earlierMode = 0;
  FTarget = FileName;
  if (::stat(FileName.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) Fail(EISDIR);
    if (!S_ISREG(info.st_mode)) {
      // A device or a pipe: there is no earlier content to keep.
      const int handle = ::open(FileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
      if (handle < 0) Fail(errno);
      FHandle = handle;
      return;
    }
    // Refuse to replace a file that could not be opened for writing.
    if (::access(FileName.c_str(), W_OK) != 0) Fail(errno);
    struct stat linkInfo {};
    if (::lstat(FileName.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
      if (char* resolved = ::realpath(FileName.c_str(), nullptr)) {
        FTarget = resolved;
        std::free(resolved);
      }
    }
    replacing = true;
    earlierMode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    Fail(errno);
  } else if (const int error = ResolveDanglingLink(FTarget); error != 0) {
    // A link that names a file not there yet: that file is made, and the
    // link stays.
    Fail(error);
  }

  const size_t slash = FTarget.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : FTarget.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? FTarget : FTarget.substr(slash + 1);
  if (base.empty()) Fail(EISDIR);

  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = folder + "." + base.substr(0, kTempBaseLength) + "." + RandomSuffix() + "~";
    const int handle = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0) {
      FHandle = handle;
      FTempName = std::move(temp);
      // The new file keeps the permissions of the one it replaces.
      if (replacing) ::fchmod(FHandle, earlierMode);
      return;
    }
    if (errno != EEXIST) Fail(errno);
  }
  Fail(EEXIST);
}

void TSafeFile::Flush() {
  if (FUsed == 0) return;
  const size_t size = FUsed;
  FUsed = 0;
  if (!WriteAll(FHandle, FBuffer.data(), size)) Fail(errno);
}

void TSafeFile::Write(const void* Data, size_t Size) {
  if (!IsOpen()) RaiseNotOpen();
  if (Size == 0) return;
  const char* bytes = static_cast<const char*>(Data);
  if (FUsed + Size > kBufferSize) {
    Flush();
    if (Size >= kBufferSize) {
      if (!WriteAll(FHandle, bytes, Size)) Fail(errno);
      return;
    }
  }
  std::memcpy(FBuffer.data() + FUsed, bytes, Size);
  FUsed += Size;
}

char* TSafeFile::Room(size_t Size) {
  if (!IsOpen()) RaiseNotOpen();
  if (Size > kRoomLimit) throw EInOutError("Too much room asked of a file buffer", 0);
  if (FUsed + Size > kBufferSize) Flush();
  return FBuffer.data() + FUsed;
}

void TSafeFile::WriteLn(std::string_view Text) {
  Write(Text);
  Write("\r\n", 2);
}

void TSafeFile::Commit() {
  if (!IsOpen()) RaiseNotOpen();
  Flush();
  if (FTempName.empty()) {
    // Written directly (a device or a pipe).
    const int handle = FHandle;
    FHandle = -1;
    if (::close(handle) != 0 && errno != EINTR) Fail(errno);
    Abandon();
    return;
  }
  if (::fsync(FHandle) != 0) Fail(errno);
  const int handle = FHandle;
  FHandle = -1;
  if (::close(handle) != 0 && errno != EINTR) Fail(errno);
  if (::rename(FTempName.c_str(), FTarget.c_str()) != 0) Fail(errno);
  FTempName.clear();
  const size_t slash = FTarget.rfind('/');
  SyncFolder(slash == std::string::npos ? std::string() : FTarget.substr(0, slash + 1));
  Abandon();
}

}  // namespace korvane
