# Read after CMake's Windows platform settings (CMAKE_USER_MAKE_RULES_OVERRIDE, set by
# mingw-w64-x86_64.cmake), which list the DLLs' import libraries (.dll.a) first: every library a
# find_library or pkg-config look-up finds is the static one, so no library is taken from a DLL.
# MinGW ships zlib both ways, and pkg-config's -lz for FFmpeg would otherwise find zlib1.dll's.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
