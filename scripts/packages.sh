# Sourced by the set-up scripts: ensure_packages NAME... installs the Debian packages that are
# missing (as root, with apt-get, without recommends); otherwise names them and stops. Where
# there is no dpkg it does nothing, and the build that follows says what it could not find.

# package_installed NAME: true when NAME is installed for this machine. A bare NAME means the
# machine's own architecture or an `all` package: with multiarch, dpkg-query also answers for
# NAME:arm64 and the like, which build nothing for this machine. NAME:ARCH asks for that
# architecture alone. Only "installed" counts: a package half-installed, unpacked, or removed
# with its configuration left is missing.
package_installed() {
  local name=${1%%:*} arch="" native
  native=$(dpkg --print-architecture)
  if [[ $1 == *:* ]]; then arch=${1#*:}; fi
  dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null |
    awk -v want="$arch" -v native="$native" '
      (want != "" ? $1 == want : $1 == native || $1 == "all") &&
        ($2 == "install" || $2 == "hold") && $3 == "ok" && $4 == "installed" { found = 1 }
      END { exit !found }'
}

ensure_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local missing=() p
  for p in "$@"; do
    package_installed "$p" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    # Set-up scripts may run side by side (the cross lanes, a second checkout): each waits for
    # the package manager's lock rather than failing on it.
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
