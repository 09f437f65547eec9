# The few target shapes the tree is made of.
include_guard(GLOBAL)

set(KORVANE_EMBED_TEXT_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedText.cmake")
set(KORVANE_STABLE_ABI_MAP "${CMAKE_CURRENT_LIST_DIR}/StableAbi.map")

# korvane_set_library_version(<target>): the version of a shared library of
# the suite: the file libX.so.<version>, the soname libX.so.<major>, and the
# folder of its siblings as its run path once installed.
function(korvane_set_library_version target)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
endfunction()

# korvane_add_platform_library(<name> SOURCES <file>...
#   [DEFINITIONS <def>...] [PUBLIC_LINK <lib>...] [PRIVATE_LINK <lib>...])
# A shared platform library (rtl70, vcl70, vcl50). Its headers are included
# as "rtl/...", "vcl/...", "pkgformat/...". Its name carries the host
# library's version (packages record the platform libraries they need by
# that name); the file and its soname carry the suite's version like every
# other shared library of the suite (librtl70.so.1). The installed library
# finds its siblings next to itself.
function(korvane_add_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEFINITIONS;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(Korvane::${name} ALIAS ${name})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform>
    $<INSTALL_INTERFACE:include/korvane/platform>)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  korvane_set_library_version(${name})
endfunction()

# korvane_add_unit(<name> SOURCES <file>... [LINK <lib>...] [OLDER_BUILD])
# A unit library: static, position independent, its headers included as
# "<folder>/<Unit>.h" from the top of the tree. LINK names what its public
# headers need.
#
# OLDER_BUILD also builds <name>50 from the same sources for the package's
# build over the older host library: compiled with KORVANE_OLDER_BUILD and
# linked against vcl50 in place of rtl70 and vcl70, and against the older
# builds of the units it uses. The older build exists only where the
# controls are built (KORVANE_WITH_QT) and when it is asked for
# (KORVANE_OLDER_BUILD).
function(korvane_add_unit name)
  cmake_parse_arguments(ARG "OLDER_BUILD" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  add_library(Korvane::${name} ALIAS ${name})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include/korvane>)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})

  if(ARG_OLDER_BUILD AND KORVANE_WITH_QT AND KORVANE_OLDER_BUILD)
    get_property(older_units GLOBAL PROPERTY KORVANE_OLDER_UNITS)
    set(older_links)
    foreach(lib IN LISTS ARG_LINK)
      if(lib STREQUAL "rtl70" OR lib STREQUAL "vcl70")
        list(APPEND older_links vcl50)
      elseif(lib IN_LIST older_units)
        list(APPEND older_links ${lib}50)
      else()
        list(APPEND older_links ${lib})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES older_links)
    add_library(${name}50 STATIC ${ARG_SOURCES})
    target_compile_features(${name}50 PUBLIC cxx_std_20)
    target_include_directories(${name}50 PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_compile_definitions(${name}50 PUBLIC KORVANE_OLDER_BUILD)
    target_link_libraries(${name}50 PUBLIC ${older_links})
    set_property(GLOBAL APPEND PROPERTY KORVANE_OLDER_UNITS ${name})
  endif()
endfunction()

# korvane_add_shared_library(<name> [UNITS <unit>...] [SOURCES <file>...]
#   LINK <lib>... [PRIVATE_LINK <lib>...] [EXPORT_NAME <name>])
# A shared library made of every object of the unit libraries, used or not
# (such a library exports all of its units), and of SOURCES of its own. LINK
# names what its public headers need (the platform libraries, other
# libraries of the suite, Qt), PRIVATE_LINK what only its code needs; the
# unit libraries stay inside, so the library's users never link them. The library is Korvane::<name>, and
# Korvane::<EXPORT_NAME> as well when given (the name it is installed under).
function(korvane_add_shared_library name)
  cmake_parse_arguments(ARG "" "EXPORT_NAME" "UNITS;LINK;PRIVATE_LINK;SOURCES" ${ARGN})
  set(objects)
  foreach(unit IN LISTS ARG_UNITS)
    list(APPEND objects "$<TARGET_OBJECTS:${unit}>")
  endforeach()
  add_library(${name} SHARED ${ARG_SOURCES} ${objects})
  add_library(Korvane::${name} ALIAS ${name})
  if(ARG_EXPORT_NAME)
    add_library(Korvane::${ARG_EXPORT_NAME} ALIAS ${name})
    set_target_properties(${name} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME})
  endif()
  korvane_set_library_version(${name})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include/korvane>)
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
endfunction()

