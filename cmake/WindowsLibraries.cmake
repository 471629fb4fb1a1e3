# The libraries of the Windows build: GoogleTest compiled from Debian's sources with the cross
# compiler, CLI11 and fmt used header-only from Debian's headers. The host's include folder is
# never put on the search path (its C library headers would shadow MinGW's): only links to the
# two header folders are.
set(VINDREL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${VINDREL_HOST_HEADERS})
foreach(dir CLI fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps windows")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${VINDREL_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(vindrel_cli11 INTERFACE)
target_include_directories(vindrel_cli11 SYSTEM INTERFACE ${VINDREL_HOST_HEADERS})
add_library(CLI11::CLI11 ALIAS vindrel_cli11)

add_library(vindrel_fmt INTERFACE)
target_include_directories(vindrel_fmt SYSTEM INTERFACE ${VINDREL_HOST_HEADERS})
target_compile_definitions(vindrel_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS vindrel_fmt)

if(VINDREL_BUILD_TESTS)
  set(VINDREL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${VINDREL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own build names its targets GTest::gtest and GTest::gtest_main as well.
endif()
