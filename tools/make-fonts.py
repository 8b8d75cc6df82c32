#!/usr/bin/python3
"""Derives the launcher's three embedded fonts from freely licensed fonts that Debian packages.

Run with Debian's own interpreter, which sees python3-fonttools:

    /usr/bin/python3 tools/make-fonts.py

It rewrites resources/data/Res/UI_QUENDRAL/{TAHOMABD.TTF, FzTitleGameV2.ttf,
Philosopher-Bold.otf} and the licence text beside each. The output depends only on the source
files, so two runs give the same bytes: sources are opened without recalculating the head
timestamp, and nothing reads the clock, the locale or the environment.
"""

import os
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                       os.pardir, "resources", "data", "Res", "UI_QUENDRAL")

DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
VOLLKORN_REGULAR = "/usr/share/fonts/truetype/vollkorn/Vollkorn-Regular.ttf"
BIOLINUM_BOLD = "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RB.otf"
VOLLKORN_COPYRIGHT = "/usr/share/doc/fonts-vollkorn/copyright"
LIBERTINE_COPYRIGHT = "/usr/share/doc/fonts-linuxlibertine/copyright"
GPL2 = "/usr/share/common-licenses/GPL-2"

# The precomposed letters Vietnamese is written with: the basic Latin letters, the accented
# Latin-1 and Latin Extended-A letters it borrows, the horn letters, and the whole Latin
# Extended Additional range from Ạ to ỹ that holds every letter with a tone mark below or a hook.
VIETNAMESE_LETTERS = (
    set(range(ord("A"), ord("Z") + 1)) | set(range(ord("a"), ord("z") + 1))
    | {ord(c) for c in "ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúýĂăĐđĨĩŨũƠơƯư"}
    | set(range(0x1EA0, 0x1EF9 + 1)))

# The signs each embedded font leaves out; where the launcher's texts use them, Qt's font
# fallback draws them with another font.
BLACK_DIAMOND = 0x25C6
TAHOMA_DROPPED = {BLACK_DIAMOND}
TITLE_GAME_DROPPED = {0x00D7, 0x2212, 0x00B7, 0x2014, 0x2026, BLACK_DIAMOND}

# OS/2 fsSelection and head macStyle bits.
FS_ITALIC, FS_BOLD, FS_REGULAR = 1 << 0, 1 << 5, 1 << 6
MAC_BOLD, MAC_ITALIC, MAC_CONDENSED, MAC_EXTENDED = 1 << 0, 1 << 1, 1 << 5, 1 << 6
WIDTH_NORMAL = 5

# Name IDs that carry a name of their own once renamed. Typographic (16, 17), Mac
# compatible full (18) and WWS (21, 22) names are removed: fontconfig and Qt would otherwise
# report the source's family next to the new one.
RENAMED_IDS = (1, 2, 3, 4, 5, 6)
DROPPED_NAME_IDS = (16, 17, 18, 21, 22)


def open_font(path):
    return TTFont(path, recalcTimestamp=False)


def unicode_code_points(font):
    points = set()
    for table in font["cmap"].tables:
        if table.isUnicode():
            points.update(table.cmap.keys())
    return points


def glyphs_only_for(font, code_points):
    """The glyphs that only `code_points` map to, not any other character of the font."""
    cmap = font.getBestCmap()
    others = {g for c, g in cmap.items() if c not in code_points}
    return {cmap[c] for c in code_points if c in cmap} - others


def decompose_users_of(font, glyphs):
    """Turns every composite glyph that borrows one of `glyphs` into a simple glyph.

    The subsetter keeps each component a kept glyph refers to: Vollkorn draws its horizontal
    bar and vector product from the em dash and the multiplication sign, which would keep
    those two glyphs in the font with no character of their own."""
    glyf = font["glyf"]
    glyph_set = font.getGlyphSet()

    # Only composites that name a dropped glyph directly: one that borrows such a composite
    # keeps its component, which is now a simple glyph of its own.
    def borrows(name):
        glyph = glyf[name]
        return glyph.isComposite() and any(c.glyphName in glyphs for c in glyph.components)

    decomposed = [name for name in font.getGlyphOrder()
                  if name not in glyphs and borrows(name)]
    for name in decomposed:
        recording = DecomposingRecordingPen(glyph_set)
        glyph_set[name].draw(recording)
        pen = TTGlyphPen(None)
        recording.replay(pen)
        glyf[name] = pen.glyph()
    return decomposed


