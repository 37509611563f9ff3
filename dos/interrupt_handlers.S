# The handlers behind the vectors the program takes (dos/interrupt_vectors.h). A .COM program's
# code and data share one segment, so CS reaches the flags the C++ side reads through DS.
        .code16
        .section .text.dos_handlers, "ax"

        .globl  dos_break_handler
dos_break_handler:                      # interrupt 1Bh and 23h: note the break, carry on
        movb    $1, %cs:dos_break_flag
        iret

        .globl  dos_critical_error_handler
dos_critical_error_handler:             # interrupt 24h: DI's low byte is the trouble, 0-12
        pushw   %ax
        movw    %di, %ax
        xorb    %ah, %ah
        addw    $19, %ax                # as the DOS error it stands for
        movw    %ax, %cs:dos_critical_error
        popw    %ax
        movb    $3, %al                 # fail the call
        iret

        .section .bss.dos_handlers, "aw", @nobits
        .globl  dos_break_flag, dos_critical_error
dos_break_flag:
        .byte   0
        .balign 2
dos_critical_error:
        .word   0

        .section .note.GNU-stack, "", @progbits
