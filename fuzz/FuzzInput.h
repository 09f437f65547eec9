// Reading a fuzz input piece by piece: numbers and texts taken from the
// front, zeros once the bytes are used up, so that every input is valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace korvane::fuzz {

class TFuzzInput {
 public:
  TFuzzInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

  bool Empty() const { return FPos >= FSize; }

  uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }

  // The next sizeof(T) bytes, little-endian; missing bytes count as 0.
  template <class T>
  T Take() {
    static_assert(std::is_integral_v<T>);
    std::make_unsigned_t<T> v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<std::make_unsigned_t<T>>(Byte()) << (8 * i);
    return static_cast<T>(v);
  }

  // A text whose length (at most MaxLength) is given by the next byte.
  std::string Text(size_t MaxLength) {
    const size_t n = std::min<size_t>(Byte(), MaxLength);
    return Bytes(n);
  }

  // Everything not yet taken.
  std::string Rest() { return Bytes(FSize - std::min(FPos, FSize)); }

 private:
  std::string Bytes(size_t N) {
    const size_t n = std::min(N, FSize - std::min(FPos, FSize));
    std::string s(reinterpret_cast<const char*>(FData + FPos), n);
    FPos += n;
    return s;
  }

  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// Stops the run with a message; libFuzzer and the replay driver both report
// an abort as a finding.
[[noreturn]] void Fail(const std::string& What);

}  // namespace korvane::fuzz