def drop_characters(font, dropped):
    """Removes the glyphs of `dropped` from `font`, keeping every other character, its layout
    features, hinting and glyph names. Returns the glyphs redrawn without components."""
    decomposed = decompose_users_of(font, glyphs_only_for(font, dropped))
    options = subset.Options()
    # FontForge's timestamp table, which the subsetter cannot carry over anyway.
    options.drop_tables += ["FFTM"]
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.glyph_names = True
    options.notdef_glyph = True
    options.notdef_outline = True
    options.recommended_glyphs = True
    options.legacy_kern = True
    options.hinting = True
    options.legacy_cmap = True
    options.symbol_cmap = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicode_code_points(font) - dropped))
    subsetter.subset(font)
    return [name for name in decomposed if name in font.getGlyphOrder()]


def redrawn_note(glyphs):
    if not glyphs:
        return ""
    return (", and the glyphs " + " ".join(glyphs)
            + " that borrowed them as components redrawn as simple glyphs")


def rename(font, family, style, weight, derived_from):
    """Gives `font` a family of its own, with name records, OS/2, head and (for CFF outlines)
    the CFF top dict agreeing on family, style and weight."""
    source_version = font["name"].getDebugName(5) or ""
    source_version = source_version.replace("Version", "").strip()
    full_name = f"{family} {style}"
    postscript_name = f"{family.replace(' ', '')}-{style.replace(' ', '')}"
    names = {
        1: family,
        2: style,
        3: f"{postscript_name}; derived from {derived_from} {source_version}",
        4: full_name,
        5: f"Version {source_version}; derived from {derived_from}",
        6: postscript_name,
    }

    name_table = font["name"]
    name_table.names = [r for r in name_table.names if r.nameID not in DROPPED_NAME_IDS]
    platforms = {(r.platformID, r.platEncID, r.langID) for r in name_table.names}
    # English records only: a localised family name would be a second family to fontconfig.
    name_table.names = [r for r in name_table.names
                        if r.nameID not in RENAMED_IDS or (r.platformID, r.langID) in
                        ((1, 0), (3, 0x409))]
    for name_id, text in names.items():
        for platform_id, encoding_id, language_id in sorted(platforms):
            if (platform_id, language_id) in ((1, 0), (3, 0x409)):
                name_table.setName(text, name_id, platform_id, encoding_id, language_id)

    bold = weight >= 700
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    os2.usWidthClass = WIDTH_NORMAL
    os2.fsSelection &= ~(FS_ITALIC | FS_BOLD | FS_REGULAR)
    os2.fsSelection |= FS_BOLD if bold else FS_REGULAR
    head = font["head"]
    head.macStyle &= ~(MAC_BOLD | MAC_ITALIC | MAC_CONDENSED | MAC_EXTENDED)
    if bold:
        head.macStyle |= MAC_BOLD

    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript_name]
        top = cff.topDictIndex[0]
        top.FullName = full_name
        top.FamilyName = family
        top.Weight = style
        # A PostScript UniqueID or XUID names the source font; the renamed one is not it.
        for key in ("UniqueID", "XUID"):
            if key in top.rawDict:
                del top.rawDict[key]
                delattr(top, key)


def check(path, family, style, weight, outlines, required, absent, absent_glyphs):
    font = open_font(path)
    problems = []
    if outlines not in font:
        problems.append(f"no '{outlines}' table")
    name = font["name"]
    if name.getDebugName(1) != family or name.getDebugName(2) != style:
        problems.append(f"named {name.getDebugName(1)!r} {name.getDebugName(2)!r}")
    if any(r.nameID in DROPPED_NAME_IDS for r in name.names):
        problems.append("typographic names left")
    if font["OS/2"].usWeightClass != weight:
        problems.append(f"weight {font['OS/2'].usWeightClass}")
    cmap = unicode_code_points(font)
    missing = sorted(required - cmap)
    if missing:
        problems.append("missing " + "".join(map(chr, missing)))
    present = sorted(absent & cmap)
    if present:
        problems.append("still maps " + "".join(map(chr, present)))
    kept = sorted(set(font.getGlyphOrder()) & absent_glyphs)
    if kept:
        problems.append("still holds glyphs " + " ".join(kept))
    if problems:
        sys.exit(f"{path}: " + "; ".join(problems))


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write_licence(font_file, derived, changed, *texts):
    with open(os.path.join(OUT_DIR, font_file + ".LICENSE.txt"), "w", encoding="utf-8",
              newline="\n") as f:
        f.write(derived + "\n" + changed + "\n\n")
        f.write("\n\n".join(t.rstrip("\n") for t in texts) + "\n")


