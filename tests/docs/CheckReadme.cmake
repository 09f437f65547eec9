# The README's first program is the one the tests compile.
#   cmake -DREADME=... -DPROGRAM=... -P CheckReadme.cmake
file(READ "${README}" readme)
file(READ "${PROGRAM}" program)
string(FIND "${readme}" "```cpp\n${program}```" at)
if(at LESS 0)
  message(FATAL_ERROR "${README} does not show ${PROGRAM} as it stands")
endif()
