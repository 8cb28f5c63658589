# The updater: its logic as a library (so that tests link it) and the program from main.cpp.
file(GLOB update_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(FILTER update_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(update_logic STATIC ${update_sources})
target_include_directories(update_logic PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(update_logic PUBLIC platform Qt6::Network Qt6::Widgets PkgConfig::SODIUM)

# The trusted key: the cache setting, or else the key line of the committed public key file.
set(update_public_key "${TOLVANE_UPDATE_PUBLIC_KEY}")
if(update_public_key STREQUAL "")
  set(key_file ${CMAKE_CURRENT_LIST_DIR}/release_key.pub)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${key_file})
  file(STRINGS ${key_file} key_lines)
  list(FILTER key_lines EXCLUDE REGEX "^untrusted comment:")
  list(GET key_lines 0 update_public_key)
endif()
string(STRIP "${update_public_key}" update_public_key)
# "Ed", an 8-byte key id and a 32-byte key: 56 base64 characters.
if(NOT update_public_key MATCHES "^RW[A-Za-z0-9+/]+$")
  message(FATAL_ERROR "The updater's public key is not a minisign public key: ${update_public_key}")
endif()
string(LENGTH "${update_public_key}" key_length)
if(NOT key_length EQUAL 56)
  message(FATAL_ERROR "The updater's public key has ${key_length} characters, not 56")
endif()
target_compile_definitions(update_logic PRIVATE
  UPDATE_PUBLIC_KEY="${update_public_key}"
  UPDATE_VERSION_TEXT="${UPDATE_VERSION}")

qt_add_executable(update WIN32 ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(update PRIVATE update_logic)

# The same program with start-up overrides read from the environment (manifest address, public
# key, main program name, time-out, pressing "Check Now"), so that a test can run it whole
# against a local server with a key of its own. Never shipped: the shipped program has none.
qt_add_executable(update_for_tests ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(update_for_tests PRIVATE update_logic)
target_compile_definitions(update_for_tests PRIVATE UPDATE_TEST_OVERRIDES=1)

# The whole-program suite runs both binaries; build them before it.
function(update_whole_program_test_dependencies)
  if(TARGET update_test_whole_program)
    add_dependencies(update_test_whole_program update update_for_tests)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL update_whole_program_test_dependencies)
