#!/usr/bin/env python3
"""Prints the file version of a Windows program from its version resource, as "a.b.c.d".

Reads the fixed part of the version record (VS_FIXEDFILEINFO, found by its signature) from the
resource section that the PE header names; ends with 1 when the file has none.
"""
import struct
import sys

SIGNATURE = 0xFEEF04BD


def resource_section(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    table = pe + 24 + optional_size
    for i in range(sections):
        name, _, _, raw_size, raw_offset = struct.unpack_from("<8sIIII", data, table + 40 * i)
        if name.rstrip(b"\0") == b".rsrc":
            return data[raw_offset:raw_offset + raw_size]
    raise ValueError("no resource section")


def file_version(path):
    with open(path, "rb") as f:
        data = f.read()
    rsrc = resource_section(data)
    at = rsrc.find(struct.pack("<I", SIGNATURE))
    if at < 0:
        raise ValueError("no version record")
    _, _, ms, ls = struct.unpack_from("<IIII", rsrc, at)
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


if __name__ == "__main__":
    try:
        print(file_version(sys.argv[1]))
    except (OSError, ValueError, struct.error, IndexError) as error:
        print("file_version: %s: %s" % (sys.argv[1] if len(sys.argv) > 1 else "?", error), file=sys.stderr)
        sys.exit(1)
