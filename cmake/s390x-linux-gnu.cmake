# Cross-compiling for IBM Z (Debian s390x), 64-bit and big-endian: the big-endian processor of
# Debian's release, with scripts/build-cross.sh s390x.
set(cross_triplet s390x-linux-gnu)
set(cross_processor s390x)
set(cross_qemu qemu-s390x)
set(cross_debian_architecture s390x)
# The programs run on the cross compiler's C and C++ run time, in /usr/s390x-linux-gnu: no s390x
# libc6 of Debian's multiarch packages (scripts/cross-packages.sh).
set(cross_qemu_arguments -L /usr/s390x-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-multiarch-cross.cmake")
