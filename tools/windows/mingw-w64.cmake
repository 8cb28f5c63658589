# CMake toolchain for 64-bit Windows programs built with Debian's mingw-w64 (the posix thread
# model, which C++ threads and Qt need). Used for the SDK's Qt and for Tolvane itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOLVANE_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TOLVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVANE_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${TOLVANE_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TOLVANE_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the mingw-w64 sysroot and the SDK (CMAKE_PREFIX_PATH), never
# from the host; host programs (moc, rcc, uic) come from QT_HOST_PATH.
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Windows SDK (tools/windows/sdk) is a root of its own, passed as TOLVANE_WINDOWS_SDK.
if(TOLVANE_WINDOWS_SDK)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TOLVANE_WINDOWS_SDK})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVANE_WINDOWS_SDK)
