# The Windows layer of platform/ (the *_win.cpp files), built with mingw-w64 as Windows programs
# and run under Wine by the test windows.win32_layer. Also brings the resource helpers that the
# Windows build of both programs uses.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/windows/windows_resources.cmake)

if(NOT BUILD_TESTING)
  return()
endif()

# The Qt-side adapters over the Win32 layer only build on Windows; compiling them here as well keeps
# them in step with the declarations they implement.
file(GLOB tolvane_qt_win_adapters CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*_qt_win.cpp)
if(NOT WIN32 AND tolvane_qt_win_adapters)
  add_library(windows_adapters_compile OBJECT ${tolvane_qt_win_adapters})
  target_include_directories(windows_adapters_compile PRIVATE ${CMAKE_SOURCE_DIR}/platform)
  target_link_libraries(windows_adapters_compile PRIVATE Qt6::Core)
endif()

if(WIN32)
  return()
endif()

find_program(TOLVANE_MINGW_CXX x86_64-w64-mingw32-g++)
find_program(TOLVANE_MINGW_WINDRES x86_64-w64-mingw32-windres)
find_program(TOLVANE_WINE wine)
find_program(TOLVANE_WINESERVER wineserver)
find_program(TOLVANE_XVFB_RUN xvfb-run)

set(missing)
foreach(tool TOLVANE_MINGW_CXX TOLVANE_MINGW_WINDRES TOLVANE_WINE TOLVANE_WINESERVER TOLVANE_XVFB_RUN)
  if(NOT ${tool})
    list(APPEND missing ${tool})
  endif()
endforeach()
if(missing)
  string(REPLACE ";" ", " missing "${missing}")
  # Not skipped: a machine without the tools must not pass this test.
  message(WARNING "windows.win32_layer cannot run, missing: ${missing} "
                  "(Debian packages mingw-w64, wine, wine64, xvfb, xauth)")
  add_test(NAME windows.win32_layer
           COMMAND sh -c "echo 'missing tools: ${missing}; install mingw-w64 wine wine64 xvfb xauth' >&2; exit 1")
  return()
endif()

set(win_out ${CMAKE_BINARY_DIR}/windows)
set(win_src ${CMAKE_SOURCE_DIR})
file(GLOB win_layer CONFIGURE_DEPENDS ${win_src}/platform/*_win.cpp)
list(FILTER win_layer EXCLUDE REGEX "_qt_win\\.cpp$")
file(GLOB win_headers CONFIGURE_DEPENDS ${win_src}/platform/*_win.h ${win_src}/platform/os_version.h
                                        ${win_src}/platform/windows_version_rule.h
                                        ${win_src}/update/image_name_rule.h)
# Static, so that the programs need no runtime libraries inside the Wine prefix. UNICODE as in the
# Qt build, where the wide forms of the Win32 names are the default.
set(win_flags -std=c++20 -O1 -Wall -Wextra -Wpedantic -DUNICODE -DUNICODE -I${win_src}/platform -I${win_src}/update
              -static -static-libgcc -static-libstdc++)

foreach(program tolvane update)
  if(program STREQUAL "tolvane")
    tolvane_windows_resources(${win_out}/${program}.rc Tolvane.exe "Halo CE Tolvane" ${TOLVANE_VERSION})
  else()
    tolvane_windows_resources(${win_out}/${program}.rc update.exe "Tolvane Update" ${UPDATE_VERSION})
  endif()
  add_custom_command(OUTPUT ${win_out}/${program}.res
    COMMAND ${TOLVANE_MINGW_WINDRES} -O coff -i ${win_out}/${program}.rc -o ${win_out}/${program}.res
    DEPENDS ${win_out}/${program}.rc ${TOLVANE_WINDOWS_PACKAGING_DIR}/tolvane.ico
            ${TOLVANE_WINDOWS_PACKAGING_DIR}/app.manifest
    COMMENT "Windows resources of ${program}" VERBATIM)
endforeach()

set(probe_sources ${win_src}/tests/windows/probe.cpp ${win_src}/platform/os_version_win.cpp)
add_custom_command(OUTPUT ${win_out}/probe.exe
  COMMAND ${TOLVANE_MINGW_CXX} ${win_flags} ${probe_sources} -o ${win_out}/probe.exe
  DEPENDS ${probe_sources} ${win_headers} COMMENT "Windows probe (no manifest)" VERBATIM)
foreach(program tolvane update)
  add_custom_command(OUTPUT ${win_out}/probe_${program}.exe
    COMMAND ${TOLVANE_MINGW_CXX} ${win_flags} ${probe_sources} ${win_out}/${program}.res
            -o ${win_out}/probe_${program}.exe
    DEPENDS ${probe_sources} ${win_headers} ${win_out}/${program}.res
    COMMENT "Windows probe with the resources of ${program}" VERBATIM)
endforeach()
add_custom_command(OUTPUT ${win_out}/win32_layer.exe
  COMMAND ${TOLVANE_MINGW_CXX} ${win_flags} -DTOLVANE_VERSION_TEXT="${TOLVANE_VERSION}"
          -DUPDATE_VERSION_TEXT="${UPDATE_VERSION}" ${win_src}/tests/windows/win32_layer.cpp ${win_layer}
          -lversion -o ${win_out}/win32_layer.exe
  DEPENDS ${win_src}/tests/windows/win32_layer.cpp ${win_layer} ${win_headers}
  COMMENT "Windows layer test program" VERBATIM)

add_custom_target(windows_layer ALL DEPENDS ${win_out}/win32_layer.exe ${win_out}/probe.exe
                                            ${win_out}/probe_tolvane.exe ${win_out}/probe_update.exe)

add_test(NAME windows.win32_layer
         COMMAND sh ${win_src}/tests/windows/run_under_wine.sh ${win_out})
set_tests_properties(windows.win32_layer PROPERTIES
  ENVIRONMENT "TOLVANE_WINE=${TOLVANE_WINE};TOLVANE_WINESERVER=${TOLVANE_WINESERVER};TOLVANE_XVFB_RUN=${TOLVANE_XVFB_RUN}"
  TIMEOUT 240)
