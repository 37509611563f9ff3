# Sourced by the scripts that build from Debian's source packages (the Windows build's libraries):
# ensure_source_entries makes sure apt can fetch source packages, and
# fetch_source PACKAGE unpacks one. The caller sets $sources (where packages are unpacked) and
# $logs (where the fetch logs go), and both folders exist.

# True when apt knows where to fetch source packages from.
have_source_entries() {
  apt-cache showsrc dpkg 2>/dev/null | grep -q '^Package:'
}

# The machine's own Debian entries with their type turned into deb-src: the same mirror and
# suites the binary packages come from.
source "$(dirname "${BASH_SOURCE[0]}")/debian-entries.sh"
debian_source_stanzas() {
  debian_stanzas "$source_entry_file" | sed -E 's/^Types:.*/Types: deb-src/'
}
debian_source_lines() {
  debian_lines "$source_list_file" | sed 's/^/deb-src /'
}
source_entry_file=/etc/apt/sources.list.d/boh-intro-deb-src.sources
source_list_file=/etc/apt/sources.list.d/boh-intro-deb-src.list

ensure_source_entries() {
  have_source_entries && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt has no deb-src entry, which apt-get source needs. As root, add one that mirrors" >&2
    echo "your Debian entry (Types: deb-src) under /etc/apt/sources.list.d/ and run apt-get update." >&2
    exit 1
  fi
  local stanzas lines
  stanzas=$(debian_source_stanzas)
  lines=$(debian_source_lines)
  if [ -z "$stanzas$lines" ]; then
    echo "No Debian entry found in /etc/apt/sources.list{,.d/} to derive a deb-src entry from." >&2
    exit 1
  fi
  echo "Adding deb-src entries for Debian's source packages"
  [ -z "$stanzas" ] || printf '%s\n' "$stanzas" >"$source_entry_file"
  [ -z "$lines" ] || printf '%s\n' "$lines" >"$source_list_file"
  apt-get update -qq
  have_source_entries || { echo "apt still finds no source packages after adding them" >&2; exit 1; }
}

# The versions of a source package apt knows, newest first.
source_versions() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -u | sort_debian_versions
}
sort_debian_versions() {
  local sorted=() v i inserted
  while read -r v; do
    inserted=0
    for i in "${!sorted[@]}"; do
      if dpkg --compare-versions "$v" gt "${sorted[$i]}"; then
        sorted=("${sorted[@]:0:$i}" "$v" "${sorted[@]:$i}"); inserted=1; break
      fi
    done
    ((inserted)) || sorted+=("$v")
  done
  ((${#sorted[@]} == 0)) || printf '%s\n' "${sorted[@]}"
}

# fetch_source PACKAGE: unpacks Debian's source package (patches applied) into src/PACKAGE and
# writes its version to src/PACKAGE.version. It takes the newest version that apt-get source can
# actually fetch: an index may list a version whose files are not (or not yet) in the archive.
# So it was for libpng1.6: the security suite listed 1.6.39-2+deb12u6 while its files were not
# there, and 1.6.39-2+deb12u5 from the main suite is what this build gets.
fetch_source() {
  local package=$1 version download
  [ -f "$sources/$package.version" ] && return 0
  download=$sources/$package.download
  for version in $(source_versions "$package"); do
    rm -rf "$download" "$sources/$package"
    mkdir -p "$download"
    if (cd "$download" && apt-get source --download-only "$package=$version") >>"$logs/fetch-$package.log" 2>&1; then
      dpkg-source --no-check -x "$download"/*.dsc "$sources/$package" >>"$logs/fetch-$package.log" 2>&1
      printf '%s\n' "$version" >"$sources/$package.version"
      rm -rf "$download"
      echo "  $package $version"
      return 0
    fi
    echo "  $package $version: listed, but apt-get source cannot fetch it; trying an older one"
  done
  echo "apt-get source could fetch no version of $package (see $logs/fetch-$package.log)" >&2
  exit 1
}

