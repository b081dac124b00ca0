#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpus of the operation-stream target (corpus/operation_stream)
in the byte format that operation_stream_target.cpp and fuzz_input.h decode:
the worked drawings of the unit (the tester's line, arrow heads, the notched
square, polygons that fall back to outlines) and the extremes of its argument
ranges. Run it again after changing the format."""
import os
import struct

OPS = ["Width", "Height", "PenColor", "ColorTag", "FillColor", "FillPolygons", "PenWidth",
       "Pattern", "LineEnds", "Hatch", "Dot", "PlainLine", "Line", "ArrowLine", "Span",
       "Polygon", "CanvasFill", "CanvasLine"]
OP = {name: i for i, name in enumerate(OPS)}
OP.update(FillHatch=252, Text=253, HatchBackground=254)  # selectors above the remainder range


def coord(v):
    if -32 <= v <= 31:
        return bytes([v + 0x20])
    if -32768 <= v <= 32767:
        return bytes([0xC0]) + struct.pack("<h", v)
    return bytes([0xE0]) + struct.pack("<i", v)


def u16(v):
    return struct.pack("<H", v)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


class Stream:
    def __init__(self, top_down=False, buffer=None, copies=False):
        """buffer=(width, height, padding): the surface draws into a caller's
        buffer of that size, width and height 1 to 64, padding 0 to 7 words.
        copies: the surface is replaced by a copy of itself after every call."""
        self.b = bytearray([(1 if top_down else 0) | (2 if buffer else 0) | (4 if copies else 0)])
        if buffer:
            width, height, padding = buffer
            self.b += bytes([width - 1, height - 1, padding])

    def op(self, name, *parts):
        self.b.append(OP[name])
        for p in parts:
            self.b += p
        return self

    def size(self, w, h):
        return self.op("Width", u16(w)).op("Height", u16(h))

    def line(self, x1, y1, x2, y2, name="Line"):
        return self.op(name, coord(x1), coord(y1), coord(x2), coord(y2))

    def text(self, x, y, string, font=0, size=12, anchor=0, letter=0, line=0, quarter=0, vector=None):
        """anchor: horizontal + 3 * vertical; vector (dx, dy) instead of a quarter turn."""
        data = string.encode("utf-8") if isinstance(string, str) else string
        direction = bytes([0xC0]) + u32(vector[0]) + u32(vector[1]) if vector else bytes([quarter])
        return self.op("Text", bytes([font]), struct.pack("<h", size), bytes([anchor]), struct.pack("<h", letter),
                       struct.pack("<h", line), direction, bytes([len(data)]), data, coord(x), coord(y))

    def polygon(self, points):
        parts = [bytes([len(points)])]
        for x, y in points:
            parts += [coord(x), coord(y)]
        parts.append(b"\x00")  # last index is the point count minus one
        return self.op("Polygon", *parts)


def seeds():
    s = {}
    t = Stream().size(300, 61).op("CanvasFill", u32(0xFFFFFF), b"\x00", coord(0), coord(0),
                                  bytes([0xC0]) + struct.pack("<h", 300), coord(61))
    for x in range(0, 300, 20):
        t.op("CanvasLine", u32(0xFFF0F0), coord(x), coord(0), coord(x), coord(61))
    t.op("PenColor", u32(0)).op("PenWidth", b"\x03").op("Pattern", b"\x01").line(15, 30, 285, 30)
    s["tester-line"] = t
    s["arrow-both-heads"] = (Stream().size(80, 50).op("PenWidth", b"\x03").op("LineEnds", b"\xC5")
                             .line(10, 10, 60, 30).line(60, 30, 10, 10).line(10, 10, 25, 10)
                             .line(7, 7, 7, 7))
    s["arrow-fit-limits"] = (Stream(top_down=True).size(40, 20).op("PenWidth", b"\x03")
                             .op("LineEnds", b"\x84").line(0, 10, 6, 10).line(0, 10, 7, 10)
                             .op("LineEnds", b"\x44").line(0, 10, 11, 10).line(0, 10, 12, 10)
                             .op("PenWidth", b"\x01").op("LineEnds", b"\xC0").line(0, 0, 4, 0))
    s["notched-square"] = (Stream().size(30, 30).op("PenColor", u32(0x0000FF))
                           .polygon([(0, 0), (20, 0), (20, 20), (10, 8), (0, 20)])
                           .polygon([(0, 20), (10, 8), (20, 20), (20, 0), (0, 0)]))
    s["outline-only-polygons"] = (Stream().size(30, 30)
                                  .polygon([(0, 0), (10, 10), (10, 0), (0, 10)])
                                  .polygon([(0, 0), (20, 0), (20, 20), (10, 0), (0, 20)])
                                  .polygon([(22, 16), (17, 9), (22, 24), (3, 5), (8, 7), (7, 7), (23, 9)])
                                  .polygon([(5, 4), (2, 6), (3, 0), (7, 3), (10, 9), (8, 8), (6, 4), (3, 3)])
                                  .polygon([(0, 5), (4, 5), (9, 5)])
                                  .op("FillPolygons", b"\x00").polygon([(1, 1), (20, 3), (9, 25)]))
    s["plain-lines"] = (Stream().size(20, 20).line(0, 0, 5, 2, "PlainLine").line(10, 10, 3, 13, "PlainLine")
                        .line(0, 0, -4, -2, "PlainLine").line(0, 0, 3, -10).line(-5, 0, 5, 0)
                        .op("Pattern", b"\x01").line(0, 0, 9, 0).line(9, 0, 18, 0))
    s["wide-pens-and-patterns"] = Stream().size(64, 64)
    for w in (0, 2, 4, 15, 16, 255):
        s["wide-pens-and-patterns"].op("PenWidth", bytes([w])).op("Pattern", bytes([w % 17]))\
            .op("Dot", coord(0), coord(63)).line(-3, 5, 66, 60)
    s["spans-and-edges"] = (Stream(top_down=True).size(10, 10)
                            .op("Span", coord(7), coord(3), coord(2), u32(0xFF00))
                            .op("Span", coord(-5), coord(3), coord(4), u32(0xFF))
                            .op("Span", coord(0), coord(10), coord(9), u32(1))
                            .op("Span", coord(-2147483648), coord(9), coord(2147483647), u32(7)))
    s["far-coordinates"] = (Stream().size(100, 100).op("PenWidth", b"\x07")
                            .line(-2147483648, -2147483648, 2147483647, 2147483647)
                            .line(-65536, 50, 65536, 50).line(50, -16777216, 51, 16777216)
                            .line(-32767, 0, 32767, 99, "PlainLine")
                            .op("LineEnds", b"\xFF").line(-100000, 20, 100000, 80)
                            .polygon([(-2147483648, 0), (2147483647, 10), (50, 2147483647)])
                            .polygon([(0, -32768), (32767, 50), (-32768, 99)]))
    s["resize-to-nothing-and-back"] = (Stream().size(1, 1).op("Dot", coord(0), coord(0)).size(0, 5)
                                       .line(0, 0, 4, 4).op("Height", u16(0)).op("Width", u16(7))
                                       .op("Dot", coord(0), coord(0)).size(7, 1).line(-1, 0, 8, 0)
                                       .op("Width", u16(0xFFFF)).size(300, 2).line(0, 0, 299, 1))
    # Bounded work: as many 40-point fans as fit, each triangle reaching from
    # 65000 rows above the surface into it.
    import math
    fan = [(150, -65000)] + [(int(150 + 140 * math.cos(math.pi * (k + 0.5) / 39)),
                               int(100 + 150 * math.sin(math.pi * (k + 0.5) / 39))) for k in range(39)]
    s["bounded-work-tall-fan-polygons"] = Stream().size(300, 300).op("FillColor", u32(0xFF00))
    while len(s["bounded-work-tall-fan-polygons"].b) + 200 <= 4096:
        s["bounded-work-tall-fan-polygons"].polygon(fan)
    s["hatch-kinds"] = Stream()
    for k in (0, 7, 14, 15, 16, 100, 255, 0, 3):
        s["hatch-kinds"].op("Hatch", bytes([k]))
    # The caller's buffer: drawing past every edge of padded rows in both
    # orders, a single row, and the move to memory of the surface's own.
    for name, top_down, buffer in (("caller-rows-top-down", True, (37, 23, 3)),
                                   ("caller-rows-bottom-up", False, (20, 64, 7))):
        s[name] = (Stream(top_down=top_down, buffer=buffer).op("PenWidth", b"\x0F").op("LineEnds", b"\xC5")
                   .line(-10, -10, 70, 70).line(70, -5, -5, 70)
                   .op("Span", coord(-5), coord(0), coord(80), u32(0xFF00FF))
                   .op("CanvasFill", u32(0xFFFFFF), b"\x00", coord(-3), coord(-3), coord(80), coord(80))
                   .polygon([(-5, -5), (60, 2), (30, 80)]))
    s["caller-row-alone"] = (Stream(buffer=(64, 1, 0)).op("PenWidth", b"\x05").line(-3, 0, 70, 0)
                             .op("Dot", coord(63), coord(0)))
    s["caller-rows-then-resized"] = (Stream(buffer=(9, 9, 2)).line(0, 0, 8, 8).op("Width", u16(12))
                                     .op("PenWidth", b"\x0F").line(0, 0, 11, 8).op("Height", u16(3))
                                     .line(0, 2, 11, 0))
    s["copied-after-every-call"] = (Stream(top_down=True, copies=True).size(40, 30).op("PenWidth", b"\x04")
                                    .op("Pattern", b"\x0D").op("LineEnds", b"\xC5").line(2, 3, 37, 26)
                                    .polygon([(0, 0), (20, 0), (20, 20), (10, 8), (0, 20)])
                                    .op("Hatch", b"\x05").size(17, 50).line(0, 49, 16, 0))
    s["caller-rows-copied"] = (Stream(buffer=(30, 20, 4), copies=True).op("PenWidth", b"\x07")
                               .line(-5, 5, 40, 15).op("Span", coord(-1), coord(19), coord(31), u32(0xFF)))
    # Hatched fills: both mask sizes, an unknown mode (solid), with and without
    # a background, shapes across the surface's edges, and arrow heads, which
    # stay solid.
    # The same on a caller's padded bottom-up rows.
    for name, h in (("hatched-fills", Stream(top_down=True).size(40, 30)),
                    ("caller-rows-hatched", Stream(buffer=(41, 29, 5)))):
        h.op("FillColor", u32(0xFF0000)).op("Hatch", b"\x0a")
        for mode, background in ((b"\x01", None), (b"\x02", 0x00FF00), (b"\x03", 0x0000FF), (b"\x02", None)):
            h.op("FillHatch", mode)
            h.op("HatchBackground", b"\x01" + u32(background) if background is not None else b"\x00" + u32(0))
            h.polygon([(-5, -3), (30, 2), (44, 33)]).polygon([(0, 0), (20, 0), (20, 20), (10, 8), (0, 20)])
            h.op("LineEnds", b"\xC5").line(2, 25, 35, 25)
        s[name] = h
    # Text: fonts, anchors, turns, a vector, spacing, missing glyphs and
    # broken UTF-8, a patterned wide pen, and sizes beyond both limits.
    s["text-labels"] = (Stream(top_down=True).size(90, 60).op("PenWidth", b"\x02").op("Pattern", b"\x04")
                        .text(45, 30, "Ab\nc", font=2, anchor=1 + 3 * 1).text(10, 50, "xy", quarter=1)
                        .text(80, 10, "t\u00e9\x7f", font=0xFF, size=3, letter=-5, line=9, quarter=2)
                        .text(20, 20, b"q\xc3\xed\xa0\x80z", font=6, size=2000, vector=(3, -1))
                        .text(-2147483648, 30, "W" * 32, size=1000, letter=32767, vector=(-2147483648, 1)))
    return s


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "operation_stream")
    os.makedirs(out, exist_ok=True)
    for name, stream in seeds().items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(stream.b)


if __name__ == "__main__":
    main()
