# Where the suite installs: GNU's folders, with every library file (the
# shared libraries, the CMake package, the pkg-config files, the Designer
# plugin) under CMAKE_INSTALL_LIBDIR.
#
# On Debian and the systems made from it the library folder is Qt's own,
# lib/<multiarch> (lib/x86_64-linux-gnu), under every prefix, not only under
# /usr as GNUInstallDirs chooses: a build installed with
# `cmake --install --prefix /opt/korvane` then has the layout of its Debian
# packages, which cpack makes from the same build folder and which install
# into /usr. -DCMAKE_INSTALL_LIBDIR=lib chooses otherwise; a project that
# builds the suite as a part of its own keeps its own choice.
include_guard(GLOBAL)

if(PROJECT_IS_TOP_LEVEL AND NOT DEFINED CMAKE_INSTALL_LIBDIR AND EXISTS "/etc/debian_version"
   AND CMAKE_LIBRARY_ARCHITECTURE AND NOT CMAKE_CROSSCOMPILING)
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}" CACHE PATH
      "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE}, as Qt's on this system)")
endif()
include(GNUInstallDirs)

# The folder of the CMake package files.
set(KORVANE_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Korvane")
