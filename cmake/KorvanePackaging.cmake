# Debian packages from a build folder:  cpack -G DEB  (in the build folder)
#
#   libkorvane1              the shared libraries (component Runtime)
#   libkorvane-dev           headers, CMake package, pkg-config files, the
#                            libraries' links and the palette hosts
#                            (component Development)
#   korvane-designer-plugin  the Qt Designer plugin (component Designer)
#
# They install into /usr, whatever prefix the build folder was configured
# for. Their dependencies on Debian's Qt 6 packages are computed from the
# libraries and programs they hold (dpkg-shlibdeps, in dpkg-dev); the
# runtime package declares its libraries (a shlibs file), and the other two
# depend on it at the same version.
include_guard(GLOBAL)

set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR "Korvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(KORVANE_PACKAGE_CONTACT "Korvane maintainers <maintainers@korvane.invalid>" CACHE STRING
    "The maintainer named in the Debian packages")
set(CPACK_PACKAGE_CONTACT "${KORVANE_PACKAGE_CONTACT}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Designer)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The libraries of the runtime package, for the dependencies of the other
# two: dpkg-shlibdeps runs in the staging folder of each package, beside
# that of the runtime package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../Runtime/usr/${CMAKE_INSTALL_LIBDIR}")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "libkorvane${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libkorvane-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers include Qt's, and the CMake package finds Qt 6 Widgets, Gui and
# PrintSupport.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME korvane-designer-plugin)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
# Designer, and programs that load forms with QUiLoader, use it.
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES "designer-qt6")

include(CPack)

# Each description: the package's summary, then a paragraph.
cpack_add_component(Runtime
  DISPLAY_NAME "Korvane libraries"
  DESCRIPTION "Qt 6 widgets for entering, showing and plotting numbers
The shared libraries of Korvane: a number format that reads 1,5 and 1.5, \
1D3 and 10^3, number edits, complex numbers, and a plot with linear and \
logarithmic axes and EPS, PDF, SVG, PNG, BMP and JPEG output.")
cpack_add_component(Development
  DISPLAY_NAME "Korvane development files"
  DESCRIPTION "Development files of the Korvane widgets for Qt 6
Headers, the CMake package (find_package(Korvane COMPONENTS Plot Widgets)), \
the pkg-config files korvane, korvaneplot and korvanewidgets, and the \
palette host korvane-palette."
  DEPENDS Runtime)
cpack_add_component(Designer
  DISPLAY_NAME "Korvane Qt Designer plugin"
  DESCRIPTION "Qt Designer plugin of the Korvane widgets
The Korvane widgets (RealEditWidget, ComplexWidget, PlotWidget) on the \
Designer page 'Korvane', in Qt's folder of Designer plugins."
  DEPENDS Runtime)
