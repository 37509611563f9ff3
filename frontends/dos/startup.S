# The start-up of the .COM program. DOS loads it at offset 100h of one segment, which CS, DS,
# ES and SS all hold, with SP at the segment's top. The compiled code addresses through the
# 32-bit registers (operand and address size prefixes), so the stack pointer's upper half is
# cleared first; then the zeroed data is cleared, and the entry runs with the direction flag
# clear, as the compiler expects.
        .code16
        .section .text.startup, "ax"
        .globl  _start
_start:
        cli
        movzwl  %sp, %esp
        sti
        cld
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        calll   DosMain
        movw    $0x4C00, %ax            # not reached: DosMain never returns
        int     $0x21

        .section .note.GNU-stack, "", @progbits
