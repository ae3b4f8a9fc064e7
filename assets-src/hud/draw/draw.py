# Draws the HUD bundle: rewrites assets-src/hud/atlas.txt, art/ and armatures.json in full.
# Run: python3 assets-src/hud/draw/draw.py (Python 3, no packages).
import math, os, shutil, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import *
from pictures import *

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
shutil.rmtree(ROOT + "/art", ignore_errors=True)
os.makedirs(ROOT, exist_ok=True)
with open(ROOT + "/atlas.txt", "w") as f:
    f.write("low=0.75,high=1.5 atf\n")
A = Art(ROOT)
arm = []

PH = 4  # placeholders are drawn at a quarter of their box; their bone is scaled up

class Box:
    def __init__(self, name, w, h):
        self.f = max(PH, max(w, h) / 24)
        self.region = A.placeholder(name, round(w / self.f, 3), round(h / self.f, 3))
        self.w, self.h = w, h

def P(name, w, h):
    return Box(name, w, h)

def B(name, image=None, armature=None, **kw):
    b = {"name": name}
    if isinstance(image, Box):
        sx = kw.pop("scaleX", kw.get("scale", 1)) * image.f
        sy = kw.pop("scaleY", kw.pop("scale", 1)) * image.f
        b["image"] = image.region
        b.update(kw)
        b["scaleX"], b["scaleY"] = sx, sy
        return b
    if image: b["image"] = image
    if armature: b["armature"] = armature
    b.update(kw)
    return b

# ---- shared textures ------------------------------------------------------------------------
A.add("Icons/Coin", 64, 64, coin())
A.add("Icons/Gem", 64, 64, gem())
A.add("Icons/Wave", 64, 64, wave_icon())
A.add("Icons/House", 72, 68, house_icon())
A.add("Icons/Heart", 54, 50, heart())
A.add("Icons/LevelStar", 124, 124, level_star())
A.add("Icons/Energy", 60, 64, energy_bolt())
A.add("Icons/EnergySmallIcon", 30, 32, energy_bolt(), "0 0 60 64")
A.add("Icons/DeathIcon", 64, 64, skull())
A.add("Icons/Xp", 56, 56, level_star(56).replace('stroke-width="6"', 'stroke-width="4"'), None)
A.add("Icons/Star", 44, 44, f'<polygon points="{star_points(22, 23, 20, 9)}" fill="#ffd12e" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>'
      f'<path d="M15 17 L20 11" stroke="#fff6b0" stroke-width="3" stroke-linecap="round"/>')
A.add("Icons/StarOff", 44, 44, f'<polygon points="{star_points(22, 23, 20, 9)}" fill="#9aa3ad" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>')
for kind, name in (("back", "BarBack"), ("inner", "BarInner"), ("glow", "BarGlow")):
    A.add(name, 90, 36, bar(kind))
A.add("Avatar Files/Avatar_Disconnected", 88, 88,
      f'<rect x="3" y="3" width="82" height="82" rx="14" fill="#3a3f4a" fill-opacity="0.78" stroke="{OUT}" stroke-width="5"/>'
      f'<path d="M20 60 L36 44 M30 34 l10 -10 a10 10 0 0 1 14 0 l10 10 a10 10 0 0 1 0 14 l-10 10" stroke="#d0d6de" stroke-width="8" fill="none" stroke-linecap="round"/>'
      f'<path d="M52 56 L68 72 M68 56 L52 72" stroke="#ff4a3a" stroke-width="8" stroke-linecap="round"/>'
      f'<path d="M44 18 v10 M60 30 h10" stroke="#ffd12e" stroke-width="5" stroke-linecap="round"/>')

# The trap placer's buttons and the arrow under the ghost.
A.add("AcceptButton", 96, 96, round_button(96, "#5cc531", "#2c8a12",
      f'<path d="M27 50 L42 64 L70 33" stroke="{OUT}" stroke-width="15" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
      f'<path d="M27 50 L42 64 L70 33" stroke="#ffffff" stroke-width="8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'))
A.add("RefuseButton", 96, 96, round_button(96, "#f0483a", "#a81e14",
      f'<path d="M32 32 L64 64 M64 32 L32 64" stroke="{OUT}" stroke-width="15" stroke-linecap="round"/>'
      f'<path d="M32 32 L64 64 M64 32 L32 64" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'))
A.add("TrapArrow", 120, 64,
      f'<ellipse cx="60" cy="36" rx="56" ry="25" fill="none" stroke="{OUT}" stroke-width="9"/>'
      f'<ellipse cx="60" cy="36" rx="56" ry="25" fill="#ffe14a" fill-opacity="0.25" stroke="#ffe14a" stroke-width="5"/>'
      f'<path d="M60 48 L44 30 H54 V6 H66 V30 H76 Z" fill="#ffe14a" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')

