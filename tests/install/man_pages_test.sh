# The manual pages as installed: well-formed for groff, and the capture tool's page documents
# every option of its reference's table (docs/capture.md) and its exit statuses.
#   man_pages_test.sh REFERENCE CAPTURE_PAGE WINDOW_PAGE
set -euo pipefail
reference=$1
capture_page=$2
window_page=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for page in "$capture_page" "$window_page"; do
  warnings=$(groff -ww -man -z "$page" 2>&1)
  [[ -z $warnings ]] || fail "$page: $warnings"
  grep -q '@[A-Z_]*@' "$page" && fail "$page: a placeholder was not filled in"
done

# The reference's table of options: its first column lists them.
options=$(grep -o '^| `--[a-z-]*' "$reference" | sed 's/^| `--//')
[[ $(wc -w <<<"$options") -ge 7 ]] || fail "the option table of $reference was not found"
for option in $options help version; do
  grep -qF -- "\\-\\-${option//-/\\-}" "$capture_page" || fail "the capture page lacks --$option"
done
exits=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$capture_page")
for status in 0 1 2 74 124 255; do
  grep -qx "\.B $status" <<<"$exits" || fail "the capture page lacks exit status $status"
done
# The window's keys, each in its page.
for key in Esc Alt+Enter Ctrl+Pause/Break Ctrl+F5; do
  grep -qx "\.B $key" "$window_page" || fail "the window page lacks the key $key"
done
echo "ok"
