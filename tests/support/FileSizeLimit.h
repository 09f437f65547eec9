// A limit on the size of the files the process writes, to make writes fail
// as on a full disk.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace korvane::testing {

// While it lives, no file of this process can grow beyond Limit bytes: a
// write past it fails with EFBIG (the signal that would end the process is
// ignored).
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Limit) {
    getrlimit(RLIMIT_FSIZE, &FSaved);
    FHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FSaved;
    limit.rlim_cur = Limit;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FSaved);
    signal(SIGXFSZ, FHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FSaved{};
  sighandler_t FHandler;
};

}  // namespace korvane::testing
