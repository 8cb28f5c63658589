# The snapshot command: renders every window to PNG files (see shell/snapshot/snapshot.cpp).
add_executable(snapshot shell/snapshot/snapshot.cpp shell/snapshot/snapshot_windows.cpp
                        shell/snapshot/snapshot.h)
target_link_libraries(snapshot PRIVATE shell Qt6::Test)
target_compile_definitions(snapshot PRIVATE TOLVANE_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")

# "cmake --build BUILD --target snapshots" renders them all into BUILD/snapshots.
add_custom_target(snapshots
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:snapshot> ${CMAKE_BINARY_DIR}/snapshots
  DEPENDS snapshot
  COMMENT "Rendering every window into ${CMAKE_BINARY_DIR}/snapshots"
  VERBATIM)

# Targets defined later in the build: the updater's windows for the snapshot, and the program
# that the whole-program suite starts.
function(shell_late_links)
  if(TARGET update_logic)
    target_link_libraries(snapshot PRIVATE update_logic)
    target_compile_definitions(snapshot PRIVATE TOLVANE_SNAPSHOT_UPDATE=1)
  endif()
  if(TARGET shell_test_program)
    add_dependencies(shell_test_program Tolvane)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL shell_late_links)
