/*
 * Tests reading text line by line. AssignFile names the file, Reset opens it or goes back to its
 * start, Eof and ReadLn move through it, and CloseFile ends the reading. Errors surface as
 * EInOutError at the call that meets them, which for a folder is the first read and not Reset.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "rtl/Exceptions.h"
#include "rtl/TextFile.h"

using namespace korvane;

namespace {

class TextFileTest : public korvane::testing::TTestFolder {
 protected:
  std::string Make(const std::string& Name, const std::string& Content) {
    WriteFile(Path(Name), Content);
    return Path(Name);
  }

  static std::vector<std::string> ReadAll(TTextFile& F) {
    std::vector<std::string> lines;
    while (!F.Eof()) lines.push_back(F.ReadLn());
    return lines;
  }
};

}  // namespace

TEST_F(TextFileTest, LinesEndWithCrLfLfOrCr) {
  TTextFile f;
  // CR LF counts as one break; the LF that follows it is a second one and gives the empty line.
  f.AssignFile(Make("mixed.txt", "one\r\ntwo\nthree\rfour\r\n\nlast"));
  f.Reset();
  EXPECT_EQ(ReadAll(f), (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
  EXPECT_EQ(f.ReadLn(), "");  // at the end: an empty line, no error
  f.CloseFile();
  EXPECT_FALSE(f.IsOpen());

  // A final line break does not make an extra empty line; bytes pass as they are.
  f.AssignFile(Make("bytes.txt", std::string("a\0b\xA0\n", 5)));
  f.Reset();
  EXPECT_EQ(ReadAll(f), (std::vector<std::string>{std::string("a\0b\xA0", 4)}));
}

TEST_F(TextFileTest, ResetStartsAgainFromTheBeginning) {
  TTextFile f;
  f.AssignFile(Make("again.txt", "1\n2\n"));
  f.Reset();
  EXPECT_EQ(f.ReadLn(), "1");
  // Without a CloseFile in between, Reset on an open file returns to the first line.
  f.Reset();
  EXPECT_EQ(ReadAll(f), (std::vector<std::string>{"1", "2"}));
}

TEST_F(TextFileTest, MissingFileRaisesTheSystemMessage) {
  TTextFile f;
  f.AssignFile(Path("missing.txt"));
  try {
    f.Reset();
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
    EXPECT_STREQ(e.what(), std::strerror(ENOENT));
  }
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(TextFileTest, ReadErrorReachesTheCaller) {
  // A folder opens for reading, but every read of it fails.
  TTextFile f;
  f.AssignFile(Folder.string());
  f.Reset();
  try {
    f.Eof();
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, EISDIR);
    EXPECT_STREQ(e.what(), std::strerror(EISDIR));
  }
  // The first report does not use the error up: a further read raises again.
  EXPECT_THROW(f.ReadLn(), EInOutError);
}

TEST_F(TextFileTest, CallsOnAFileThatIsNotOpenFail) {
  TTextFile f;
  // The file exists but is never Reset, so being assigned does not make it open.
  f.AssignFile(Make("closed.txt", "x\n"));
  // The unary plus turns each lambda into a plain function pointer, which gives the list a single
  // element type.
  for (auto call : {+[](TTextFile& t) { t.Eof(); }, +[](TTextFile& t) { t.ReadLn(); },
                    +[](TTextFile& t) { t.CloseFile(); }}) {
    try {
      call(f);
      FAIL() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode, 103);
      EXPECT_STREQ(e.what(), "File not open");
    }
  }
}