# Trap pictures of the slots: the picture, its greyed copy, the lock.
for name, body in trap_inner().items():
    scaled = f'<g transform="translate(42 44) scale(1.45) translate(-40 -44)">{body}</g>'
    A.add(f"TrapIcons/Small/{name}", 84, 84, scaled, "0 0 84 84")
    A.add(f"TrapIcons/Small/{name}Disable", 84, 84, grey(scaled, 0.15), "0 0 84 84")
A.add("TrapIcons/Small/TrapLocked", 84, 84, f'<g transform="translate(2 0)">{padlock()}</g>', "0 0 84 84")

# ---- top left: the hero's health, level and experience ---------------------------------------
A.add("TopLeftPanel/Back", 131, 52, plaque(262, 104, 26), "0 0 262 104")
arm.append({"name": "TopLeftPanel/LevelIcon",
            "bones": [B("Star", "Icons/LevelStar")],
            "animations": [{"name": "animation", "duration": 14, "playTimes": 1, "bones": [
                {"bone": "Star", "frames": [frame(0, "easeOut"), frame(4, "easeInOut", scaleX=1.35, scaleY=1.35, rotation=-12),
                                            frame(9, "easeInOut", scaleX=0.92, scaleY=0.92, rotation=6), frame(14, None)]}]}]})
arm.append({"name": "TopLeftPanel", "bones": [
    B("Back", "TopLeftPanel/Back", x=196, y=62, scale=2),
    B("HealthBar", P("HealthBar", 186, 40), x=224, y=38),
    B("HeartIcon", "Icons/Heart", x=136, y=38),
    B("HealthText", P("HealthText", 136, 30), x=234, y=38),
    B("LevelBar", P("LevelBar", 166, 32), x=222, y=88),
    B("LevelText", P("LevelText", 124, 24), x=226, y=88),
    B("LevelIcon", armature="TopLeftPanel/LevelIcon", x=62, y=62),
    B("LevelCurrentText", P("LevelCurrentText", 60, 42), x=62, y=66)]})

# ---- top right: coins, diamonds, waves, house, the teammate's card ---------------------------
def pop_icon(name, image, amount=1.0):
    arm.append({"name": name, "bones": [B("Icon", image)],
                "animations": [{"name": "animation", "duration": 12, "playTimes": 1, "bones": [
                    {"bone": "Icon", "frames": [frame(0, "easeOut"), frame(4, "easeInOut", scaleX=1 + 0.35 * amount, scaleY=1 + 0.35 * amount),
                                                frame(8, "easeInOut", scaleX=0.94, scaleY=0.94), frame(12, None)]}]}]})
pop_icon("TopRightPanel/GoldIcon", "Icons/Coin")
pop_icon("TopRightPanel/GemIcon", "Icons/Gem")
pop_icon("TopRightPanel/WaveIcon", "Icons/Wave")
arm.append({"name": "TopRightPanel/HouseHealthIcon", "bones": [B("Icon", "Icons/House")],
            "animations": [{"name": "animation", "duration": 12, "playTimes": 1, "bones": [
                {"bone": "Icon", "frames": [frame(0), frame(2, x=-5, rotation=-10, scaleX=1.12, scaleY=0.9), frame(4, x=5, rotation=8),
                                            frame(6, x=-3, rotation=-5), frame(8, x=2, rotation=3), frame(12, None)]}]}]})
arm.append({"name": "TopRightPanel/HouseHealth", "bones": [
    B("HouseHealthBar", P("HouseHealthBar", 296, 40), x=200, y=0),
    B("HouseHealthIcon", armature="TopRightPanel/HouseHealthIcon", x=38, y=-4),
    B("HouseHealthText", P("HouseHealthText", 200, 28), x=206, y=0)]})
A.add("TopRightPanel/CardBack", 175, 58, plaque(350, 116, 22), "0 0 350 116")
A.add("TopRightPanel/CardHealthBack", 128, 24, f'<rect x="2" y="2" width="124" height="20" rx="9" fill="#1c2233" stroke="{OUT}" stroke-width="4"/>')
A.add("TopRightPanel/CardHealthFill", 120, 16, '<rect width="120" height="16" rx="7" fill="#e0402a"/><rect x="3" y="2" width="114" height="5" rx="2.5" fill="#ff9a86"/>')
A.add("Icons/LevelStarSmall", 48, 48, level_star(48).replace('stroke-width="6"', 'stroke-width="3.5"'))
for name, face, dark in (("HelpBack", "#5cc531", "#2c6b12"), ("HelpBackRed", "#e8412c", "#8a1e12")):
    A.add(f"TopRightPanel/{name}", 100, 50,
          f'<rect x="3" y="5" width="94" height="42" rx="14" fill="{dark}"/>'
          f'<rect x="3" y="2" width="94" height="41" rx="14" fill="{face}" stroke="{OUT}" stroke-width="4.5"/>'
          f'<rect x="12" y="7" width="76" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.35"/>')
