# Helpers shared by the folders' CMakeLists.

# A rules library: QtCore and whatever it is given, never a widget. Sources are relative to the
# calling folder; *_win.cpp files are built on Windows only, *_unix.cpp files elsewhere.
function(tolvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(sources)
  foreach(source ${ARG_SOURCES})
    if(WIN32 AND source MATCHES "_unix\\.cpp$")
      continue()
    endif()
    if(NOT WIN32 AND source MATCHES "_win\\.cpp$")
      continue()
    endif()
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# The Windows resources of a program (icon, version record, manifest).
include(${PROJECT_SOURCE_DIR}/packaging/windows/windows_resources.cmake)

# Programs are built into the top of the build folder, where README, tools and tests find them.
function(tolvane_program_output)
  set_target_properties(${ARGN} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
