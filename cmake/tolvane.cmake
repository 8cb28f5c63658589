# Helpers shared by the folders' CMakeLists.

# Text is never converted between QString and 8-bit strings behind the code's back: the files are
# in the code page, the network speaks bytes, and each conversion says which it is.
function(tolvane_strict_text)
  foreach(target ${ARGN})
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
  endforeach()
endfunction()

# A library of a folder: NAME_rules from the files at the folder's root (QtCore and whatever it is
# given, never a widget), NAME_ui from the files in its ui/ subfolder. Sources are relative to the
# calling folder; *_win.cpp files are built on Windows only, *_unix.cpp files elsewhere.
#
# Each library gives its own headers and no others: they are linked into
# BUILD/include/<library>/<folder>/... and that folder is the library's include folder, so that a
# file reaches only the headers of the libraries it links (and "core/init_reader.h" reads the same
# everywhere). tools/check_layering.py checks what a link cannot: Qt's widget headers and the
# order of the folders.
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
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  tolvane_strict_text(${name})

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(sub "")
  if(name MATCHES "_ui$")
    set(sub "ui/")
  endif()
  set(stage ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${stage})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}*.h)
  foreach(header ${headers})
    get_filename_component(header_name ${header} NAME)
    file(MAKE_DIRECTORY ${stage}/${folder}/${sub})
    file(CREATE_LINK ${header} ${stage}/${folder}/${sub}${header_name} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${stage})
endfunction()

# The Windows resources of a program (icon, version record, manifest).
include(${PROJECT_SOURCE_DIR}/packaging/windows/windows_resources.cmake)

# Programs are built into the top of the build folder, where README, tools and tests find them.
function(tolvane_program_output)
  set_target_properties(${ARGN} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
