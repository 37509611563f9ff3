# Cross-compiling for another Linux processor with Debian's cross compilers and Debian's
# multiarch packages of that processor's libraries (scripts/build-cross.sh installs both).
# Included by the toolchain file of each processor, which sets cross_triplet (the GNU triplet,
# also Debian's multiarch folder name), cross_processor, cross_debian_architecture, cross_qemu
# and, where qemu needs them, cross_qemu_arguments.
#
# Multiarch puts the foreign libraries in /usr/lib/<triplet> and their headers in /usr/include
# (or /usr/include/<triplet>), which Debian's cross compilers search by themselves. CMake looks
# for libraries and packages in the same folders once it knows the triplet; pkg-config reads
# that processor's .pc files alone.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})
set(CMAKE_LIBRARY_ARCHITECTURE ${cross_triplet})

set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)
set(CMAKE_AR ${cross_triplet}-gcc-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${cross_triplet}-gcc-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${cross_triplet}-strip CACHE FILEPATH "")

# Programs are the build machine's (gzip, ffmpeg, bash). Libraries, headers and CMake packages
# are looked for in the cross compiler's own /usr/<triplet> and in /usr, where
# CMAKE_LIBRARY_ARCHITECTURE leads CMake into /usr/lib/<triplet> and never into the build
# machine's own library folder; the header-only packages (CLI11, JSON) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${cross_triplet}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The build's own tools (the picture builder, the font converter) and the tests run under
# qemu-user, which finds the target's dynamic loader and libraries where multiarch put them.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(INTRO_QEMU ${cross_qemu})
  if(INTRO_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${INTRO_QEMU}" ${cross_qemu_arguments})
  endif()
endif()

# Where the packages go: Debian's name for the processor, for CPack's file name and
# dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${cross_debian_architecture})
