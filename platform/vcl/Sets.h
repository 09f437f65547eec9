// Small sets of enumeration values (anchors, shift state, font styles).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace korvane {

// A set over an enumeration whose values are 0..31, written like the
// platform's set literals: TAnchors{akLeft, akTop}.
template <class E>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> Items) {
    for (E e : Items) FBits |= Bit(e);
  }
  static constexpr TEnumSet FromBits(uint32_t Bits) {
    TEnumSet s;
    s.FBits = Bits;
    return s;
  }

  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint32_t Bits() const { return FBits; }
  constexpr TEnumSet& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr TEnumSet& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }

  friend constexpr TEnumSet operator+(TEnumSet a, TEnumSet b) {
    return FromBits(a.FBits | b.FBits);
  }
  friend constexpr TEnumSet operator-(TEnumSet a, TEnumSet b) {
    return FromBits(a.FBits & ~b.FBits);
  }
  friend constexpr TEnumSet operator*(TEnumSet a, TEnumSet b) {
    return FromBits(a.FBits & b.FBits);
  }
  friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.FBits == b.FBits; }

 private:
  static constexpr uint32_t Bit(E e) { return uint32_t{1} << static_cast<unsigned>(e); }
  uint32_t FBits = 0;
};

}  // namespace korvane
