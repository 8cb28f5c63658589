# Writes build_settings.h, the one header through which the settings of the build reach the code.

# The trusted key: the cache setting, or else the key line of the committed public key file.
set(update_public_key "${TOLVANE_UPDATE_PUBLIC_KEY}")
if(update_public_key STREQUAL "")
  set(key_file ${PROJECT_SOURCE_DIR}/update/release_key.pub)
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

# Texts go into C++ string literals: backslashes and quotes are escaped.
function(tolvane_c_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
tolvane_c_string(BUILD_MAKER_WEB_ADDRESS "${TOLVANE_MAKER_WEB_ADDRESS}")
tolvane_c_string(BUILD_SUPPORT_USER "${TOLVANE_SUPPORT_USER}")
set(BUILD_UPDATE_PUBLIC_KEY "${update_public_key}")

set(TOLVANE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${TOLVANE_GENERATED_DIR}/build_settings.h @ONLY)
