# What `make windows-package` builds from the cross build: vindrel-<version>-win64.zip and
# vindrel-<version>-win64-setup.exe (NSIS), each holding the programs, README.txt and
# LICENSE.txt. The window's program goes in, with its Start-menu shortcut, when the build has
# it. Only the cross build offers this: the licence notices come from Debian's packages.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
  message(STATUS "makensis not found (scripts/install-deps windows installs it): "
                 "no windows-package target")
  return()
endif()

set(VINDREL_WIN_NAME vindrel-${PROJECT_VERSION}-win64)
set(VINDREL_WIN_OUT ${PROJECT_BINARY_DIR}/windows-package)
set(stage ${VINDREL_WIN_OUT}/${VINDREL_WIN_NAME})
set(sources ${PROJECT_SOURCE_DIR}/packaging/windows)

set(programs vindrel-find)
set(nsis_window)
set(VINDREL_WINDOW_README "")
if(TARGET vindrel-win32)
  list(APPEND programs vindrel-win32)
  set(nsis_window -DWINDOW)
  set(VINDREL_WINDOW_README [=[
vindrel.exe is the window: after installing, start "Vindrel" from the Start
menu; from the zip, double-click vindrel.exe. Describe the search on its four
pages and press Find; the matches fill the list while the search runs.
]=])
endif()

# Texts in Windows line endings, so that Notepad of any age shows them as written.
file(READ ${sources}/README.txt.in readme)
file(CONFIGURE OUTPUT ${VINDREL_WIN_OUT}/README.txt CONTENT "${readme}" @ONLY
     NEWLINE_STYLE CRLF)

# The programs are linked statically: the licence file carries, after the project's own, the
# notices of the libraries built into them (CLI11, fmt, the MinGW-w64 runtime and winpthreads,
# GCC's libstdc++ and libgcc), as Debian's packages of those libraries give them.
set(licence "Vindrel\n\n")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE text)
string(APPEND licence "${text}")
foreach(package libcli11-dev libfmt-dev mingw-w64-x86-64-dev g++-mingw-w64-x86-64-posix)
  set(notice /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${notice})
    message(FATAL_ERROR "${notice} is missing: run scripts/install-deps windows")
  endif()
  file(READ ${notice} text)
  string(APPEND licence "\n\n========================================================================\n"
                        "Built in from Debian's package ${package}:\n\n${text}")
endforeach()
file(CONFIGURE OUTPUT ${VINDREL_WIN_OUT}/LICENSE.txt CONTENT "${licence}" NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${sources}/README.txt.in ${PROJECT_SOURCE_DIR}/LICENSE)

set(copies)
foreach(program ${programs})
  list(APPEND copies COMMAND ${CMAKE_STRIP} --strip-unneeded
                     -o ${stage}/$<TARGET_FILE_NAME:${program}> $<TARGET_FILE:${program}>)
endforeach()
set(zip ${PROJECT_BINARY_DIR}/${VINDREL_WIN_NAME}.zip)
set(setup ${PROJECT_BINARY_DIR}/${VINDREL_WIN_NAME}-setup.exe)
add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip} ${setup}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  ${copies}
  COMMAND ${CMAKE_COMMAND} -E copy ${VINDREL_WIN_OUT}/README.txt ${VINDREL_WIN_OUT}/LICENSE.txt
          ${stage}
  COMMAND ${CMAKE_COMMAND} -E chdir ${VINDREL_WIN_OUT}
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${VINDREL_WIN_NAME}
  COMMAND ${MAKENSIS} -V2 -NOCD -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage}
          -DOUTFILE=${setup} ${nsis_window} ${sources}/vindrel.nsi
  DEPENDS ${programs}
  COMMENT "Making ${VINDREL_WIN_NAME}.zip and ${VINDREL_WIN_NAME}-setup.exe"
  VERBATIM)
