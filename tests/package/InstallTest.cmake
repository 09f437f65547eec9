# Installs the package into a fresh prefix outside the source tree, then
# configures, builds and runs a program against it twice: through
# find_package(Korvane) and through pkg-config.
#
#   cmake -DBUILD_DIR=... -DCONSUMER_DIR=... -DGENERATOR=... -DCXX=...
#         [-DCXX_FLAGS=...] [-DLINKER_FLAGS=...] [-DPKG_CONFIG=...]
#         -P InstallTest.cmake

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ok\n${out}")
endfunction()

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temp "$ENV{TMPDIR}")
else()
  set(temp /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(root "${temp}/korvane-install-${tag}")
file(REMOVE_RECURSE "${root}")
set(prefix "${root}/prefix")

run("Installing into ${prefix}"
  "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --component Korvane)
file(COPY "${CONSUMER_DIR}/" DESTINATION "${root}/app")

run("Configuring the program"
  "${CMAKE_COMMAND}" -S "${root}/app" -B "${root}/build" -G "${GENERATOR}"
  "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Debug
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
run("Building the program" "${CMAKE_COMMAND}" --build "${root}/build")
run("Running the program"
  "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${root}/build/consumer")

if(PKG_CONFIG)
  file(GLOB pcdir LIST_DIRECTORIES true "${prefix}/lib*/pkgconfig" "${prefix}/lib/*/pkgconfig")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${pcdir}" "${PKG_CONFIG}"
      --cflags --libs korvane korvaneplot
    RESULT_VARIABLE rc OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config knows no korvane or korvaneplot in ${pcdir}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS} ${LINKER_FLAGS}")
  run("Building the program with pkg-config"
    "${CXX}" -std=c++20 ${cxx_flags} "${root}/app/main.cpp" -o "${root}/consumer-pc" ${flags})
  file(GLOB libdir LIST_DIRECTORIES true "${prefix}/lib" "${prefix}/lib/*-linux-gnu")
  list(JOIN libdir ":" libpath)
  run("Running the program built with pkg-config"
    "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "LD_LIBRARY_PATH=${libpath}" "${root}/consumer-pc")
endif()

file(REMOVE_RECURSE "${root}")
