# SAVEVEC.COM: adds the interrupt vectors 1Bh, 23h and 24h (offset and segment each, 12 bytes)
# to the end of VECTORS.BIN: run before and after a program, the file's two halves tell
# whether it gave back every vector it took.
        .code16
        .globl  _start
_start:
        movw    $0x3D01, %ax            # open for writing
        movw    $name, %dx
        int     $0x21
        jnc     opened
        movb    $0x3C, %ah              # or create
        xorw    %cx, %cx
        int     $0x21
opened: movw    %ax, %bx
        movw    $0x4202, %ax            # to the end
        xorw    %cx, %cx
        xorw    %dx, %dx
        int     $0x21
        movw    $vectors, %di
        movb    $0x1B, %al
        call    vector
        movb    $0x23, %al
        call    vector
        movb    $0x24, %al
        call    vector
        movb    $0x40, %ah              # write the 12 bytes
        movw    $12, %cx
        movw    $vectors, %dx
        int     $0x21
        movb    $0x3E, %ah              # close
        int     $0x21
        ret

vector:                                 # AL's vector to DI, DI moved on by 4
        pushw   %bx
        pushw   %es
        movb    $0x35, %ah
        int     $0x21
        movw    %bx, (%di)
        movw    %es, 2(%di)
        addw    $4, %di
        popw    %es
        popw    %bx
        ret

name:   .asciz  "VECTORS.BIN"
vectors: .fill  12, 1, 0
