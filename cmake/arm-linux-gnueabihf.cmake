# Cross-compiling for 32-bit ARM with hardware floating point (Debian armhf, ARMv7: older
# Raspberry Pis and boards, 32-bit systems), with scripts/build-cross.sh armhf.
set(cross_triplet arm-linux-gnueabihf)
set(cross_processor arm)
set(cross_qemu qemu-arm)
set(cross_debian_architecture armhf)
include("${CMAKE_CURRENT_LIST_DIR}/debian-multiarch-cross.cmake")
