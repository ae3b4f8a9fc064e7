"""Draws the pictures of every hero skin into assets-src/brothers/<skin>/art/.

The hero is one figure under twelve outfits, seen from the five sides the game shows (front,
front-left, left, back-left, back; the game mirrors the other three). Drawing 31 pictures a skin
by hand would not stay consistent, so the figure and the outfits are described here as shapes
on spheres and in space (core.py), projected for each side and written out as flat SVG with
dark outlines. The SVG files are committed and are what the build reads; run this after
changing the figure (hero.py) or an outfit (skins.py), then rebuild the assets:

    python3 assets-src/brothers/draw/draw.py [Skin ...]

The canvases and pivots of hero.py match the bones and pivots of the shared armature,
assets-src/brothers/armatures.json: change them together.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from core import VIEWS  # noqa: E402
from hero import (draw_arm, draw_back, draw_body, draw_foot, draw_head, draw_shadow, draw_size,  # noqa: E402
                  draw_tool)
from skins import SKINS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def draw(name, skin):
    art = os.path.join(ROOT, name, "art")
    for view in VIEWS:
        write(os.path.join(art, "Bro/Head/%s.svg" % view), draw_head(view, skin))
        write(os.path.join(art, "Bro/Body/%s.svg" % view), draw_body(view, skin))
        write(os.path.join(art, "Bro/Foot/%s.svg" % view), draw_foot(view, skin))
        write(os.path.join(art, "Bro/BackItem/Behind/%s.svg" % view), draw_back(view, skin, False))
        write(os.path.join(art, "Bro/BackItem/Over/%s.svg" % view), draw_back(view, skin, True))
    write(os.path.join(art, "Bro/Head/Down.svg"), draw_head("SW", skin, down=True))
    write(os.path.join(art, "Bro/Arm.svg"), draw_arm(skin))
    write(os.path.join(art, "Bro/Tool.svg"), draw_tool(skin))
    write(os.path.join(art, "Bro/Shadow.svg"), draw_shadow())
    write(os.path.join(art, "Bro/Size.svg"), draw_size())
    write(os.path.join(art, "Projectile/Projectile.svg"), skin["shot"]())


if __name__ == "__main__":
    for skin_name in sys.argv[1:] or SKINS:
        draw(skin_name, SKINS[skin_name])
