// Where the benchmarks that write files put them: a folder of this
// process's own in $KORVANE_BENCH_DIR, else in /dev/shm (a memory file
// system, so that the figures show the program's work rather than the
// disk's), else in the temporary folder. It is made on first use and
// removed with what it holds when the program ends.
#pragma once

#include <filesystem>

namespace korvane::bench {

std::filesystem::path BenchFolder();

}  // namespace korvane::bench
