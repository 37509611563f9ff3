# SAVESCR.COM: writes the text screen's 4000 bytes (B800:0000, 80x25 cells of character and
# attribute) to SCREEN.BIN, as the program left it.
        .code16
        .globl  _start
_start:
        movb    $0x3C, %ah              # create
        xorw    %cx, %cx
        movw    $name, %dx
        int     $0x21
        movw    %ax, %bx
        pushw   %ds
        movw    $0xB800, %ax
        movw    %ax, %ds
        movb    $0x40, %ah              # write
        movw    $4000, %cx
        xorw    %dx, %dx
        int     $0x21
        popw    %ds
        movb    $0x3E, %ah              # close
        int     $0x21
        ret
name:   .asciz  "SCREEN.BIN"
