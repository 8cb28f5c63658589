# Helpers shared by the folders' CMakeLists.

# Text is never converted between QString and 8-bit strings behind the code's back: the files are
# in the code page, the network speaks bytes, and each conversion says which it is.
function(tolvane_strict_text)
  foreach(target ${ARGN})
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
  endforeach()
endfunction()

# A library of a folder: NAME_rules from the files outside its ui/ subfolder (QtCore and whatever it
# is given, never a widget), NAME_ui from the files in ui/. Sources are relative to the calling
# folder: SOURCES are built everywhere, WIN32_SOURCES on Windows only, UNIX_SOURCES elsewhere.
#
# Each library gives its own headers and no others: they are linked into
# BUILD/include/<library>/<folder>/... under their paths in the folder (subfolders included) and
# that folder is the library's include folder, so that a file reaches only the headers of the
# libraries it links (and "core/init_reader.h" or "platform/files/paths.h" read the same
# everywhere). tools/check_layering.py checks what a link cannot: Qt's widget headers and the
# order of the folders.
function(tolvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;WIN32_SOURCES;UNIX_SOURCES;LINKS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(WIN32)
    list(APPEND sources ${ARG_WIN32_SOURCES})
  else()
    list(APPEND sources ${ARG_UNIX_SOURCES})
  endif()
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  tolvane_strict_text(${name})

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(stage ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${stage})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header ${headers})
    if(name MATCHES "_ui$" AND NOT header MATCHES "^ui/")
      continue()
    endif()
    if(NOT name MATCHES "_ui$" AND header MATCHES "^ui/")
      continue()
    endif()
    get_filename_component(header_folder ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${stage}/${folder}/${header_folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${stage}/${folder}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${stage})
endfunction()

# The Windows resources of a program (icon, version record, manifest).
include(${PROJECT_SOURCE_DIR}/packaging/windows/windows_resources.cmake)

# Programs are built into the top of the build folder, where README, tools and tests find them.
function(tolvane_program_output)
  set_target_properties(${ARGN} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