def make_tahoma():
    out = os.path.join(OUT_DIR, "TAHOMABD.TTF")
    font = open_font(DEJAVU_BOLD)
    version = font["name"].getDebugName(5)
    # The name table's licence record holds the full text of both licences (Bitstream Vera and
    # Arev) that cover DejaVu; read it before renaming, which leaves it as it is.
    licence = font["name"].getDebugName(13)
    redrawn = drop_characters(font, TAHOMA_DROPPED)
    rename(font, "Tahoma", "Bold", 700, "DejaVu Sans Condensed Bold")
    font.save(out)
    check(out, "Tahoma", "Bold", 700, "glyf", VIETNAMESE_LETTERS, TAHOMA_DROPPED,
          glyphs_only_for(open_font(DEJAVU_BOLD), TAHOMA_DROPPED))
    write_licence(
        "TAHOMABD.TTF",
        f"TAHOMABD.TTF derives from DejaVu Sans Condensed Bold ({version}, Debian package "
        "fonts-dejavu-core, file DejaVuSansCondensed-Bold.ttf).",
        "Changed by tools/make-fonts.py: renamed to family \"Tahoma\", style \"Bold\" (weight "
        "700, width class set to normal), and the glyph for U+25C6 removed"
        + redrawn_note(redrawn) + "; copyright and licence records kept.",
        "Copyright notice of the source font:\n\n" + font["name"].getDebugName(0),
        licence)


def make_title_game():
    out = os.path.join(OUT_DIR, "FzTitleGameV2.ttf")
    font = open_font(VOLLKORN_REGULAR)
    version = font["name"].getDebugName(5)
    redrawn = drop_characters(font, TITLE_GAME_DROPPED)
    rename(font, "Fz Title Game V2", "Regular", 400, "Vollkorn Regular")
    font.save(out)
    check(out, "Fz Title Game V2", "Regular", 400, "glyf", VIETNAMESE_LETTERS,
          TITLE_GAME_DROPPED, glyphs_only_for(open_font(VOLLKORN_REGULAR), TITLE_GAME_DROPPED))
    write_licence(
        "FzTitleGameV2.ttf",
        f"FzTitleGameV2.ttf derives from Vollkorn Regular ({version}, Debian package "
        "fonts-vollkorn, file Vollkorn-Regular.ttf), which names no Reserved Font Name.",
        "Changed by tools/make-fonts.py: renamed to family \"Fz Title Game V2\", style "
        "\"Regular\" (weight 400), and the glyphs for U+00D7, U+2212, U+00B7, U+2014, "
        "U+2026 and U+25C6 removed" + redrawn_note(redrawn)
        + "; copyright and licence records kept.",
        "Copyright notice of the source font:\n\n" + font["name"].getDebugName(0),
        "Debian's copyright file for fonts-vollkorn:\n\n" + read(VOLLKORN_COPYRIGHT))


def make_philosopher():
    out = os.path.join(OUT_DIR, "Philosopher-Bold.otf")
    font = open_font(BIOLINUM_BOLD)
    version = font["name"].getDebugName(5).strip()
    # "Linux Libertine" is reserved under the OFL; the new names avoid it and "Biolinum" too.
    rename(font, "Philosopher", "Bold", 700, "Linux Biolinum O Bold")
    font.save(out)
    check(out, "Philosopher", "Bold", 700, "CFF ", set(), set(), set())
    write_licence(
        "Philosopher-Bold.otf",
        f"Philosopher-Bold.otf derives from Linux Biolinum O Bold ({version}, Debian package "
        "fonts-linuxlibertine, file LinBiolinum_RB.otf), dual-licensed GPL-2+ with font "
        "exception and OFL-1.1.",
        "Changed by tools/make-fonts.py: renamed to family \"Philosopher\", style \"Bold\" "
        "(weight 700) in the name and CFF tables, avoiding the Reserved Font Name \"Linux "
        "Libertine\"; outlines and copyright notice unchanged.",
        "Debian's copyright file for fonts-linuxlibertine:\n\n" + read(LIBERTINE_COPYRIGHT),
        "GNU General Public License, version 2 (" + GPL2 + "):\n\n" + read(GPL2))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    make_tahoma()
    make_title_game()
    make_philosopher()


if __name__ == "__main__":
    main()
