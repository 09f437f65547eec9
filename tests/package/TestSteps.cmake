# The steps the tests of installed trees share (included by InstallTest.cmake
# and DebTest.cmake, which run with cmake -P).
#
#   GENERATOR, CXX, CXX_FLAGS, LINKER_FLAGS   how programs are built
#   READELF                                    for the sonames

# run(<what> <command>...): the command, which must succeed.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ok\n${out}")
endfunction()

# korvane_temp_root(<var> <name>): a fresh folder for a test run.
function(korvane_temp_root var name)
  if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(temp "$ENV{TMPDIR}")
  else()
    set(temp /tmp)
  endif()
  string(RANDOM LENGTH 10 tag)
  set(root "${temp}/${name}-${tag}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  set(${var} "${root}" PARENT_SCOPE)
endfunction()

# build_with_cmake(<what> <source dir> <build dir> <prefix> [-D...]...):
# configures the project against the installed tree at <prefix> and builds it.
function(build_with_cmake what source build prefix)
  run("Configuring ${what}"
    "${CMAKE_COMMAND}" -S "${source}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Debug
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" ${ARGN})
  run("Building ${what}" "${CMAKE_COMMAND}" --build "${build}")
endfunction()

# run_plotter(<plotter build dir> <picture>): the plotter writes a picture of
# its window, which must show something.
function(run_plotter build picture)
  run("Running the plotter for a screenshot"
    "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${build}/plotter" --screenshot "${picture}")
  file(SIZE "${picture}" shot)
  if(shot LESS 5000)
    message(FATAL_ERROR "The plotter's screenshot has ${shot} bytes")
  endif()
endfunction()

# check_sonames(<libdir>): every shared library file in the folder has a
# soname with a version (libX.so.N), which names a link beside it.
function(check_sonames libdir)
  file(GLOB files LIST_DIRECTORIES false "${libdir}/lib*.so*")
  set(checked 0)
  foreach(file IN LISTS files)
    if(IS_SYMLINK "${file}")
      continue()
    endif()
    execute_process(COMMAND "${READELF}" -d "${file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
    get_filename_component(name "${file}" NAME)
    if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "\\(SONAME\\)[^[]*\\[([^]]+)\\]")
      message(FATAL_ERROR "${name} has no soname")
    endif()
    set(soname "${CMAKE_MATCH_1}")
    if(NOT soname MATCHES "^lib[A-Za-z0-9_]+\\.so\\.[0-9]+$")
      message(FATAL_ERROR "${name} has the soname ${soname}, without a version")
    endif()
    if(NOT EXISTS "${libdir}/${soname}")
      message(FATAL_ERROR "${name} has the soname ${soname}, which is not beside it")
    endif()
    math(EXPR checked "${checked} + 1")
    message(STATUS "${name}: soname ${soname}")
  endforeach()
  if(checked EQUAL 0)
    message(FATAL_ERROR "No shared library in ${libdir}")
  endif()
endfunction()
