# The Debian package that `make package` builds (CPack): both programs, the desktop entry, icon
# and AppStream metadata, the man pages and the shell completions, the copyright file and the
# changelog, with the libraries they need as dependencies.
include(GNUInstallDirs)

# /usr/share/doc/vindrel: the machine-readable copyright file, its licence text taken from
# LICENSE so that the two never differ, and the changelog, compressed as Debian wants it.
set(VINDREL_DEB_DOC ${CMAKE_INSTALL_DATAROOTDIR}/doc/vindrel)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
file(READ ${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in)
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright "${copyright}\nLicense: Expat\n ${licence}\n")
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${VINDREL_DEB_DOC})

set(changelog ${PROJECT_BINARY_DIR}/debian/changelog)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${changelog}.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(debian-changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${VINDREL_DEB_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vindrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vindrel maintainers <maintainers@vindrel.invalid>")
# CPack puts the summary on the Description line and indents the text below it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file finder with a desktop window and a command line")
# One string: separate arguments would be joined with ';' into the text.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Vindrel finds files by name masks, locations and depth, file attributes,\n"
       "created, modified and accessed times, size, and a phrase in the content.\n"
       "Matches stream out while the search runs, in the window (vindrel) or on\n"
       "standard output (vindrel-find).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The shared libraries both programs link come from dpkg-shlibdeps; Qt loads its platform
# plugin at run time, which no link reveals.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
