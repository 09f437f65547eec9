// Number search in free text and number-by-number reading of text files.
#include <algorithm>
#include <cstdint>
#include <string>

#include "numstrct/NumStringFormat.h"
#include "rtl/IntText.h"

#if !defined(KORVANE_OLDER_BUILD)  // the older build has no number search

namespace korvane {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// 0-based index of the first digit of S, or npos.
size_t FirstDigit(const std::string& S) {
  for (size_t k = 0; k < S.size(); ++k) {
    if (IsDigit(S[k])) return k;
  }
  return std::string::npos;
}

// Grouping characters that may stand inside a number but are no number
// characters themselves, and the power-form characters.
bool MayContinueNumber(char C) { return C == '*' || C == '^' || C == '_' || C == '{' || C == '}'; }

}  // namespace

int TNumStringFormat::SearchLimit(int Len) const {
  return Len < 0 ? std::max<int>(FWidth, 0) : Len;
}

// Positions below are 1-based, as characters are counted in the text, and
// 64-bit, so that no limit up to the largest integer can overflow them.
std::string TNumStringFormat::FindNumberStr(const std::string& S, Extended& Value, int Len,
                                            bool Reformat) const {
  const size_t first = FirstDigit(S);
  if (first == std::string::npos) {
    Value = 0;
    return {};
  }
  const auto length = static_cast<int64_t>(S.size());
  int64_t i = static_cast<int64_t>(first) + 1;
  auto at = [&](int64_t Pos) { return S[static_cast<size_t>(Pos - 1)]; };
  auto text = [&](int64_t From, int64_t To) {
    return S.substr(static_cast<size_t>(From - 1), static_cast<size_t>(To - From + 1));
  };

  // Up to three number characters just before the first digit (sign,
  // separator, exponent letter) may belong to the number.
  int64_t start = i;
  while (start > 1 && InSet(FNumberChars, at(start - 1)) && i - start <= 2) --start;
  // Keep the leftmost start whose text up to the first digit reads as a
  // number.
  while (start < i && !CheckString(text(start, i))) ++start;

  // The limit counts from the number's first character, sign included.
  const int64_t limit = SearchLimit(Len);
  const int64_t end = limit == 0 ? length : std::min(start + limit - 1, length);
  while (i < end && (InSet(FNumberChars, at(i + 1)) || MayContinueNumber(at(i + 1)))) ++i;

  // The longest well-formed, convertible candidate; the text up to the first
  // digit always is one.
  const int64_t digitEnd = static_cast<int64_t>(first) + 1;
  std::string t = text(start, i);
  Value = 0;
  while (!CheckString(t, Value) && static_cast<int64_t>(t.size()) > digitEnd - start + 1) {
    t.pop_back();
  }
  return Reformat ? NumString(Value) : t;
}

std::string TNumStringFormat::FindIntegerStr(const std::string& S, int32_t& Value, int Len) const {
  const size_t first = FirstDigit(S);
  if (first == std::string::npos) {
    Value = 0;
    return {};
  }
  // The limit counts digits from the first one; a sign right before it is
  // read in addition, so a column of width W yields at most W digits and a
  // sign, and never a sign without digits.
  const size_t limit = static_cast<size_t>(SearchLimit(Len));
  const size_t end = limit == 0 ? S.size() : std::min(first + limit, S.size());  // one past
  const size_t start =
      first > 0 && (S[first - 1] == '+' || S[first - 1] == '-') ? first - 1 : first;
  size_t j = first + 1;
  while (j < end && IsDigit(S[j])) ++j;
  std::string t = S.substr(start, j - start);
  Value = StrToInt(t);
  return t;
}

Extended TNumStringFormat::FindNumber(const std::string& S, int Len) const {
  Extended v = 0;
  FindNumberStr(S, v, Len, false);
  return v;
}

int32_t TNumStringFormat::FindInteger(const std::string& S, int Len) const {
  int32_t v = 0;
  FindIntegerStr(S, v, Len);
  return v;
}

// The found text holds the first digit of S, so its first occurrence is the
// one found.
Extended TNumStringFormat::ExtractNumber(std::string& S, int Len) const {
  Extended v = 0;
  const std::string t = FindNumberStr(S, v, Len, false);
  if (!t.empty()) S.erase(0, S.find(t) + t.size());
  return v;
}

int32_t TNumStringFormat::ExtractInteger(std::string& S, int Len) const {
  int32_t v = 0;
  const std::string t = FindIntegerStr(S, v, Len);
  if (!t.empty()) S.erase(0, S.find(t) + t.size());
  return v;
}

Extended TNumStringFormat::FReadValue(TTextFile& F, std::string& Buffer, int Len) const {
  while (TrimNumberText(Buffer).empty() && !F.Eof()) Buffer = F.ReadLn();
  return ExtractNumber(Buffer, Len);
}

int32_t TNumStringFormat::FReadInteger(TTextFile& F, std::string& Buffer, int Len) const {
  while (TrimNumberText(Buffer).empty() && !F.Eof()) Buffer = F.ReadLn();
  return ExtractInteger(Buffer, Len);
}

}  // namespace korvane

#endif  // !KORVANE_OLDER_BUILD
