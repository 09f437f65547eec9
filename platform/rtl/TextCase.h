// Letter case of identifiers (class, component, property, unit and resource
// names): only the ASCII letters have a case, whatever the C library's
// locale, so that a name matches the same names on every system.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

constexpr char UpperCaseChar(char C) {
  return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

// Whether A and B are the same text without regard to the case of letters.
constexpr bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    if (UpperCaseChar(A[i]) != UpperCaseChar(B[i])) return false;
  }
  return true;
}

inline std::string UpperCase(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = UpperCaseChar(c);
  return r;
}

}  // namespace korvane