arm.append({"name": "TopRightPanel/HelpButton", "bones": [
    B("BackRed", "TopRightPanel/HelpBackRed"), B("Back", "TopRightPanel/HelpBack"),
    B("Text", P("HelpText", 80, 28), y=-2)], "motions": [{"template": "press"}]})
arm.append({"name": "TopRightPanel/Avatar", "bones": [
    B("CardBack", "TopRightPanel/CardBack", x=175, y=58, scale=2),
    B("Avatar", P("Avatar", 86, 86), x=56, y=58),
    B("Death", "Icons/DeathIcon", x=56, y=58),
    B("Disconnected", "Avatar Files/Avatar_Disconnected", x=56, y=58),
    B("LvlIcon", "Icons/LevelStarSmall", x=126, y=30),
    B("Lvl", P("Lvl", 28, 20), x=126, y=32),
    B("Name", P("Name", 178, 30), x=245, y=30),
    B("HealthbarBack", "TopRightPanel/CardHealthBack", x=176, y=82),
    B("HealthbarOver", "TopRightPanel/CardHealthFill", x=116, y=74, pivot="topLeft"),
    B("Help", armature="TopRightPanel/HelpButton", x=290, y=82)]})
arm.append({"name": "TopRightPanel", "bones": [
    B("GoldBar", P("GoldBar", 128, 40), x=102, y=30),
    B("GoldIcon", armature="TopRightPanel/GoldIcon", x=36, y=30),
    B("GoldText", P("GoldText", 92, 28), x=112, y=30),
    B("GemBar", P("GemBar", 128, 40), x=286, y=30),
    B("GemIcon", armature="TopRightPanel/GemIcon", x=220, y=30),
    B("GemText", P("GemText", 92, 28), x=296, y=30),
    B("WaveBar", P("WaveBar", 296, 40), x=200, y=90),
    B("WaveIcon", armature="TopRightPanel/WaveIcon", x=38, y=90),
    B("WaveText", P("WaveText", 210, 28), x=206, y=90),
    B("HouseHealth", armature="TopRightPanel/HouseHealth", x=0, y=150),
    B("Avatar", armature="TopRightPanel/Avatar", x=0, y=190)]})

# ---- bottom left: the options button ---------------------------------------------------------
A.add("BottomLeftPanel/OptionButton", 100, 100, round_button(100, "#3f8fdc", "#1f4f8a", gear(50, 50, 27)))
arm.append({"name": "BottomLeftPanel", "bones": [B("OptionButton", "BottomLeftPanel/OptionButton", x=50, y=50)]})

# ---- the centre banner -----------------------------------------------------------------------
A.add("WaveFinishPanel/Banner", 820, 180,
      f'<path d="M60 60 H6 L40 104 L6 148 H120 V60 Z M760 60 H814 L780 104 L814 148 H700 V60 Z" fill="#b5261a" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>'
      f'<path d="M120 148 L84 128 V60 H120 Z M700 148 L736 128 V60 H700 Z" fill="#7a150d" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
      f'<path d="M90 20 Q410 -6 730 20 L742 134 Q410 112 78 134 Z" fill="#e8412c" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>'
      f'<path d="M104 34 Q410 12 716 34" stroke="#ff8a74" stroke-width="7" fill="none" stroke-linecap="round"/>'
      f'<path d="M92 118 Q410 98 728 118" stroke="#a8200f" stroke-width="6" fill="none" stroke-linecap="round"/>'
      + "".join(f'<polygon points="{star_points(x, 82, 12, 5)}" fill="#ffd12e" stroke="{OUT}" stroke-width="3"/>' for x in (118, 702)))
arm.append({"name": "WaveFinishPanel", "bones": [
    B("Banner", "WaveFinishPanel/Banner"), B("Text", P("BannerText", 560, 80), y=-8)]})

# ---- the attack button -----------------------------------------------------------------------
A.add("AttackButton/Shadow", 75, 75, '<circle cx="150" cy="156" r="144" fill="#000000" fill-opacity="0.22"/>', "0 0 300 300")
A.add("AttackButton/Back", 264, 264,
      f'<circle cx="132" cy="132" r="128" fill="#d9dee6" stroke="{OUT}" stroke-width="6"/>'
      f'<circle cx="132" cy="132" r="119" fill="none" stroke="#a9b2bf" stroke-width="8"/>'
      f'<path d="M40 80 A108 108 0 0 1 132 22" stroke="#ffffff" stroke-width="9" fill="none" stroke-linecap="round"/>')
