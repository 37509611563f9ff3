# Cross-compiling for 64-bit ARM (Debian arm64: Raspberry Pi 3 to 5 on a 64-bit system, most
# handhelds), with scripts/build-cross.sh arm64.
set(cross_triplet aarch64-linux-gnu)
set(cross_processor aarch64)
set(cross_qemu qemu-aarch64)
set(cross_debian_architecture arm64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-multiarch-cross.cmake")
