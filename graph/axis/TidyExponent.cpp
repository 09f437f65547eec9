#include "graph/axis/TidyExponent.h"

namespace korvane {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

}  // namespace

std::string TidyExponent(std::string S, std::string_view LabelFormat) {
  // Positions are 0-based here: P is the "E", Q the first exponent character.
  const size_t P = S.find('E');
  if (P == std::string::npos || P + 1 >= S.size()) return S;
  const char Next = S[P + 1];
  if (Next != '+' && Next != '-' && !IsDigit(Next)) return S;
  size_t Q;
  if (P >= 3 && S.compare(P - 3, 3, "1,0") == 0 && LabelFormat == "%.1e") {
    S.erase(P - 2, 2);
    Q = P - 1;
  } else {
    Q = P + 1;
  }
  if (S[Q] == '+')
    S.erase(Q, 1);
  else if (S[Q] == '-')
    ++Q;
  while (Q + 1 < S.size() && S[Q] == '0' && IsDigit(S[Q + 1])) S.erase(Q, 1);
  return S;
}

}  // namespace korvane
