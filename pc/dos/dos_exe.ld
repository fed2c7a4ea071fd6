/* The layout of a DOS program of ours: a 32-byte MZ header, then the load image (code, read-only
   data, data) linked at offset 0 of the program's one segment, then the BSS and the stack, which
   are not in the file. The header says how much memory that is; see startup.S for the model.

   __stack_size comes from the build (--defsym). */

OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  /* A program's resident part, if it has one (TALVBOOT's), first: it keeps the lowest
     paragraphs when it gives back the rest. */
  .resident 0 : AT(32) { KEEP(*(.resident)) }
  .resident_data : AT(ADDR(.resident_data) + 32) { KEEP(*(.resident_data)) }
  __resident_end = .;
  /* Every byte of the image is in the file 32 bytes after its address. */
  .text : AT(ADDR(.text) + 32)
  {
    KEEP(*(.startup))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data :
  {
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    /* Always there, so the padding to the paragraph is part of the file. */
    KEEP(*(.data.pc_dos_startup))
    *(.data .data.*)
    . = ALIGN(16);
  }
  __image_end = .;
  __file_size = __image_end + 32;

  /* May start past __image_end when an object asks for a wider alignment. */
  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }
  .stack (NOLOAD) :
  {
    . = . + __stack_size;
    . = ALIGN(16);
    __stack_top = .;
  }

  __extra_paragraphs = (__stack_top - __image_end) / 16;
  /* From the PSP to the top of the stack; and to the end of the resident part. */
  __memory_paragraphs = 16 + __stack_top / 16;
  __resident_paragraphs = 16 + (__resident_end + 15) / 16;

  /* At the front of the file, not loaded: its address only keeps it out of the image's way. */
  .mz_header : AT(0)
  {
    SHORT(0x5A4D)                        /* "MZ" */
    SHORT(__file_size % 512)             /* bytes in the last page, 0 for a full one */
    SHORT((__file_size + 511) / 512)     /* 512-byte pages in the file */
    SHORT(0)                             /* relocations: none, segments come from CS */
    SHORT(2)                             /* header size in paragraphs */
    SHORT(__extra_paragraphs)            /* minimum allocation: BSS and stack */
    SHORT(0xFFFF)                        /* maximum allocation; startup gives back the rest */
    SHORT(0)                             /* SS, relative to the load segment */
    SHORT(__stack_top)                   /* SP */
    SHORT(0)                             /* checksum, unused by DOS */
    SHORT(DEFINED(pc_dos_entry) ? pc_dos_entry : _start)  /* IP: a resident part's entry */
    SHORT(0)                             /* CS, relative to the load segment */
    SHORT(0x1C)                          /* offset of the (empty) relocation table */
    SHORT(0)                             /* overlay number */
    LONG(0)                              /* pads the header to two paragraphs */
  }

  ASSERT(__stack_top <= 0xFFF0, "code, data, BSS and stack must fit one 64 KB segment")
  ASSERT(__image_end <= __bss_start, "the BSS must start after the load image")

  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*) }
}
