// The rewrite of number text into canonical form, and the keystroke filter
// built on it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "numstrct/NumStringFormat.h"
#include "numstrct/NumberTextScan.h"

namespace korvane {

namespace {

// Rewrites the text in place as the scan passes it. What stays is written
// from the end of the text leftwards, over characters already read, so
// that dropping any number of characters costs nothing until the rewritten
// part is moved into place once at the end.
class TRewriteSink {
 public:
  explicit TRewriteSink(std::string& S) : FText(S), FWrite(S.size()) {}

  void Keep(char C) { FText[--FWrite] = C; }
  void OpenWith(char Digit, bool AfterSign) {
    FOpen = Digit;
    FOpenAt = AfterSign ? 1 : 0;
  }
  void Replace(int64_t First, std::string_view With) {
    std::memcpy(&FText[static_cast<size_t>(First)], With.data(), With.size());
  }
  void Stop(int64_t Left) { Join(static_cast<size_t>(Left)); }
  void Finish() { Join(0); }
  void Sign(int64_t) {}
  void Point(int64_t) {}
  void ExponentSign(int64_t) {}
  void Marker(int64_t, int64_t) {}

 private:
  // The text becomes its first Left characters as they stand (a sign, if
  // any, when the number is opened), then what was kept, the opening digit
  // after the sign.
  void Join(size_t Left) {
    const size_t kept = FText.size() - FWrite;
    std::memmove(&FText[Left], &FText[FWrite], kept);
    FText.resize(Left + kept);
    if (FOpen != 0) FText.insert(Left == 0 ? FOpenAt : Left, 1, FOpen);
  }

  std::string& FText;
  size_t FWrite;
  char FOpen = 0;
  size_t FOpenAt = 0;
};

}  // namespace

bool TNumStringFormat::CheckChars(std::string& S) const {
  // Trimmed in place: no new text for the common case.
  const std::string_view trimmed = TrimmedNumberText(S);
  const auto head = static_cast<size_t>(trimmed.data() - S.data());
  S.erase(head + trimmed.size());
  S.erase(0, head);
  TRewriteSink sink(S);
  return TTextScan<TRewriteSink>(*this, S, sink).Run();
}

// --- NoCharAllowd ----------------------------------------------------------

bool TNumStringFormat::NoCharAllowd(char& C, const std::string& S, int Pos) const {
  using numbertext::IsDigit;
  using numbertext::IsExponentLetter;
  using numbertext::IsSign;
  const size_t pos = Pos <= 0 ? 0 : std::min(static_cast<size_t>(Pos), S.size());
  const char before = pos > 0 ? S[pos - 1] : '\0';
  auto nothingBefore = [&] {
    return TrimmedNumberText(std::string_view(S).substr(0, pos)).empty();
  };

  if (InSet(FNumberChars, C)) {
    if (IsSign(C)) return !(nothingBefore() || IsExponentLetter(before));
    if (IsDigit(C)) return false;
    // An exponent letter or a separator follows a digit, or opens the
    // number (possibly after its sign).
    if (pos > 0 && !IsDigit(before) && !(pos == 1 && IsSign(S[0]))) return true;
    std::string t = S;
    t.insert(pos, 1, C);
    if (!CheckChars(t)) return true;
    C = IsExponentLetter(C) ? 'E' : GetDecSeparator();
    return false;
  }
  if (InSet(FIgnoredChars, C)) return !(nothingBefore() || IsDigit(before));
  return true;
}

}  // namespace korvane
