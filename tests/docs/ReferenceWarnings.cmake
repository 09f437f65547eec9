# Runs Doxygen with the reference's own settings over two small headers: a
# documented one must pass without a message, and one whose property and
# signal lack documentation must fail, naming both.
#
#   cmake -DDOXYGEN=... -DDOXYFILE=<build>/docs/Doxyfile -DFIXTURES=<folder> -DWORK=<folder>
#         -P ReferenceWarnings.cmake

# reference(<header> <rc var> <messages var>): the reference of one header.
function(reference header rc_var messages_var)
  get_filename_component(stem "${header}" NAME_WE)
  set(doxyfile "${WORK}/Doxyfile-${stem}")
  file(WRITE "${doxyfile}" "@INCLUDE = \"${DOXYFILE}\"\n"
    "INPUT = \"${FIXTURES}/${header}\"\n"
    "OUTPUT_DIRECTORY = \"${WORK}/${stem}\"\n"
    "USE_MDFILE_AS_MAINPAGE =\n")
  execute_process(COMMAND "${DOXYGEN}" "${doxyfile}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${messages_var} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

reference(Documented.h rc messages)
if(NOT rc EQUAL 0 OR NOT messages STREQUAL "")
  message(FATAL_ERROR "The documented header fails (${rc}):\n${messages}")
endif()

reference(Undocumented.h rc messages)
if(rc EQUAL 0)
  message(FATAL_ERROR "The undocumented header passes:\n${messages}")
endif()
string(REGEX MATCHALL "[^\n]*not documented[^\n]*" found "${messages}")
set(expected
  "Member value (property) of class fixture::Gauge is not documented"
  "Member valueChanged(double value) (signal) of class fixture::Gauge is not documented")
foreach(text IN LISTS expected)
  string(FIND "${messages}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "Doxygen does not say: ${text}\n${messages}")
  endif()
endforeach()
list(LENGTH found count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "Doxygen names ${count} undocumented members, not 2:\n${messages}")
endif()
message(STATUS "The undocumented header fails (${rc}):\n${messages}")
file(REMOVE_RECURSE "${WORK}")
