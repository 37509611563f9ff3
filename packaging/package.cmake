# The Debian package (scripts/package.sh): what `cmake --install` puts in place, under /usr, with
# the runtime libraries the programs link as its dependencies (found by dpkg-shlibdeps).
install(FILES "${CMAKE_CURRENT_LIST_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME boh-intro)
set(CPACK_PACKAGE_VENDOR "The BOH intro developers")
set(CPACK_PACKAGE_CONTACT "The BOH intro developers <intro@boh.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recruiting intro of the demo group BOH, re-created from DOS")
# Kept in lines of a terminal's width, as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A 1990s recruiting intro for a VGA PC, played frame for frame on a small"
  "emulated PC: a chrome logo that sways and rolls away, a sunset, stars, a logo"
  "of dots, a scroller and a flowing green floor, until ESC leaves the group's"
  "contact screen in the terminal."
  "."
  "boh-intro plays it in a window; boh-intro-capture plays it without one, for"
  "frame dumps, port traces and tests.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "${INTRO_PACKAGE_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # boh-intro_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
