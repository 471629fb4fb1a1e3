# The Win32 window's shell actions: the result list's popup menu, Copy Path, drag out, Open,
# Open File Location, Browse, Export Results and the message boxes.
add_library(vindrel_win32shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DragOut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportCsv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellMessages.cpp
)
target_include_directories(vindrel_win32shell PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(vindrel_win32shell PUBLIC UNICODE _UNICODE NOMINMAX)
target_link_libraries(vindrel_win32shell PUBLIC vindrel_platform comctl32 ole32 shell32 uuid user32)
