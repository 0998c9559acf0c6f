#!/usr/bin/env python3
"""Makes the web page's font: DejaVu Sans Mono cut down to the 256
characters a PC screen shows for code page 437 (the page's table), as
WOFF2, and the notice that goes with it.

The program compiles the result in (CMakeLists.txt), so building it needs
neither this script nor the font; run this only to make the font again,
from a newer DejaVu Sans Mono say, and commit what it writes:

  src/bulletins/font/DejaVuSansMono-CP437.woff2
  src/bulletins/font/LICENSE   the font's copyright, license and its
                               address, as its name records 0, 13 and 14
                               give them

Usage: scripts/page_font.py [FONT]   (default: Debian's fonts-dejavu-core,
/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf). Needs fontTools and
brotli (Debian: python3-fonttools, python3-brotli).
"""
import os
import sys
import textwrap

from fontTools import subset

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
OUT = os.path.join(ROOT, "src", "bulletins", "font")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"

# What a PC screen shows for bytes 0 to 31 (byte 0 a blank) and 127;
# Python's cp437 codec leaves them as control characters.
CONTROL_GRAPHICS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def glyph(byte):
    if byte < 0x20:
        return CONTROL_GRAPHICS[byte]
    if byte == 0x7F:
        return "⌂"
    return bytes([byte]).decode("cp437")


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else FONT
    characters = sorted({ord(glyph(byte)) for byte in range(256)})
    options = subset.Options()
    options.flavor = "woff2"
    # The subsetter keeps the names 0 to 6 alone; the license asks that its
    # notice (13) and its address (14) go with every copy.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.layout_features = []
    # The hinting would make the page half as large again, for small sizes
    # on a few systems; browsers draw a 16-pixel font well without it.
    options.hinting = False
    font = subset.load_font(source, options)
    missing = [chr(c) for c in characters if c not in font.getBestCmap()]
    if missing:
        sys.exit(f"{source} lacks {''.join(missing)}")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    cmap = font.getBestCmap()
    widths = {font["hmtx"][cmap[c]][0] for c in characters}
    if len(widths) != 1:
        sys.exit(f"{source} draws the characters in {len(widths)} widths")
    os.makedirs(OUT, exist_ok=True)
    woff2 = os.path.join(OUT, "DejaVuSansMono-CP437.woff2")
    subset.save_font(font, woff2, options)
    name = font["name"]
    with open(os.path.join(OUT, "LICENSE"), "w", encoding="utf-8") as f:
        f.write(textwrap.fill(
            f"DejaVuSansMono-CP437.woff2 is {name.getDebugName(4)} "
            f"({name.getDebugName(5)}), cut down by scripts/page_font.py to "
            "the characters a PC screen shows for the 256 bytes of code page "
            "437. Its notices, as the font's name records 0, 13 and 14 hold "
            "them:") + "\n\n")
        for record in (0, 13, 14):
            f.write(name.getDebugName(record).strip() + "\n\n")
    print(f"{woff2}: {os.path.getsize(woff2)} bytes, {len(characters)} "
          "characters")


if __name__ == "__main__":
    main()
