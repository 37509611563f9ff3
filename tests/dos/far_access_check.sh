#!/usr/bin/env bash
# The DOS program reaches the picture's block far, where DOSBox cannot tell: DOSBox does not
# hold real mode to its 64 KiB segment limit, so a near pointer with an offset past 64 KiB would
# play there and fault on a 386 (and under a memory manager). Checked in the linked code:
#   - the block's reader (PcxBufferAt over dos::FarAddress) loads through FS;
#   - every access through FS or GS has a 16-bit address, which cannot pass the segment's end;
#   - the program's code, data and zeroed data leave the stack 16 KiB of its segment.
#
#   tests/dos/far_access_check.sh build-dos/boh.elf
set -euo pipefail
elf=$1
code=$(i686-linux-gnu-objdump -d -Mi8086 "$elf")
failures=0

reader=$(awk '/^[0-9a-f]+ <.*>:$/ { fn = $2 } /%fs:/ { print fn }' <<<"$code" | grep -c 'PcxBufferAtIN3dos10FarAddress' || true)
if [ "$reader" -gt 0 ]; then
  echo "ok: the picture's block is read through FS"
else
  echo "FAILED: no read of the picture's block through FS"
  failures=$((failures + 1))
fi

wide=$(grep -E '%[fg]s:(0x[0-9a-f]+)?\(%e' <<<"$code" || true)
if [ -z "$wide" ]; then
  echo "ok: every far access has a 16-bit address"
else
  echo "FAILED: far accesses with 32-bit addresses:"
  echo "$wide"
  failures=$((failures + 1))
fi

end=$((16#$(i686-linux-gnu-nm "$elf" | awk '$3 == "__bss_end" { print $1 }')))
if [ "$end" -le $((0x10000 - 0x4000)) ]; then
  printf 'ok: the program ends at %04Xh of its segment\n' "$end"
else
  printf 'FAILED: the program ends at %04Xh, too near the stack at the top of its segment\n' "$end"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
