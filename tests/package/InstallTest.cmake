# Installs the build folder into a fresh prefix outside the source tree as a
# user does (cmake --install, every component), checks the layout (every
# library file under the library folder, versioned sonames, the older build
# only when built), then configures, builds and runs programs against it:
# the consumer through find_package(Korvane COMPONENTS Plot) and through
# pkg-config; the plotter, the live plot and the waves examples through
# find_package(Korvane COMPONENTS Plot Widgets), run to write screenshots;
# the check of the plotter's window through find_package and through
# pkg-config, which also loads the installed Designer plugin; and the check
# of the waves window through find_package.
#
#   cmake -DBUILD_DIR=... -DCONSUMER_DIR=... -DGENERATOR=... -DCXX=... -DREADELF=...
#         -DPLOTTER_DIR=... -DLIVEPLOT_DIR=... -DPLOTTER_CHECK_DIR=... -DWAVES_DIR=...
#         -DWAVES_CHECK_DIR=... -DLIBDIR=<relative path>
#         -DDESIGNER_DIR=<relative path> -DDESIGNER_PLUGIN=<file name> -DOLDER_BUILD=ON|OFF
#         [-DCXX_FLAGS=...] [-DLINKER_FLAGS=...] [-DPKG_CONFIG=...]
#         -P InstallTest.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/TestSteps.cmake")

korvane_temp_root(root korvane-install)
set(prefix "${root}/prefix")

run("Installing into ${prefix}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

# One layout: every library file under the library folder, each shared
# library with a versioned soname; the older build only when it was built.
set(plugin "${prefix}/${DESIGNER_DIR}/${DESIGNER_PLUGIN}")
if(NOT EXISTS "${plugin}")
  message(FATAL_ERROR "The Designer plugin is not installed as ${plugin}")
endif()
file(GLOB_RECURSE libraries RELATIVE "${prefix}" "${prefix}/*.so*" "${prefix}/*.pc" "${prefix}/*Config.cmake")
foreach(file IN LISTS libraries)
  string(FIND "${file}" "${LIBDIR}/" in_libdir)
  string(FIND "${file}" "${DESIGNER_DIR}/" in_designer_dir)
  if(NOT in_libdir EQUAL 0 AND NOT in_designer_dir EQUAL 0)
    message(FATAL_ERROR "${file} is installed outside ${LIBDIR}")
  endif()
endforeach()
check_sonames("${prefix}/${LIBDIR}")
foreach(older "${LIBDIR}/libvcl50.so" "${LIBDIR}/libKorvane50.so" "bin/korvane-palette50"
              "${LIBDIR}/pkgconfig/korvane50.pc")
  if(OLDER_BUILD AND NOT EXISTS "${prefix}/${older}")
    message(FATAL_ERROR "The older build is not installed: ${older} is missing")
  elseif(NOT OLDER_BUILD AND EXISTS "${prefix}/${older}")
    message(FATAL_ERROR "${older} is installed without the older build")
  endif()
endforeach()
file(COPY "${CONSUMER_DIR}/" DESTINATION "${root}/app")

build_with_cmake("the program" "${root}/app" "${root}/build" "${prefix}")
run("Running the program"
  "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${root}/build/consumer")

build_with_cmake("the plotter" "${PLOTTER_DIR}" "${root}/plotter" "${prefix}")
run_plotter("${root}/plotter" "${root}/plotter.png")
build_with_cmake("the live plot" "${LIVEPLOT_DIR}" "${root}/liveplot" "${prefix}")
run("Running the live plot for a screenshot"
  "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
  "${root}/liveplot/liveplot" --screenshot "${root}/liveplot.png" --dark)
file(SIZE "${root}/liveplot.png" shot)
if(shot LESS 20000)
  message(FATAL_ERROR "The live plot's screenshot has ${shot} bytes")
endif()
build_with_cmake("the plotter check" "${PLOTTER_CHECK_DIR}" "${root}/plotter-check" "${prefix}"
  "-DPLOTTER_DIR=${PLOTTER_DIR}")
run("Checking the plotter" "${root}/plotter-check/plotter-check" "${plugin}")
build_with_cmake("the waves" "${WAVES_DIR}" "${root}/waves" "${prefix}")
run("Running the waves for a screenshot"
  "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
  "${root}/waves/waves" --screenshot "${root}/waves.png")
file(SIZE "${root}/waves.png" shot)
if(shot LESS 20000)
  message(FATAL_ERROR "The waves' screenshot has ${shot} bytes")
endif()
build_with_cmake("the waves check" "${WAVES_CHECK_DIR}" "${root}/waves-check" "${prefix}"
  "-DWAVES_DIR=${WAVES_DIR}")
run("Checking the waves" "${root}/waves-check/waves-check")

if(PKG_CONFIG)
  set(pcdir "${prefix}/${LIBDIR}/pkgconfig")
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
  set(libpath "${prefix}/${LIBDIR}")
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
