# Cross-compiling for 64-bit Windows with Debian's mingw-w64, POSIX thread model (the
# one whose libstdc++ has std::thread and std::mutex). BRUMBIX_DEPS_PREFIX names the
# folder scripts/windows-deps built the static libraries into; find_package and
# find_library look there and in the mingw sysroot only, never in the host's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRUMBIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRUMBIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRUMBIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BRUMBIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRUMBIX_MINGW_TRIPLE})
if(BRUMBIX_DEPS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${BRUMBIX_DEPS_PREFIX})
  # The libraries' own pkg-config files, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} ${BRUMBIX_DEPS_PREFIX}/lib/pkgconfig)
endif()
# The checks CMake compiles on the way see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRUMBIX_DEPS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
