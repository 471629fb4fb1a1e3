# Man pages are made from the user's guides in docs/ with pandoc, so that a guide and its
# page never differ. vindrel_man_page(TARGET GUIDE NAME_LINE) builds TARGET.1.gz beside the
# calling folder's outputs and installs it in section 1.
include_guard(GLOBAL)
include(GNUInstallDirs)

option(VINDREL_MAN_PAGE "Build the man pages from the guides in docs/" ON)
if(VINDREL_MAN_PAGE)
  find_program(PANDOC pandoc)
  if(NOT PANDOC)
    message(FATAL_ERROR "pandoc makes the man pages (scripts/install-deps installs it); "
                        "configure with -DVINDREL_MAN_PAGE=OFF to build without them")
  endif()
endif()

function(vindrel_man_page name guide name_line)
  if(NOT VINDREL_MAN_PAGE)
    return()
  endif()
  set(filter ${PROJECT_SOURCE_DIR}/docs/man-page.lua)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
  string(TOUPPER ${name} title)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${PANDOC} ${guide} --from markdown --to man --standalone --lua-filter ${filter}
            --metadata title=${title} --metadata section=1
            --metadata "header=Vindrel Manual" --metadata "footer=${name} ${PROJECT_VERSION}"
            --metadata "name-line=${name_line}"
            --output ${page}
    COMMAND gzip -9 -n -f ${page}
    DEPENDS ${guide} ${filter}
    COMMENT "Making the ${name}(1) man page"
    VERBATIM)
  add_custom_target(${name}-man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
