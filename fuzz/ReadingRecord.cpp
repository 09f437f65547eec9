/*
 * Writes how the number format reads a text as one line, and takes such a line apart again.
 * ReadingRecordLine joins the quoted text and the results under two separator settings, and puts a
 * checksum of both in front. ParseReadingRecord verifies that checksum first, then restores the
 * text and leaves the results as one string to compare. Splitting relies on Quoted never writing a
 * space. Producing results changes the global separators and does not restore them.
 */
#include "ReadingRecord.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "numstrct/NumStringFormat.h"
#include "rtl/Exceptions.h"
#include "rtl/Separators.h"

namespace korvane::fuzz {

namespace {

uint64_t Checksum(std::string_view S) {
  // 64-bit FNV-1a; the multiplication wraps by design. The cast keeps bytes from 0x80 up from
  // being sign-extended into the high bits.
  uint64_t h = 14695981039346656037ull;
  for (const char c : S) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string Quoted(std::string_view S) {
  // There is no closing quote: the field ends at the next space, as spaces are escaped too. The
  // text "1 5" becomes '1\x205.
  std::string out = "'";
  for (const char c : S) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7F || c == '\\') {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The text of a field written by Quoted; false when it is not one.
bool Unquoted(std::string_view Field, std::string& Out) {
  if (Field.empty() || Field[0] != '\'') return false;
  Out.clear();
  for (size_t i = 1; i < Field.size(); ++i) {
    if (Field[i] != '\\') {
      Out += Field[i];
      continue;
    }
    // An escape takes four characters, so one cut off at the end is refused. HexDigit knows
    // capitals only, as Quoted writes them.
    if (i + 3 >= Field.size() || Field[i + 1] != 'x') return false;
    const int hi = HexDigit(Field[i + 2]);
    const int lo = HexDigit(Field[i + 3]);
    if (hi < 0 || lo < 0) return false;
    Out += static_cast<char>(hi * 16 + lo);
    i += 3;
  }
  return true;
}

std::string Bits(const Extended& V) {
  // Copies the 10 bytes that carry the value and leaves out the padding, whose content may vary.
  // 1.0 gives 3FFF8000000000000000.
  uint64_t mantissa = 0;
  uint16_t signExponent = 0;
  std::memcpy(&mantissa, &V, sizeof mantissa);
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&V) + sizeof mantissa,
              sizeof signExponent);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04X%016llX", signExponent,
                static_cast<unsigned long long>(mantissa));
  return buf;
}

// The message of an EConvertError: "N" for bad characters that converted,
// "C" and the text for a conversion error naming it, else "M" and the
// message; "'" alone for none.
std::string ErrorField(const std::string& Message) {
  static const std::string kSuffix = "' is not a valid floating point value";
  if (Message.empty()) return "'";
  if (Message == "Not Float Number Char(s)") return "N";
  if (Message.size() > kSuffix.size() && Message[0] == '\'' &&
      Message.compare(Message.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
    // kSuffix includes the closing quote, so a message about '1x' yields C'1x.
    return "C" + Quoted(std::string_view(Message).substr(1, Message.size() - 1 - kSuffix.size()));
  }
  return "M" + Quoted(Message);
}

std::string ResultsUnder(const std::string& Text, char Decimal, char Thousand) {
  DecimalSeparator = Decimal;
  ThousandSeparator = Thousand;
  TNumStringFormat f;
  f.SetRaiseConvertError(true);
  std::string rewritten = Text;
  const bool chars = f.CheckChars(rewritten);
  const bool checked = f.CheckString(Text);
  // Stays NaN in the record if FormatText throws before storing a value.
  Extended value = std::nanl("");
  std::string error;
  try {
    f.FormatText(Text, value, false);
  } catch (const EConvertError& e) {
    error = e.what();
  }
  return std::string(chars ? "+ " : "- ") + Quoted(rewritten) + (checked ? " 1 " : " 0 ") +
         Bits(value) + " " + ErrorField(error);
}

}  // namespace

std::string ReadingResults(const std::string& Text) {
  // Each call sets both separators itself, so the order in which the two are evaluated does not
  // matter.
  return ResultsUnder(Text, '.', ',') + " | " + ResultsUnder(Text, ',', '.');
}

std::string ReadingRecordLine(const std::string& Text) {
  const std::string rest = Quoted(Text) + " | " + ReadingResults(Text);
  char sum[20];
  std::snprintf(sum, sizeof sum, "%016llX", static_cast<unsigned long long>(Checksum(rest)));
  return std::string(sum) + " " + rest;
}

bool ParseReadingRecord(std::string_view Line, TReadingRecord& Record) {
  // 16 digits, a space and at least one character; this also makes index 16 valid.
  if (Line.size() < 18 || Line[16] != ' ') return false;
  const std::string_view rest = Line.substr(17);
  char sum[20];
  std::snprintf(sum, sizeof sum, "%016llX", static_cast<unsigned long long>(Checksum(rest)));
  if (Line.substr(0, 16) != sum) return false;
  // The first bar ends the text; the later one belongs to the results. Record.Results is already
  // replaced if Unquoted then fails.
  const size_t bar = rest.find(" | ");
  if (bar == std::string_view::npos) return false;
  Record.Results = std::string(rest.substr(bar + 3));
  return Unquoted(rest.substr(0, bar), Record.Text);
}

}  // namespace korvane::fuzz
