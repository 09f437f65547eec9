# Installs the package into a fresh prefix outside the source tree, then
# configures, builds and runs programs against it: the consumer through
# find_package(Korvane COMPONENTS Plot) and through pkg-config; the plotter
# and the live plot examples through find_package(Korvane COMPONENTS Plot
# Widgets), run to write screenshots; and the check of the plotter's window through
# find_package and through pkg-config, which also loads the installed
# Designer plugin.
#
#   cmake -DBUILD_DIR=... -DCONSUMER_DIR=... -DGENERATOR=... -DCXX=...
#         -DPLOTTER_DIR=... -DLIVEPLOT_DIR=... -DPLOTTER_CHECK_DIR=... -DDESIGNER_PLUGIN=<relative path>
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
set(plugin "${prefix}/${DESIGNER_PLUGIN}")
if(NOT EXISTS "${plugin}")
  message(FATAL_ERROR "The Designer plugin is not installed as ${plugin}")
endif()
file(COPY "${CONSUMER_DIR}/" DESTINATION "${root}/app")

# build_with_cmake(<what> <source dir> <build dir> [-D...]...)
function(build_with_cmake what source build)
  run("Configuring ${what}"
    "${CMAKE_COMMAND}" -S "${source}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Debug
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" ${ARGN})
  run("Building ${what}" "${CMAKE_COMMAND}" --build "${build}")
endfunction()

build_with_cmake("the program" "${root}/app" "${root}/build")
run("Running the program"
  "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${root}/build/consumer")

build_with_cmake("the plotter" "${PLOTTER_DIR}" "${root}/plotter")
run("Running the plotter for a screenshot"
  "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
  "${root}/plotter/plotter" --screenshot "${root}/plotter.png")
file(SIZE "${root}/plotter.png" shot)
if(shot LESS 5000)
  message(FATAL_ERROR "The plotter's screenshot has ${shot} bytes")
endif()
build_with_cmake("the live plot" "${LIVEPLOT_DIR}" "${root}/liveplot")
run("Running the live plot for a screenshot"
  "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
  "${root}/liveplot/liveplot" --screenshot "${root}/liveplot.png" --dark)
file(SIZE "${root}/liveplot.png" shot)
if(shot LESS 20000)
  message(FATAL_ERROR "The live plot's screenshot has ${shot} bytes")
endif()
build_with_cmake("the plotter check" "${PLOTTER_CHECK_DIR}" "${root}/plotter-check"
  "-DPLOTTER_DIR=${PLOTTER_DIR}")
run("Checking the plotter" "${root}/plotter-check/plotter-check" "${plugin}")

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

  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${pcdir}" "${PKG_CONFIG}"
      --cflags --libs korvanewidgets Qt6Test
    RESULT_VARIABLE rc OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config knows no korvanewidgets in ${pcdir}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run("Building the plotter check with pkg-config"
    "${CXX}" -std=c++20 -fPIC ${cxx_flags} "-I${PLOTTER_DIR}" "${PLOTTER_CHECK_DIR}/check.cpp"
    "${PLOTTER_DIR}/PlotterWindow.cpp" -o "${root}/plotter-check-pc" ${flags})
  run("Checking the plotter built with pkg-config"
    "${CMAKE_COMMAND}" -E env "LD_LIBRARY_PATH=${libpath}" "${root}/plotter-check-pc")
endif()

file(REMOVE_RECURSE "${root}")
