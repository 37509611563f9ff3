# SETCLOCK.COM: sets the BIOS's tick count (interrupt 1Ah, AH=01h), which DOS's time of day
# counts from, to TICKS (given when assembled): DOSBox has no TIME command of its own.
        .code16
        .globl  _start
_start:
        movb    $0x01, %ah
        movw    $(TICKS >> 16), %cx
        movw    $(TICKS & 0xFFFF), %dx
        int     $0x1A
        ret
