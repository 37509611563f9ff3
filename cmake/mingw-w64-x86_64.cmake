# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (scripts/build-windows.sh).
#
# The compilers of the posix thread model: std::thread and std::mutex need it, the win32 model
# has neither. Libraries and headers are looked for only in MinGW's own tree and in the folder
# the Windows libraries were built into (INTRO_WINDOWS_PREFIX, default build-windows/prefix),
# never in the build machine's /usr, whose glibc headers and ELF libraries would only mislead.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triplet x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT INTRO_WINDOWS_PREFIX)
  get_filename_component(INTRO_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build-windows/prefix" ABSOLUTE)
endif()
# Passed on to the compiler checks' own projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INTRO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} "${INTRO_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the Windows libraries' .pc files, and with --static their private
# libraries too (x264 and the Windows system libraries FFmpeg and SDL need), since everything
# is linked statically.
set(ENV{PKG_CONFIG_LIBDIR} "${INTRO_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${mingw_triplet}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# Static libraries only, wherever CMake looks for one (see the file).
set(CMAKE_USER_MAKE_RULES_OVERRIDE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-static-libraries.cmake")

# Static throughout, C and C++ run-time libraries and winpthreads included: the programs need
# only the DLLs every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs (and the build's own tools, such as the picture builder) run under Wine, in a
# Wine prefix of the build's own (build-windows/wine, made by scripts/build-windows.sh) so that
# the user's ~/.wine is never touched, and without Wine's debugging chatter on stderr, which the
# tests read.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(INTRO_WINE NAMES wine64 wine HINTS /usr/lib/wine)
  if(INTRO_WINE)
    get_filename_component(wine_prefix "${INTRO_WINDOWS_PREFIX}/../wine" ABSOLUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${wine_prefix}" WINEDEBUG=-all "${INTRO_WINE}")
  endif()
endif()
