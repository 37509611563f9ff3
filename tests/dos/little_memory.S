# LITTLEME.COM: runs BOH.COM with only about 100 KiB of DOS's memory left free, enough for the
# program's own 64 KiB and not for the picture's block as well, and ends with its exit code
# (DOSBox's LOADFIX would take the memory too, but keeps no exit code).
        .code16
        .globl  _start
_start:
        movw    $stack_top, %sp
        movw    $0x4A00, %ax            # keep 4 KiB of this program's block (ES is its PSP)
        movw    $0x100, %bx
        int     $0x21
        movw    $0x4800, %ax            # the largest free block: asking for 1 MiB fails with it
        movw    $0xFFFF, %bx
        int     $0x21
        subw    $0x1900, %bx            # all of it but 100 KiB
        movw    $0x4800, %ax
        int     $0x21
        movw    %cs, %ax                # the parameter block's segments
        movw    %ax, tail_segment
        movw    %ax, fcb1_segment
        movw    %ax, fcb2_segment
        movw    %sp, saved_sp
        movw    $0x4B00, %ax            # load and run
        movw    $program, %dx
        movw    $parameters, %bx
        int     $0x21
        movw    %cs, %ax                # DOS keeps no register across the run but CS:IP
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss
        movw    saved_sp, %sp
        movw    $0x4D00, %ax            # its exit code, in AL
        int     $0x21
        movb    $0x4C, %ah
        int     $0x21

program:        .asciz  "BOH.COM"
tail:           .byte   0, 0x0D
fcb:            .fill   16, 1, 0
        .balign 2
parameters:     .word   0               # the environment: this program's
                .word   tail
tail_segment:   .word   0
                .word   fcb
fcb1_segment:   .word   0
                .word   fcb
fcb2_segment:   .word   0
saved_sp:       .word   0
                .fill   512, 1, 0
stack_top:
