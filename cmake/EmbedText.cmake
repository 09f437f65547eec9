# Turns a text file into a C++ source that defines it as a string:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P EmbedText.cmake
# defines  extern const char korvane::<name>[]  holding the file's bytes
# (and a terminating zero). Every byte is written as a \x escape, so any
# content is safe.
file(READ "${INPUT}" _hex HEX)
string(LENGTH "${_hex}" _length)
set(_body "")
set(_offset 0)
# 32 bytes (64 hex digits) a line.
while(_offset LESS _length)
  string(SUBSTRING "${_hex}" ${_offset} 64 _chunk)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" _chunk "${_chunk}")
  string(APPEND _body "    \"${_chunk}\"\n")
  math(EXPR _offset "${_offset} + 64")
endwhile()
if(_body STREQUAL "")
  set(_body "    \"\"\n")
endif()
get_filename_component(_name "${INPUT}" NAME)
set(_text "// Generated from ${_name}; do not edit.\nnamespace korvane {\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] =\n${_body};\n}  // namespace korvane\n")
file(WRITE "${OUTPUT}" "${_text}")
