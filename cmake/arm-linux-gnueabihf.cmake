# Cross-compiling for 32-bit ARM with hardware floating point (Debian armhf, ARMv7: older
# Raspberry Pis and boards, 32-bit systems), with scripts/build-cross.sh armhf.
set(cross_triplet arm-linux-gnueabihf)
set(cross_processor arm)
set(cross_qemu qemu-arm)
set(cross_debian_architecture armhf)
include("${CMAKE_CURRENT_LIST_DIR}/debian-multiarch-cross.cmake")
# GCC 12 warns, on 32-bit targets alone, that std::string's own insert (inlined from its header)
# might copy 2 GiB over itself: a known false report of the compiler's (GCC bug 105651), which
# -Werror would turn into a failed build.
set(CMAKE_CXX_FLAGS_INIT -Wno-restrict)
