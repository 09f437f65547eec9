# Makes the Debian packages of a build folder with cpack, checks what each
# holds and what it depends on, unpacks all three into one empty folder with
# dpkg-deb, and builds and runs the plotter example against that folder.
#
#   cmake -DBUILD_DIR=... -DCPACK=... -DDPKG_DEB=... -DVERSION=... -DSOVERSION=...
#         -DLIBDIR=<relative path> -DDESIGNER_DIR=<relative path> -DDESIGNER_PLUGIN=<file name>
#         -DGENERATOR=... -DCXX=... -DREADELF=... -DPLOTTER_DIR=...
#         [-DCXX_FLAGS=...] [-DLINKER_FLAGS=...]
#         -P DebTest.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/TestSteps.cmake")

korvane_temp_root(root korvane-deb)
run("Making the Debian packages"
  "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${root}/debs")

# deb_field(<var> <package file> <field>)
function(deb_field var deb field)
  execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" "${field}"
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read the field ${field} of ${deb}")
  endif()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

# expect_depends(<package> <dependency>...): its Depends names each.
function(expect_depends package)
  deb_field(depends "${deb_${package}}" Depends)
  foreach(wanted IN LISTS ARGN)
    string(FIND "${depends}" "${wanted}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${package} does not depend on ${wanted}: Depends: ${depends}")
    endif()
  endforeach()
  message(STATUS "${package} Depends: ${depends}")
endfunction()

# expect_files(<package> <file>...): the package holds each file (under /usr).
function(expect_files package)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${root}/parts/${package}/usr/${file}" AND NOT IS_SYMLINK "${root}/parts/${package}/usr/${file}")
      message(FATAL_ERROR "${package} lacks /usr/${file}")
    endif()
  endforeach()
endfunction()

# The three packages, by name, each unpacked alone and all into one folder.
set(runtime "libkorvane${SOVERSION}")
set(packages ${runtime} libkorvane-dev korvane-designer-plugin)
file(GLOB debs "${root}/debs/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "cpack made ${count} packages, not 3: ${debs}")
endif()
foreach(deb IN LISTS debs)
  deb_field(name "${deb}" Package)
  deb_field(version "${deb}" Version)
  if(NOT name IN_LIST packages OR NOT version STREQUAL VERSION)
    message(FATAL_ERROR "An unexpected package: ${name} ${version}")
  endif()
  set(deb_${name} "${deb}")
  file(MAKE_DIRECTORY "${root}/parts/${name}" "${root}/usr-tree")
  run("Unpacking ${name}" "${DPKG_DEB}" -x "${deb}" "${root}/parts/${name}")
  run("Unpacking ${name} with the others" "${DPKG_DEB}" -x "${deb}" "${root}/usr-tree")
endforeach()

# The runtime package: only the shared libraries, with their sonames, and
# what they need from Debian's Qt 6 computed.
file(GLOB_RECURSE runtime_files LIST_DIRECTORIES false RELATIVE "${root}/parts/${runtime}/usr"
  "${root}/parts/${runtime}/usr/*")
foreach(file IN LISTS runtime_files)
  if(NOT file MATCHES "^${LIBDIR}/lib[A-Za-z0-9_]+\\.so\\.[0-9.]+$" AND NOT file MATCHES "^share/doc/")
    message(FATAL_ERROR "${runtime} holds /usr/${file}, which is no shared library")
  endif()
endforeach()
expect_files(${runtime} "${LIBDIR}/libKorvaneWidgets.so.${SOVERSION}" "${LIBDIR}/libKorvanePlot.so.${SOVERSION}"
  "${LIBDIR}/libKorvane.so.${SOVERSION}" "${LIBDIR}/librtl70.so.${SOVERSION}" "${LIBDIR}/libvcl70.so.${SOVERSION}")
check_sonames("${root}/parts/${runtime}/usr/${LIBDIR}")
expect_depends(${runtime} libqt6widgets6 libqt6gui6 libqt6printsupport6 libqt6svg6 libjpeg62-turbo)

expect_files(libkorvane-dev "include/korvane/widgets/PlotWidget.h" "${LIBDIR}/libKorvaneWidgets.so"
  "${LIBDIR}/cmake/Korvane/KorvaneConfig.cmake" "${LIBDIR}/pkgconfig/korvanewidgets.pc" "bin/korvane-palette")
expect_depends(libkorvane-dev "${runtime} (= ${VERSION})" qt6-base-dev)

expect_files(korvane-designer-plugin "${DESIGNER_DIR}/${DESIGNER_PLUGIN}")
expect_depends(korvane-designer-plugin "${runtime} (= ${VERSION})" libqt6core6)

build_with_cmake("the plotter" "${PLOTTER_DIR}" "${root}/plotter" "${root}/usr-tree/usr")
run_plotter("${root}/plotter" "${root}/plotter.png")

file(REMOVE_RECURSE "${root}")
