# "cpack -G DEB" in the build folder makes an installable Debian package of
# the installed layout (prefix /usr); dpkg-shlibdeps works out the packages
# that the program and its library need.
set(CPACK_PACKAGE_NAME ruvo-zarurovev)
set(CPACK_PACKAGE_VENDOR "Ruvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time 3-D fireworks screen saver")
set(CPACK_PACKAGE_DESCRIPTION
  "Ruvo Zarurovev shows a real-time, three-dimensional fireworks display: rockets\n"
  "rise on trails of sparks and burst in eight kinds of burst, and the show runs\n"
  "as a sequence of themes. It runs full screen, inside XScreenSaver or\n"
  "xsecurelock as a display mode, and has its own properties dialog.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ruvo Zarurovev maintainers <support@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xsecurelock")
include(CPack)
