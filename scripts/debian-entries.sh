# Sourced by the scripts that need this machine's own Debian archive entries: the Windows build
# (turned into deb-src entries, scripts/debian-sources.sh) and the clean root
# (scripts/clean-root.sh). Only Debian's own archive is taken (a URI whose path ends in /debian
# or /debian-security); other repositories a machine has are not Debian's and may have no
# sources at all. Nothing here names a host: the entries are the machine's.

# debian_stanzas [SKIP]: the deb822 stanzas (*.sources) of type deb for Debian's archive, each
# followed by an empty line; the file SKIP is left out.
debian_stanzas() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [ "$file" != "${1:-}" ] || continue
    awk -v RS= '
      $0 ~ /(^|\n)Types:([^\n]* )? *deb( |\n|$)/ && $0 ~ /(^|\n)URIs:[^\n]*\/debian(-security)?\/?( |\n|$)/ {
        print; print ""
      }' "$file"
  done
}

# debian_lines [SKIP]: the one-line entries (sources.list, *.list) of type deb for Debian's
# archive, without the word deb; the file SKIP is left out.
debian_lines() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && [ "$file" != "${1:-}" ] || continue
    sed -nE 's@^deb[ \t]+(.*/debian(-security)?/?[ \t].*)$@\1@p' "$file"
  done
}
