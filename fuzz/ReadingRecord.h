// Recorded readings of number text: what a default format object makes of
// a text under "." and under "," as the system decimal separator, written
// as one line of a table. A table recorded once and replayed in every build
// shows any change of a reading as a line that no longer matches.
//
// A line is "<checksum> <text> | <results under "."> | <results under ",">",
// each set of results "<CheckChars> <rewritten text> <CheckString> <value>
// <error>": CheckChars as "+" or "-", CheckString as "1" or "0", the value
// FormatText(text, value, false) leaves (starting from a NaN) as the 20 hex
// digits of its 80 bits, and the EConvertError it raised with
// RaiseConvertError on: "'" alone for none, "N" for "Not Float Number
// Char(s)", "C" and the text that "'%s' is not a valid floating point value"
// names, "M" and any other message. Texts are written after a "'",
// with blanks, backslashes and bytes outside the printable ASCII range as
// \xHH. The checksum (FNV-1a, 64 bits, over the rest of the line) tells a
// recorded line from one that was changed by hand or by a fuzzer's mutation.
#pragma once

#include <string>
#include <string_view>

namespace korvane::fuzz {

// The first line of a table of readings.
inline constexpr std::string_view kReadingsHeader = "korvane readings 1\n";

// The results of reading Text, as they stand in its line. Sets the system
// separators and leaves them set.
std::string ReadingResults(const std::string& Text);

// The line of Text, with its results read now.
std::string ReadingRecordLine(const std::string& Text);

struct TReadingRecord {
  std::string Text;
  std::string Results;
};

// Takes a line apart; false when it is no recorded line (its checksum does
// not match, or it is malformed).
bool ParseReadingRecord(std::string_view Line, TReadingRecord& Record);

}  // namespace korvane::fuzz
