# The Debian package that `make package` builds (CPack): both programs, the desktop entry and
# icon, the man page and the shell completions, with the libraries they need as dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vindrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vindrel maintainers <maintainers@vindrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file finder with a desktop window and a command line")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "file finder with a desktop window and a command line\n"
    " Vindrel finds files by name masks, locations and depth, file attributes, created,\n"
    " modified and accessed times, size, and a phrase in the content. Matches stream out\n"
    " while the search runs, in the window (vindrel) or on standard output (vindrel-find).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The shared libraries both programs link come from dpkg-shlibdeps; Qt loads its platform
# plugin at run time, which no link reveals.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
