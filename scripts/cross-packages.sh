# Sourced by scripts/build-cross.sh: the Debian packages a cross build for ARCH needs, and the
# names that go with ARCH. cross_architecture ARCH sets:
#   CROSS_TRIPLET     the GNU triplet (Debian's multiarch folder name) of ARCH
#   CROSS_QEMU        the qemu-user program that runs ARCH's programs on this machine (and
#                     the name of its binfmt_misc entry)
#   CROSS_QEMU_ARGS   what qemu needs besides (as the toolchain file cmake/<triplet>.cmake)
#   CROSS_FULL        1 when ARCH gets every program (window, capture tool, core), 0 for the
#                     machine, the show, the core and their tests alone
#   CROSS_PACKAGES    this machine's own packages: the cross compiler, qemu, the build's tools
#   CROSS_FOREIGN     ARCH's own libraries, as NAME:ARCH (Debian's multiarch packages)
cross_architecture() {
  CROSS_QEMU_ARGS=()
  case "$1" in
    arm64) CROSS_TRIPLET=aarch64-linux-gnu CROSS_QEMU=qemu-aarch64 CROSS_FULL=1 ;;
    armhf) CROSS_TRIPLET=arm-linux-gnueabihf CROSS_QEMU=qemu-arm CROSS_FULL=1 ;;
    # Big-endian: Debian's one big-endian release architecture.
    s390x) CROSS_TRIPLET=s390x-linux-gnu CROSS_QEMU=qemu-s390x CROSS_FULL=0
           CROSS_QEMU_ARGS=(-L /usr/s390x-linux-gnu) ;;
    *) echo "unknown architecture $1 (arm64, armhf or s390x)" >&2; return 2 ;;
  esac
  CROSS_PACKAGES=(crossbuild-essential-"$1" qemu-user qemu-user-binfmt binfmt-support cmake ninja-build pkg-config dpkg-dev
                  libcli11-dev nlohmann-json3-dev console-data xz-utils zip retroarch-dev)
  local libraries=(libgtest-dev libgmock-dev)
  if ((CROSS_FULL)); then
    # The programs' libraries, with the C and C++ run-time libraries qemu-user's programs load
    # from where multiarch puts them.
    libraries+=(libc6 libstdc++6 libgcc-s1 libsdl2-dev libx11-dev libpng-dev
                libavformat-dev libavcodec-dev libswscale-dev libavutil-dev)
  fi
  # s390x's programs need no library of Debian's s390x packages but the test framework (static,
  # with no dependency): they run on the cross compiler's own C and C++ run time
  # (/usr/s390x-linux-gnu, cmake/s390x-linux-gnu.cmake), since a multiarch libc6 must have the
  # very version of this machine's, which s390x's security updates can lag behind.
  CROSS_FOREIGN=("${libraries[@]/%/:$1}")
}

# ensure_architecture ARCH: dpkg takes ARCH's packages beside this machine's (multiarch).
ensure_architecture() {
  command -v dpkg >/dev/null 2>&1 || return 0
  [ "$1" = "$(dpkg --print-architecture)" ] && return 0
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "dpkg does not take $1 packages yet: sudo dpkg --add-architecture $1 && sudo apt-get update" >&2
    exit 1
  fi
  dpkg --add-architecture "$1"
  # ensure_packages runs apt-get update before it installs, which now lists ARCH's packages too.
}

# ensure_binfmt: this machine's kernel runs ARCH's programs through qemu-user by itself
# (binfmt_misc, with qemu-user-binfmt's entries), as the tests need when a test program under
# qemu starts the capture tool. True when it does; as root it mounts binfmt_misc and enables the
# entry where they are not yet, otherwise (or where the kernel has no binfmt_misc) it says so.
ensure_binfmt() {
  local entry=/proc/sys/fs/binfmt_misc/$CROSS_QEMU
  grep -qx enabled "$entry" 2>/dev/null && return 0
  if [ "$(id -u)" -eq 0 ]; then
    [ -e /proc/sys/fs/binfmt_misc/register ] ||
      mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || true
    [ -e /proc/sys/fs/binfmt_misc/register ] && update-binfmts --enable "$CROSS_QEMU" >/dev/null 2>&1 || true
    grep -qx enabled "$entry" 2>/dev/null && return 0
  fi
  echo "The kernel does not run $CROSS_QEMU's programs by itself (binfmt_misc): as root," \
    "mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc && update-binfmts --enable $CROSS_QEMU" >&2
  return 1
}
