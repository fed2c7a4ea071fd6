#!/usr/bin/env python3
"""Writes the program file target's seeds into the directory given: small MZ, COM and ELF
images of this machine's kind (x86-64), each whole, cut short or claiming too much."""
import struct
import sys
from pathlib import Path


def mz(last_page, pages, header_paragraphs, min_alloc, size, mark=b"MZ"):
    header = mark + struct.pack("<13H", last_page, pages, 0, header_paragraphs, min_alloc,
                                0xFFFF, 0, 0x100, 0, 0, 0, 0x1C, 0)
    return (header + bytes(size))[:size] if size >= len(header) else header[:size]


def elf(machine=62, phnum=1, load_offset=0, load_size=120):
    ident = b"\x7fELF" + bytes([2, 1, 1, 0]) + bytes(8)
    header = ident + struct.pack("<HHIQQQIHHHHHH", 3, machine, 1, 0x1000, 64, 0, 0, 64, 56,
                                 phnum, 64, 0, 0)
    segment = struct.pack("<IIQQQQQQ", 1, 5, load_offset, 0, 0, load_size, load_size, 0x1000)
    return header + segment * phnum


seeds = {
    "mz-small": mz(64, 1, 2, 0x10, 64),
    "zm-small": mz(64, 1, 2, 0, 64, b"ZM"),
    "mz-cut": mz(64, 1, 2, 0, 10),
    "mz-past-end": mz(64, 3, 2, 0, 64),
    "mz-too-big": mz(0, 2, 2, 0xFFFF, 1024),
    "com-small": b"\xb8\x00\x4c\xcd\x21",
    "elf-small": elf(),
    "elf-cut": elf(load_size=4096),
    "elf-other-machine": elf(machine=3),
    "elf-no-segments": elf(phnum=0),
}
directory = Path(sys.argv[1])
directory.mkdir(parents=True, exist_ok=True)
for name, content in seeds.items():
    (directory / name).write_bytes(content)
