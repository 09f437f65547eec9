// Unsigned big integers for the rare exact decisions of the float text
// conversion: a value whose rounding the 128-bit fast path cannot decide is
// settled by comparing exact integers. Only what those comparisons need.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace korvane::floattext {

class BigNum {
 public:
  BigNum() = default;
  explicit BigNum(unsigned __int128 V) {
    while (V != 0) {
      Limbs.push_back(static_cast<uint32_t>(V));
      V >>= 32;
    }
  }

  bool IsZero() const { return Limbs.empty(); }

  // this := this * M + A
  void MulAdd(uint32_t M, uint32_t A) {
    uint64_t carry = A;
    for (uint32_t& x : Limbs) {
      const uint64_t t = static_cast<uint64_t>(x) * M + carry;
      x = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) Limbs.push_back(static_cast<uint32_t>(carry));
  }

  void MulPow5(int64_t N) {
    static constexpr uint32_t kPow5[14] = {1,       5,        25,        125,       625,
                                           3125,    15625,    78125,     390625,    1953125,
                                           9765625, 48828125, 244140625, 1220703125};
    if (IsZero()) return;
    for (; N >= 13; N -= 13) MulAdd(kPow5[13], 0);
    if (N > 0) MulAdd(kPow5[N], 0);
  }

  void ShiftLeft(int64_t N) {
    if (IsZero() || N <= 0) return;
    const size_t limbs = static_cast<size_t>(N / 32);
    const unsigned bits = static_cast<unsigned>(N % 32);
    if (bits != 0) {
      uint32_t carry = 0;
      for (uint32_t& x : Limbs) {
        const uint32_t next = x >> (32 - bits);
        x = (x << bits) | carry;
        carry = next;
      }
      if (carry != 0) Limbs.push_back(carry);
    }
    Limbs.insert(Limbs.begin(), limbs, 0u);
  }

  // this := this * B (schoolbook; B is small wherever this is used).
  void Mul(const BigNum& B) {
    if (IsZero() || B.IsZero()) {
      Limbs.clear();
      return;
    }
    std::vector<uint32_t> r(Limbs.size() + B.Limbs.size(), 0u);
    for (size_t i = 0; i < B.Limbs.size(); ++i) {
      uint64_t carry = 0;
      const uint64_t b = B.Limbs[i];
      for (size_t j = 0; j < Limbs.size(); ++j) {
        const uint64_t t = Limbs[j] * b + r[i + j] + carry;
        r[i + j] = static_cast<uint32_t>(t);
        carry = t >> 32;
      }
      r[i + Limbs.size()] = static_cast<uint32_t>(carry);
    }
    while (!r.empty() && r.back() == 0) r.pop_back();
    Limbs.swap(r);
  }

  friend int Compare(const BigNum& A, const BigNum& B) {
    if (A.Limbs.size() != B.Limbs.size()) return A.Limbs.size() < B.Limbs.size() ? -1 : 1;
    for (size_t i = A.Limbs.size(); i-- > 0;) {
      if (A.Limbs[i] != B.Limbs[i]) return A.Limbs[i] < B.Limbs[i] ? -1 : 1;
    }
    return 0;
  }

  // The sign of A * 2^T - B.
  friend int CompareScaled(BigNum A, int64_t T, BigNum B) {
    if (T >= 0) {
      A.ShiftLeft(T);
    } else {
      B.ShiftLeft(-T);
    }
    return Compare(A, B);
  }

 private:
  std::vector<uint32_t> Limbs;  // least significant first, no leading zero limb
};

}  // namespace korvane::floattext
