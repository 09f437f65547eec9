/*
 * Tests writing a file so that the earlier content survives until the new content is complete.
 * Create opens a temporary file beside the target, the writes fill it, and Commit puts it in the
 * target's place; Abandon, the destructor or an error drops it instead. Links are followed to the
 * file they name, and devices are written directly. System failures arrive as EInOutError with the
 * system's error number and message, and leave the object closed.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "FileSizeLimit.h"
#include "TestFolder.h"
#include "rtl/Exceptions.h"
#include "rtl/SafeFile.h"

namespace korvane {
namespace {

using SafeFileTest = testing::TTestFolder;

// Runs Body and returns the error it raised; fails the test when it raised
// none.
template <class F>
EInOutError CatchInOutError(F Body) {
  try {
    Body();
  } catch (const EInOutError& e) {
    // Returning a copy lets a test examine the error after Body's scope has ended.
    return e;
  }
  ADD_FAILURE() << "no EInOutError raised";
  // Reached only after the failure is recorded; code 0 matches no error that the callers expect.
  return EInOutError("", 0);
}

TEST_F(SafeFileTest, CommitReplacesTheFileKeepingItsMode) {
  const std::string target = Path("data.txt");
  WriteFile(target, "earlier content that is longer than the new one\n");
  // The new content comes from a temporary file with a mode of its own, so 0640 has to be carried
  // over.
  chmod(target.c_str(), 0640);

  TSafeFile file;
  file.Create(target);
  file.WriteLn("first");
  file.Write("second");
  file.WriteLn();
  // Until the commit the earlier file is what a reader sees.
  EXPECT_EQ(ReadFile(target), "earlier content that is longer than the new one\n");
  file.Commit();

  EXPECT_FALSE(file.IsOpen());
  // WriteLn ends a line with CR LF, and without text it ends the line begun by Write.
  EXPECT_EQ(ReadFile(target), "first\r\nsecond\r\n");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"data.txt"});
}

TEST_F(SafeFileTest, LargeWritesArriveWholeAndInOrder) {
  // More than the buffer holds, in pieces of every size.
  std::string expected;
  TSafeFile file;
  file.Create(Path("big.bin"));
  for (int i = 0; i < 400; ++i) {
    // Lengths run from 0 to 2793 in steps of 7, so pieces end at varied places in the buffer and
    // the first is empty.
    const std::string piece(static_cast<size_t>(i * 7 % 3000), static_cast<char>('a' + i % 26));
    file.Write(piece);
    expected += piece;
  }
  // One big write after many small ones: data still waiting in the buffer has to go out before it.
  const std::string huge(200000, 'z');
  file.Write(huge);
  expected += huge;
  file.Commit();
  EXPECT_EQ(ReadFile(Path("big.bin")), expected);
}

TEST_F(SafeFileTest, UncommittedFileLeavesTheEarlierOne) {
  const std::string target = Path("plot.eps");
  WriteFile(target, "earlier");
  {
    TSafeFile file;
    file.Create(target);
    file.WriteLn("half a file");
    EXPECT_EQ(Entries().size(), 2u);  // the target and the temporary file
  }  // destroyed without Commit
  EXPECT_EQ(ReadFile(target), "earlier");
  EXPECT_EQ(Entries(), std::vector<std::string>{"plot.eps"});

  TSafeFile file;
  file.Create(target);
  file.Write("dropped");
  // Drops the temporary file at once, without waiting for the destructor.
  file.Abandon();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadFile(target), "earlier");
  EXPECT_EQ(Entries(), std::vector<std::string>{"plot.eps"});
}

TEST_F(SafeFileTest, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  const std::string real = Path("real.txt");
  const std::string link = Path("link.txt");
  WriteFile(real, "earlier");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  TSafeFile file;
  file.Create(link);
  file.Write("new");
  file.Commit();
  struct stat info {};
  // Replacing the link itself would turn link.txt into a regular file and leave real.txt with its
  // earlier content.
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(real), "new");
}

TEST_F(SafeFileTest, ADanglingSymbolicLinkCreatesTheFileItNames) {
  // outer -> inner -> made.txt (relative to the link's folder), made.txt
  // not there yet: the links stay and the file they name is made.
  const std::string outer = Path("outer.txt");
  const std::string inner = Path("inner.txt");
  ASSERT_EQ(symlink("made.txt", inner.c_str()), 0);
  ASSERT_EQ(symlink(inner.c_str(), outer.c_str()), 0);
  TSafeFile file;
  file.Create(outer);
  file.Write("new");
  file.Commit();
  struct stat info {};
  ASSERT_EQ(lstat(outer.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(lstat(inner.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(Path("made.txt")), "new");

  // A link into a missing folder, or a loop of links, is refused and stays.
  const std::string nowhere = Path("nowhere.txt");
  const std::string loop = Path("loop.txt");
  ASSERT_EQ(symlink("missing/file.txt", nowhere.c_str()), 0);
  // The link names itself, so following it never reaches a file.
  ASSERT_EQ(symlink("loop.txt", loop.c_str()), 0);
  EXPECT_EQ(CatchInOutError([&] { file.Create(nowhere); }).ErrorCode, ENOENT);
  // The same object is used again: a failed Create leaves it ready for another.
  EXPECT_EQ(CatchInOutError([&] { file.Create(loop); }).ErrorCode, ELOOP);
  ASSERT_EQ(lstat(nowhere.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(SafeFileTest, ADeviceIsWrittenDirectlyAndStaysADevice) {
  TSafeFile file;
  // Putting a temporary file in this place would turn the device into a regular file.
  file.Create("/dev/null");
  file.WriteLn("gone");
  file.Commit();
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(SafeFileTest, AFullDeviceRaisesTheSystemsMessage) {
  TSafeFile file;
  file.Create("/dev/full");
  // This short text stays in the buffer, so the lack of room shows at Commit and not here.
  file.WriteLn("no room");
  const EInOutError e = CatchInOutError([&] { file.Commit(); });
  EXPECT_EQ(e.ErrorCode, ENOSPC);
  EXPECT_STREQ(e.what(), std::strerror(ENOSPC));
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(SafeFileTest, AFileThatCannotBeCreatedRaisesTheSystemsMessage) {
  WriteFile(Path("plain"), "x");
  const struct {
    std::string Name;
    int Code;
  } cases[] = {
      {Path("missing/data.txt"), ENOENT},
      {Path("plain/data.txt"), ENOTDIR},  // a file where a folder should be
      {Folder.string(), EISDIR},
      {Path("x") + "/", EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSafeFile file;
    const EInOutError e = CatchInOutError([&] { file.Create(c.Name); });
    EXPECT_EQ(e.ErrorCode, c.Code);
    EXPECT_STREQ(e.what(), std::strerror(c.Code));
    EXPECT_FALSE(file.IsOpen());
  }
  // A folder of the system that takes no new files.
  TSafeFile file;
  // The number depends on the system, so the test asks only that it is set and that the message
  // belongs to it.
  const EInOutError e = CatchInOutError([&] { file.Create("/proc/korvane-test.txt"); });
  EXPECT_NE(e.ErrorCode, 0);
  EXPECT_STREQ(e.what(), std::strerror(e.ErrorCode));
}

TEST_F(SafeFileTest, AFolderOrFileWithoutWritePermissionIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string target = Path("readonly.txt");
  WriteFile(target, "earlier");
  chmod(target.c_str(), 0444);
  TSafeFile file;
  // Write permission on the folder would be enough to replace the file, so Create has to respect
  // the file's own permission as well.
  EXPECT_EQ(CatchInOutError([&] { file.Create(target); }).ErrorCode, EACCES);
  EXPECT_EQ(ReadFile(target), "earlier");

  chmod(target.c_str(), 0644);
  chmod(Folder.c_str(), 0555);
  // Now the file is writable, but the folder takes no temporary file.
  EXPECT_EQ(CatchInOutError([&] { file.Create(target); }).ErrorCode, EACCES);
  // Files in the folder can be removed again only with its write permission restored.
  chmod(Folder.c_str(), 0755);
  EXPECT_EQ(ReadFile(target), "earlier");
}

TEST_F(SafeFileTest, AWriteThatFailsHalfWayLeavesTheEarlierFile) {
  const std::string target = Path("data.bin");
  WriteFile(target, "earlier");
  TSafeFile file;
  // Declared outside the block so that the checks run with the limit lifted.
  EInOutError e("", 0);
  {
    testing::TFileSizeLimit limit(100000);
    e = CatchInOutError([&] {
      file.Create(target);
      // 100 pieces of 10000 bytes make 1000000, ten times the limit, so a write or the commit has
      // to fail.
      for (int i = 0; i < 100; ++i) file.Write(std::string(10000, 'x'));
      file.Commit();
    });
  }
  EXPECT_EQ(e.ErrorCode, EFBIG);
  EXPECT_STREQ(e.what(), std::strerror(EFBIG));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadFile(target), "earlier");
  EXPECT_EQ(Entries(), std::vector<std::string>{"data.bin"});
}

TEST_F(SafeFileTest, CallsOnAFileThatIsNotOpenRaiseFileNotOpen) {
  TSafeFile file;
  const EInOutError write = CatchInOutError([&] { file.Write("x"); });
  // 103 is Pascal's own code for this case, so the message does not come from strerror.
  EXPECT_EQ(write.ErrorCode, 103);
  EXPECT_STREQ(write.what(), "File not open");
  EXPECT_EQ(CatchInOutError([&] { file.Commit(); }).ErrorCode, 103);
  file.Abandon();  // harmless
}

}  // namespace
}  // namespace korvane