# The plotting library's export header also defines KORVANE_PLOT_INTERNAL:
# the mark of what the suite's own widget library calls of the layout and
# painting code below the frame. Such names are exported, but only headers
# that are not installed declare them, and they stand outside the ABI the
# library promises: the ABI check and the export test read their list from
# .ci/abi/internal-names.
set(KORVANE_PLOT_INTERNAL_CONTENT [=[
/* For the suite's own widget library only: exported, declared in headers
   that are not installed, outside the promised ABI. */
#define KORVANE_PLOT_INTERNAL KORVANE_PLOT_EXPORT
]=])

# korvane_hide_symbols(<target>...): compiled with hidden visibility, inline
# functions included, so that a shared library built of these objects
# exports only what its headers mark with its export macro
# (KORVANE_WIDGETS_EXPORT, KORVANE_PLOT_EXPORT); a shared library also gets
# the version script StableAbi.map. For the libraries whose interface is a
# stable ABI and for the units they are made of.
function(korvane_hide_symbols)
  set_target_properties(${ARGN} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      target_link_options(${target} PRIVATE "LINKER:--version-script=${KORVANE_STABLE_ABI_MAP}")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${KORVANE_STABLE_ABI_MAP}")
    endif()
  endforeach()
endfunction()

# What users of the installed libraries must find first: the Qt modules in
# the link interface of the controls (vcl70, vcl50), for find_dependency and
# for the Requires of the pkg-config files.
set(KORVANE_QT_COMPONENT_LIST "Widgets Gui PrintSupport")
set(KORVANE_PC_QT_REQUIRES "Qt6Widgets Qt6Gui Qt6PrintSupport")
# The prefix of an installed pkg-config file, found from the file's own place
# so that the installed tree can move.
string(REGEX REPLACE "[^/]+" ".." KORVANE_PC_ROOT "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# The install components, one Debian package each (cmake/KorvanePackaging.cmake):
#   Runtime      the shared libraries (libX.so.1, libX.so.1.0.0)
#   Development  headers, the libraries' links libX.so, the CMake package,
#                the pkg-config files and the palette hosts
#   Designer     the Qt Designer plugin

# korvane_install_pkgconfig(<name>): <name>.pc from <name>.pc.in of the
# calling folder (configured with @ONLY), installed with the libraries.
function(korvane_install_pkgconfig name)
  configure_file("${CMAKE_CURRENT_SOURCE_DIR}/${name}.pc.in" "${CMAKE_CURRENT_BINARY_DIR}/${name}.pc" @ONLY)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${name}.pc"
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT Development)
endfunction()

# korvane_install_headers(<destination> <header>...): public headers of a
# folder, installed under include/korvane/<destination>.
function(korvane_install_headers destination)
  install(FILES ${ARGN}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korvane/${destination}
    COMPONENT Development)
endfunction()

# korvane_install_targets(<library>...): shared libraries, into the
# package's export set.
function(korvane_install_targets)
  install(TARGETS ${ARGN}
    EXPORT KorvaneTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
endfunction()

# korvane_install_programs(<program>...): commands for developers of
# component packages, into the package's export set.
function(korvane_install_programs)
  install(TARGETS ${ARGN}
    EXPORT KorvaneTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Development)
endfunction()

# korvane_embed_text(<target> <file> <symbol>): the text file, built into
# the target as the string constant korvane::<symbol> (form descriptions kept
# beside their units).
function(korvane_embed_text target file symbol)
  get_filename_component(stem "${file}" NAME_WE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${stem}Form.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${file}" "-DOUTPUT=${out}"
            "-DSYMBOL=${symbol}" -P "${KORVANE_EMBED_TEXT_SCRIPT}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${file}" "${KORVANE_EMBED_TEXT_SCRIPT}"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
