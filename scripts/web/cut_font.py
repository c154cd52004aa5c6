#!/usr/bin/env python3
"""Cuts IPAGothic down to the characters the game can write, for the page.

The IPA Font License lets a changed font be given out under another name
only, with the original licence and the means to go back to the original, so
the result is named FuzepopGothic.

    cut_font.py ORIGINAL.ttf OUTPUT.ttf TEXT_FILE...
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NEW_NAME = 'FuzepopGothic'
NAME_IDS = (1, 3, 4, 6, 16, 17, 18)  # family, unique id, full and PostScript names, variants


def main(original, output, *text_files):
    text = ''.join(chr(c) for c in range(0x20, 0x7f))  # printable ASCII: numbers, scores
    for path in text_files:
        with open(path, encoding='utf-8') as f:
            text += f.read()
    options = subset.Options(name_IDs=['*'], name_languages=['*'], name_legacy=True,
                             notdef_outline=True, layout_features=['*'])
    font = TTFont(original)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    names = font['name']
    names.names = [n for n in names.names if n.nameID not in NAME_IDS]
    for name_id in (1, 3, 4, 6):
        names.setName(NEW_NAME, name_id, 3, 1, 0x409)
        names.setName(NEW_NAME, name_id, 1, 0, 0)
    font.save(output)


if __name__ == '__main__':
    main(*sys.argv[1:])