A.add("AttackButton/Normal", 232, 232, attack_face(232, "#ff6a2a", "#b8340c"))
A.add("AttackButton/Press", 232, 232, attack_face(232, "#e0521a", "#8f2606", pressed=True))
A.add("AttackButton/Deactivated", 232, 232,
      '<circle cx="116" cy="116" r="113" fill="#5a6270" fill-opacity="0.72"/>'
      + sword(116, 118, 232 / 150, blade="#b4bac4", hilt="#8e949e", out="#3a3f48"))
A.add("AttackButton/CooldownFill", 8, 8, '<rect width="8" height="8" fill="#0b1730" fill-opacity="0.62"/>')
arm.append({"name": "AttackButton/Cooldown", "bones": [B("Cooldown", "AttackButton/CooldownFill", pivot="topLeft", scale=29)]})
arm.append({"name": "AttackButton", "bones": [
    B("Shadow", "AttackButton/Shadow", x=150, y=150, scale=4),
    B("Back", "AttackButton/Back", x=150, y=150),
    B("Normal", "AttackButton/Normal", x=150, y=150),
    B("Press", "AttackButton/Press", x=150, y=150),
    B("Cooldown", armature="AttackButton/Cooldown", x=34, y=34),
    B("Deactivated", "AttackButton/Deactivated", x=150, y=150)]})

# ---- the trap bar ----------------------------------------------------------------------------
A.add("BottomPanel/Back", 280, 100,
      f'<path d="M20 200 V34 Q20 12 44 12 H516 Q540 12 540 34 V200 Z" fill="#1b2540" fill-opacity="0.62" stroke="#0c1220" stroke-opacity="0.6" stroke-width="5"/>'
      f'<path d="M40 56 H520" stroke="#ffffff" stroke-opacity="0.08" stroke-width="3"/>', "0 0 560 200")
A.add("BottomPanel/SlotFrame", 96, 96,
      f'<rect x="3" y="3" width="90" height="90" rx="16" fill="#fff2cf" stroke="{OUT}" stroke-width="4"/>'
      f'<rect x="9" y="52" width="78" height="35" rx="10" fill="#f2d79a"/>')
A.add("BottomPanel/SlotFrameDisable", 96, 96,
      f'<rect x="3" y="3" width="90" height="90" rx="16" fill="#8d939c" stroke="#2e3138" stroke-width="4"/>'
      f'<rect x="9" y="52" width="78" height="35" rx="10" fill="#7a8089"/>')
A.add("BottomPanel/SlotGloss", 80, 30, '<rect x="2" y="2" width="76" height="20" rx="10" fill="#ffffff" fill-opacity="0.32"/>')
A.add("BottomPanel/SlotBorder", 108, 108,
      f'<rect x="4" y="4" width="100" height="100" rx="20" fill="none" stroke="{OUT}" stroke-width="8"/>'
      f'<rect x="4" y="4" width="100" height="100" rx="20" fill="none" stroke="#ffb52e" stroke-width="4"/>'
      f'<path d="M18 8 H70" stroke="#ffe9a8" stroke-width="3" stroke-linecap="round"/>')
A.add("BottomPanel/SlotBorderLocked", 108, 108,
      f'<rect x="4" y="4" width="100" height="100" rx="20" fill="#2e3340" fill-opacity="0.45" stroke="{OUT}" stroke-width="8"/>'
      f'<rect x="4" y="4" width="100" height="100" rx="20" fill="none" stroke="#8d939c" stroke-width="4"/>')
A.add("BottomPanel/CostBadge", 76, 34,
      f'<rect x="3" y="3" width="70" height="28" rx="14" fill="#2a3550" stroke="{OUT}" stroke-width="4"/>'
      f'<g transform="translate(2 1) scale(0.5)">{energy_bolt()}</g>')
A.add("BottomPanel/EnableFlash", 104, 104,
      '<circle cx="52" cy="52" r="44" fill="none" stroke="#fff6b0" stroke-width="8"/>'
      '<circle cx="52" cy="52" r="36" fill="#ffffff" fill-opacity="0.45"/>'
      + "".join(f'<path d="M{52 + 20 * math.cos(a):.1f} {52 + 20 * math.sin(a):.1f} L{52 + 50 * math.cos(a):.1f} {52 + 50 * math.sin(a):.1f}" stroke="#ffe14a" stroke-width="5" stroke-linecap="round"/>'
                for a in [i * math.pi / 4 for i in range(8)]))
arm.append({"name": "BottomPanel/TrapIcon", "bones": [
    B("Frame", "BottomPanel/SlotFrame"),
    B("Back", P("SlotPicture", 80, 80)),
    B("BackDisable", "BottomPanel/SlotFrameDisable"),
    B("Gloss", "BottomPanel/SlotGloss", y=-26)]})
