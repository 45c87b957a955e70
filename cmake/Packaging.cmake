# "cpack -G DEB" in the build folder makes an installable Debian package of
# the installed layout (prefix /usr); dpkg-shlibdeps works out the packages
# that the program and its library need (cmake/PackageDependencies.cmake).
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
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageDependencies.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageInstalledSize.cmake)
# Without these fonts the windows fall back to a wider font and cut captions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xsecurelock")

# lintian finds no error in the package (tests/package). What it still says:
# - copyright-without-copyright-notice (warning): lintian wants a year in the
#   notice; the program's notice, which share/doc/ruvo-zarurovev/copyright
#   repeats as the About window shows it, names none.
# - hardening-no-bindnow, hardening-no-fortify-functions (info): the build
#   keeps the compiler's own flags rather than Debian's hardening set.
# - binary-has-unneeded-section .comment (info): CMake's strip keeps the
#   compiler's version note.
# - package-contains-documentation-outside-usr-share-doc (info): the help
#   book is the program's data, read by its help window from its data folder.
# - spelling-error-in-binary (info): message texts that the compiler stored
#   overlapping, read as one word.
include(CPack)
