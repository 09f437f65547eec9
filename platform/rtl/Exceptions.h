// The run-time layer's exception classes. Every one keeps its message text.
#pragma once

#include <stdexcept>
#include <string>

namespace korvane {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& Msg) : std::runtime_error(Msg) {}
  std::string Message() const { return what(); }
};

// Bad conversions: number text, integer text, incompatible assignment.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Failed file input or output; the message is the system's.
class EInOutError : public Exception {
 public:
  EInOutError(const std::string& Msg, int Code) : Exception(Msg), ErrorCode(Code) {}
  int ErrorCode;
};

// A type check that failed (an object was not of the class required).
class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};

// Replaces each "%s" of Fmt, in order, by the next argument.
std::string FormatMsg(const std::string& Fmt, std::initializer_list<std::string> Args);

}  // namespace korvane