arm.append({"name": "BottomPanel/EnableAnimation", "bones": [B("Flash", "BottomPanel/EnableFlash", alpha=0.0)],
            "animations": [{"name": "start", "duration": 12, "playTimes": 1,
                            "bones": [{"bone": "Flash", "frames": [frame(0, "easeOut", scaleX=0.6, scaleY=0.6), frame(12, None, scaleX=1.5, scaleY=1.5)]}],
                            "slots": [{"slot": "Flash", "frames": [frame(0, "none", alpha=1), frame(4, "easeIn", alpha=1), frame(12, None, alpha=0)]}]}]})
arm.append({"name": "BottomPanel/TrapButton", "bones": [
    B("Icon", armature="BottomPanel/TrapIcon"),
    B("Border", "BottomPanel/SlotBorder"),
    B("BorderLocked", "BottomPanel/SlotBorderLocked"),
    B("EnergyIcon", "BottomPanel/CostBadge", y=46),
    B("EnergyText", P("CostText", 36, 22), x=12, y=46),
    B("EnableAnimation", armature="BottomPanel/EnableAnimation")]})
arm.append({"name": "BottomPanel/EnergyBar", "bones": [
    B("EnergyBar", P("EnergyBar", 420, 34), x=304, y=30),
    B("EnergyIcon", "Icons/Energy", x=92, y=30),
    B("EnergyText", P("EnergyText", 110, 26), x=304, y=30)]})
arm.append({"name": "BottomPanel", "bones": [B("Back", "BottomPanel/Back", x=280, y=100, scale=2),
                                              B("EnergyBar", armature="BottomPanel/EnergyBar")] +
            [B(f"TrapButton{i + 1}", armature="BottomPanel/TrapButton", x=64 + 108 * i, y=112) for i in range(5)]})

# ---- the cloud -------------------------------------------------------------------------------
A.add("CloudTransition/Sky", 64, 64,
      '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6f9fd0"/>'
      '<stop offset="1" stop-color="#9cc4e8"/></linearGradient></defs><rect width="64" height="64" fill="url(#g)"/>')
for i, (w, h) in enumerate(((560, 340), (480, 300), (620, 360)), start=1):
    A.add(f"CloudTransition/Puff{i}", w // 2, h // 2, puff(w, h, i), f"0 0 {w} {h}")
puffs = []
# Top row, bottom row and the sides, each flying in from its own edge.
for j, x in enumerate(range(-160, 1500, 300)):
    puffs.append((x, -40 + (j % 2) * 40, 1 + j % 3, 0.95 + 0.1 * (j % 2)))
for j, x in enumerate(range(-40, 1500, 300)):
    puffs.append((x, 760 - (j % 2) * 50, 1 + (j + 1) % 3, 1.05))
for y in (200, 420, 600):
    puffs.append((-170, y, 1 + y % 3, 1.1))
    puffs.append((1450, y + 40, 1 + (y + 1) % 3, 1.1))
puff_bones, appear, disappear, appear_slots, disappear_slots = [], [], [], [], []
for i, (x, y, kind, s) in enumerate(puffs):
    name = f"Puff{i + 1:02d}"
    puff_bones.append(B(name, f"CloudTransition/Puff{kind}", x=x, y=y, scale=2 * s))
    dx, dy = x - 640, y - 360
    d = math.hypot(dx, dy) or 1
    ox, oy = dx / d * 900, dy / d * 700
    delay = (i * 3) % 8
    appear.append({"bone": name, "frames": [frame(0, "none", x=ox, y=oy, scaleX=0.6, scaleY=0.6),
                                            frame(delay, "easeOut", x=ox, y=oy, scaleX=0.6, scaleY=0.6),
                                            frame(delay + 16, None)]})
    appear_slots.append({"slot": name, "frames": [frame(0, "none", alpha=0), frame(delay, "linear", alpha=0), frame(delay + 6, None, alpha=1)]})
    disappear.append({"bone": name, "frames": [frame(0, "none"), frame(delay, "easeIn"),
                                               frame(delay + 18, None, x=ox, y=oy, scaleX=0.6, scaleY=0.6)]})
    disappear_slots.append({"slot": name, "frames": [frame(0, "none", alpha=1), frame(delay + 10, "linear", alpha=1), frame(delay + 18, None, alpha=0)]})
texts = ["Title", "YearTitle", "UnderText"]
for t in texts:
    appear_slots.append({"slot": t, "frames": [frame(0, "none", alpha=0), frame(18, "linear", alpha=0), frame(26, None, alpha=1)]})
    appear.append({"bone": t, "frames": [frame(0, "none", scaleX=0.5, scaleY=0.5), frame(18, "easeOut", scaleX=0.5, scaleY=0.5), frame(26, None)]})
    disappear_slots.append({"slot": t, "frames": [frame(0, "linear", alpha=1), frame(6, None, alpha=0)]})
appear_slots.append({"slot": "Sky", "frames": [frame(0, "none", alpha=0), frame(8, "linear", alpha=0), frame(24, None, alpha=1)]})
disappear_slots.append({"slot": "Sky", "frames": [frame(0, "none", alpha=1), frame(4, "linear", alpha=1), frame(20, None, alpha=0)]})
arm.append({"name": "CloudTransition/Title", "bones": [B("Text", P("CloudTitle", 760, 170))]})
arm.append({"name": "CloudTransition/YearTitle", "bones": [B("Text", P("CloudYear", 420, 72))]})
arm.append({"name": "CloudTransition/UnderText", "bones": [B("Text", P("CloudUnder", 620, 64))]})
arm.append({"name": "CloudTransition", "bones": [
    B("Back", P("CloudBack", 1280, 720), pivot="topLeft"),
    B("Sky", "CloudTransition/Sky", x=640, y=360, scaleX=34, scaleY=18)] + puff_bones + [
    B("YearTitle", armature="CloudTransition/YearTitle", x=640, y=236),
    B("Title", armature="CloudTransition/Title", x=640, y=352),
    B("UnderText", armature="CloudTransition/UnderText", x=640, y=470)],
    "animations": [
        {"name": "CloudAppear", "duration": 30, "playTimes": 1, "bones": appear, "slots": appear_slots},
        {"name": "CloudDisappear", "duration": 30, "playTimes": 1, "bones": disappear, "slots": disappear_slots}]})

# ---- the revive dial -------------------------------------------------------------------------
A.add("Revive/Back", 112, 112,
      f'<circle cx="56" cy="56" r="52" fill="#1c2233" fill-opacity="0.85" stroke="{OUT}" stroke-width="5"/>'
      f'<circle cx="56" cy="56" r="41" fill="none" stroke="#39425c" stroke-width="14"/>')
seg = 360 / 16
a0, a1 = math.radians(-90 - seg / 2 - 0.8), math.radians(-90 + seg / 2 + 0.8)
def arc_pt(r, a): return f"{56 + r * math.cos(a):.2f} {56 + r * math.sin(a):.2f}"
A.add("Revive/Segment", 112, 112,
      f'<path d="M{arc_pt(48, a0)} A48 48 0 0 1 {arc_pt(48, a1)} L{arc_pt(34, a1)} A34 34 0 0 0 {arc_pt(34, a0)} Z" fill="#58e04a"/>')
A.add("Revive/Icon", 56, 52, heart().replace("#f03a2e", "#58e04a").replace("#ffb3a8", "#c8ffb8"), "0 0 54 50")
segments = [B(f"Segment{i + 1:02d}", "Revive/Segment", rotation=seg * (i + 0.5), alpha=0.0) for i in range(16)]
arm.append({"name": "Revive/Inner", "bones": segments,
            "animations": [{"name": "Pin", "duration": 48, "playTimes": 1, "slots": [
                {"slot": f"Segment{i + 1:02d}", "frames": [frame(0, "none", alpha=0), frame(3 * i, "linear", alpha=0), frame(3 * i + 3, None, alpha=1)]}
                for i in range(16)]}]})
arm.append({"name": "Revive", "bones": [B("Back", "Revive/Back"), B("Inner", armature="Revive/Inner"), B("Icon", "Revive/Icon")]})

# ---- the end-of-stage panel -----------------------------------------------------------------
A.add("EndStagePanel/Back", 780, 500,
      f'<rect x="4" y="10" width="772" height="486" rx="36" fill="#7a4b22"/>'
      f'<rect x="4" y="4" width="772" height="484" rx="36" fill="#f6e3b4" stroke="{OUT}" stroke-width="7"/>'
      f'<rect x="22" y="22" width="736" height="448" rx="26" fill="none" stroke="#e0c48a" stroke-width="5"/>')
A.add("EndStagePanel/Ribbon", 580, 116,
      f'<path d="M40 34 H4 L28 66 L4 98 H90 V34 Z M540 34 H576 L552 66 L576 98 H490 V34 Z" fill="#2a7fc1" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
      f'<path d="M70 10 Q290 -4 510 10 L520 92 Q290 78 60 92 Z" fill="#3fa1e8" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>'
      f'<path d="M82 22 Q290 10 498 22" stroke="#a8dcff" stroke-width="6" fill="none" stroke-linecap="round"/>')
arm.append({"name": "EndStagePanel/Header", "bones": [B("Ribbon", "EndStagePanel/Ribbon"), B("Title", P("HeaderTitle", 420, 60), y=-6)]})
A.add("EndStagePanel/Bro", 170, 170,
      f'<path d="M34 120 L14 50 M136 120 L156 50" stroke="#3d250f" stroke-width="20" stroke-linecap="round"/>'
      f'<path d="M34 120 L14 50 M136 120 L156 50" stroke="#8b5a2b" stroke-width="13" stroke-linecap="round"/>'
      f'<circle cx="14" cy="46" r="11" fill="#f2c99b" stroke="#3d250f" stroke-width="4"/><circle cx="156" cy="46" r="11" fill="#f2c99b" stroke="#3d250f" stroke-width="4"/>'
      + hedgehog(85, 100, 1.9) + f'<path d="M20 168 Q85 140 150 168 Z" fill="#3f8fdc" stroke="#3d250f" stroke-width="4"/>')
A.add("EndStagePanel/Bro2", 170, 170,
      f'<path d="M34 120 L14 50 M136 120 L156 50" stroke="#3d250f" stroke-width="20" stroke-linecap="round"/>'
      f'<path d="M34 120 L14 50 M136 120 L156 50" stroke="#b07a40" stroke-width="13" stroke-linecap="round"/>'
      f'<circle cx="14" cy="46" r="11" fill="#f2c99b" stroke="#3d250f" stroke-width="4"/><circle cx="156" cy="46" r="11" fill="#f2c99b" stroke="#3d250f" stroke-width="4"/>'
      + hedgehog(85, 100, 1.9, body="#b07a40", spikes="#8a5a2e", cap="#e8412c") + f'<path d="M20 168 Q85 140 150 168 Z" fill="#f08a2a" stroke="#3d250f" stroke-width="4"/>')
arm.append({"name": "EndStagePanel/Bros", "bones": [B("Bro1", "EndStagePanel/Bro", x=-250, y=-20, rotation=-8),
                                                     B("Bro2", "EndStagePanel/Bro2", x=250, y=-20, rotation=8)],
            "animations": [{"name": "endstagebros", "duration": 24, "playTimes": 0, "bones": [
                {"bone": "Bro1", "frames": [frame(0, "easeOut"), frame(6, "easeIn", y=-34, rotation=-6), frame(12, None), frame(24, None)]},
                {"bone": "Bro2", "frames": [frame(0, None), frame(12, "easeOut"), frame(18, "easeIn", y=-34, rotation=6), frame(24, None)]}]}]})
A.add("EndStagePanel/CardBack", 350, 250,
      f'<rect x="4" y="8" width="342" height="238" rx="24" fill="#c9a46a"/>'
      f'<rect x="4" y="4" width="342" height="236" rx="24" fill="#fff8e6" stroke="{OUT}" stroke-width="5"/>')
A.add("EndStagePanel/BestRibbon", 220, 40,
      f'<path d="M4 6 H216 L204 20 L216 34 H4 L16 20 Z" fill="#ffc52e" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')
A.add("EndStagePanel/NewBadge", 116, 64,
      f'<polygon points="{" ".join(f"{58 + (56 if i % 2 == 0 else 44) * math.cos(math.radians(i * 15)):.1f},{32 + (31 if i % 2 == 0 else 24) * math.sin(math.radians(i * 15)):.1f}" for i in range(24))}" '
      f'fill="#e8412c" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')
arm.append({"name": "EndStagePanel/NewRecord", "bones": [B("Badge", "EndStagePanel/NewBadge"), B("Text", P("NewRecordText", 80, 28))],
            "motions": [{"template": "pulse", "bone": "Badge", "amount": 0.5}]})
A.add("EndStagePanel/ProgressBack", 320, 46, f'<rect x="2.5" y="2.5" width="315" height="41" rx="20" fill="#3a3148" stroke="{OUT}" stroke-width="5"/>')
for name, c1, c2 in (("ProgressBlue", "#2fb0f0", "#a8e4ff"), ("ProgressGold", "#ffc52e", "#fff0a8"), ("ProgressRed", "#e8412c", "#ffa08e")):
    A.add(f"EndStagePanel/{name}", 254, 30, f'<rect width="254" height="30" rx="14" fill="{c1}"/><rect x="8" y="4" width="238" height="8" rx="4" fill="{c2}"/>')
A.add("Icons/Skull", 56, 56, skull(), "0 0 64 64")
for name, icon in (("XpProgress", "Icons/Xp"), ("GoldProgress", "Icons/Coin"), ("MonstersKilledProgress", "Icons/Skull")):
    arm.append({"name": f"EndStagePanel/{name}", "bones": [
        B("Back", "EndStagePanel/ProgressBack"),
        B("BlueBar", "EndStagePanel/ProgressBlue", x=28), B("GoldBar", "EndStagePanel/ProgressGold", x=28),
        B("RedBar", "EndStagePanel/ProgressRed", x=28),
        B("Icon", icon, x=-136, scale=0.85 if icon == "Icons/Coin" else 1),
        B("Text", P("ProgressText", 200, 30), x=28)]})
arm.append({"name": "EndStagePanel/PlayerCard", "bones": [
    B("CardBack", "EndStagePanel/CardBack"),
    B("Avatar", P("CardAvatar", 84, 84), x=-118, y=-72),
    B("PlayerName", P("PlayerName", 200, 36), x=50, y=-94),
    B("BestScore", "EndStagePanel/BestRibbon", x=50, y=-52),
    B("BestScoreTitle", P("BestScoreTitle", 180, 26), x=50, y=-52),
    B("NewRecord", armature="EndStagePanel/NewRecord", x=136, y=-122, rotation=12),
    B("XpProgress", armature="EndStagePanel/XpProgress", y=-2),
    B("GoldProgress", armature="EndStagePanel/GoldProgress", y=48),
    B("MonstersKilledProgress", armature="EndStagePanel/MonstersKilledProgress", y=98)]})
for name, face, dark in (("ButtonGreen", "#5cc531", "#2c6b12"), ("ButtonRed", "#e8412c", "#8a1e12")):
    A.add(f"EndStagePanel/{name}", 264, 68,
          f'<rect x="3" y="8" width="258" height="57" rx="22" fill="{dark}"/>'
          f'<rect x="3" y="3" width="258" height="56" rx="22" fill="{face}" stroke="{OUT}" stroke-width="5"/>'
          f'<rect x="18" y="10" width="228" height="12" rx="6" fill="#ffffff" fill-opacity="0.35"/>')
arm.append({"name": "EndStagePanel/Button", "bones": [
    B("BackRed", "EndStagePanel/ButtonRed"), B("Back", "EndStagePanel/ButtonGreen"),
    B("Text", P("ButtonText", 220, 38), y=-3), B("TextNoResize", P("ButtonText", 220, 38), y=-3)],
    "motions": [{"template": "press"}]})
A.add("EndStagePanel/ReplayBack", 360, 58,
      f'<rect x="3" y="3" width="714" height="110" rx="22" fill="#e9cf96" stroke="#b08a4a" stroke-width="4"/>', "0 0 720 116")
arm.append({"name": "EndStagePanel/ReplayWidget", "bones": [
    B("Back", "EndStagePanel/ReplayBack", scale=2),
    B("Title", P("ReplayTitle", 640, 32), y=-32),
    B("CancelButton", armature="EndStagePanel/Button", x=-150, y=18),
    B("ReplayButton", armature="EndStagePanel/Button", x=150, y=18)]})
A.add("EndStagePanel/FriendBack", 260, 40, f'<rect x="2" y="2" width="256" height="36" rx="18" fill="#3f8fdc" stroke="{OUT}" stroke-width="4"/>')
arm.append({"name": "EndStagePanel/AddAsFriend", "bones": [
    B("Back", "EndStagePanel/FriendBack"), B("Star", "Icons/Star", x=-104), B("StarOff", "Icons/StarOff", x=-104),
    B("Title", P("FriendTitle", 186, 26), x=22)]})
card_anim = lambda bone: {"bone": bone, "frames": [frame(0, "easeOut", scaleX=0.75, scaleY=0.75), frame(8, "easeInOut", scaleX=1.04, scaleY=1.04), frame(12, None)]}
arm.append({"name": "EndStagePanel/EndStagePanel", "bones": [
    B("BroMask", P("BroMask", 640, 180), y=-338),
    B("Bros", armature="EndStagePanel/Bros", y=-290),
    B("Back", "EndStagePanel/Back"),
    B("SinglePlayer", armature="EndStagePanel/PlayerCard", y=-42),
    B("Player1", armature="EndStagePanel/PlayerCard", x=-188, y=-42),
    B("Player2", armature="EndStagePanel/PlayerCard", x=188, y=-42),
    B("AddAsFriend", armature="EndStagePanel/AddAsFriend", x=188, y=104),
    B("ReplayWidget", armature="EndStagePanel/ReplayWidget", y=182),
    B("Header", armature="EndStagePanel/Header", y=-250)],
    "animations": [{"name": "endstagepanel", "duration": 16, "playTimes": 1,
                    "bones": [card_anim("SinglePlayer"), card_anim("Player1"), card_anim("Player2"),
                              {"bone": "ReplayWidget", "frames": [frame(0, "none", y=40), frame(6, "easeOut", y=40), frame(14, None)]}],
                    "slots": [{"slot": s, "frames": [frame(0, "linear", alpha=0), frame(6, None, alpha=1)]} for s in ("SinglePlayer", "Player1", "Player2", "Bros")] +
                             [{"slot": "ReplayWidget", "frames": [frame(0, "none", alpha=0), frame(6, "linear", alpha=0), frame(12, None, alpha=1)]}]}]})

write_armatures(ROOT, arm)
print(len(A.regions), "regions,", len(arm), "armatures")
