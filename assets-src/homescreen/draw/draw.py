#!/usr/bin/env python3
"""Writes the home bundle's armatures (assets-src/homescreen/armatures.json) and the pictures
that go with them which are drawn from numbers: the wheel's sectors, the two brothers of the
intro, the widgets' backs. Run it after changing the layout; it rewrites those files in full."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLE = os.path.dirname(HERE)
ART = os.path.join(BUNDLE, "art")
INK = "#3b2a1a"


def svg(path, w, h, body, view=None):
    view = view or f"0 0 {w} {h}"
    full = os.path.join(ART, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view}">\n{body}\n</svg>\n')


def placeholder(path, w, h):
    svg(path, w, h, f'<rect width="{w}" height="{h}" fill="#ff00ff" fill-opacity="0.012"/>')


# --- pictures ---------------------------------------------------------------------------------

def brother(path, shirt, pants, cap, tall):
    h = 120 if tall else 100
    s = h / 120
    def y(v):
        return v * s
    body = (
        f'<ellipse cx="40" cy="{y(116)}" rx="26" ry="5" fill="#000" fill-opacity="0.18"/>'
        f'<rect x="26" y="{y(78)}" width="11" height="{y(36)}" rx="4" fill="{pants}" stroke="{INK}" stroke-width="3"/>'
        f'<rect x="43" y="{y(78)}" width="11" height="{y(36)}" rx="4" fill="{pants}" stroke="{INK}" stroke-width="3"/>'
        f'<ellipse cx="31" cy="{y(114)}" rx="9" ry="5" fill="#5a3418" stroke="{INK}" stroke-width="3"/>'
        f'<ellipse cx="50" cy="{y(114)}" rx="9" ry="5" fill="#5a3418" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M18 {y(84)} Q16 {y(52)} 40 {y(48)} Q64 {y(52)} 62 {y(84)} Z" fill="{shirt}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
        f'<path d="M18 {y(58)} Q6 {y(70)} 10 {y(82)}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M18 {y(58)} Q6 {y(70)} 10 {y(82)}" fill="none" stroke="{shirt}" stroke-width="4" stroke-linecap="round"/>'
        f'<path d="M62 {y(58)} Q76 {y(50)} 74 {y(36)}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M62 {y(58)} Q76 {y(50)} 74 {y(36)}" fill="none" stroke="{shirt}" stroke-width="4" stroke-linecap="round"/>'
        f'<circle cx="74" cy="{y(34)}" r="5" fill="#f2c99b" stroke="{INK}" stroke-width="2.5"/>'
        f'<circle cx="10" cy="{y(84)}" r="5" fill="#f2c99b" stroke="{INK}" stroke-width="2.5"/>'
        f'<circle cx="40" cy="{y(30)}" r="20" fill="#f2c99b" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M19 {y(26)} Q22 {y(6)} 40 {y(6)} Q58 {y(6)} 61 {y(26)} Z" fill="{cap}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
        f'<path d="M40 {y(24)} L68 {y(26)}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        f'<path d="M40 {y(24)} L68 {y(26)}" stroke="{cap}" stroke-width="2.5" stroke-linecap="round"/>'
        f'<circle cx="34" cy="{y(32)}" r="3.2" fill="#fff" stroke="{INK}" stroke-width="1"/>'
        f'<circle cx="46" cy="{y(32)}" r="3.2" fill="#fff" stroke="{INK}" stroke-width="1"/>'
        f'<circle cx="35" cy="{y(33)}" r="1.6" fill="#111"/><circle cx="47" cy="{y(33)}" r="1.6" fill="#111"/>'
        f'<path d="M33 {y(41)} Q40 {y(46)} 47 {y(41)}" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>'
    )
    svg(path, 84, int(h + 4), body)


def sector_wedge():
    # One sector of the wheel, white (the game tints it), its point at the wheel's centre, facing up.
    r = 92
    half = math.radians(51.42 / 2)
    x1, y1 = r * math.sin(-half), -r * math.cos(half)
    x2, y2 = r * math.sin(half), -r * math.cos(half)
    w = 2 * r * math.sin(half) + 6
    body = (f'<path d="M0 0 L{x1:.1f} {y1:.1f} A{r} {r} 0 0 1 {x2:.1f} {y2:.1f} Z" fill="#ffffff" '
            f'stroke="#8a5a33" stroke-width="2.5" stroke-linejoin="round"/>')
    svg("SpinWheel Files/Sector", int(w), r + 3, body, view=f"{-w / 2:.1f} {-r - 1.5} {w:.1f} {r + 3}")


def widgets():
    svg("SpinWheel Files/Rim", 210, 210,
        '<circle cx="105" cy="105" r="100" fill="none" stroke="#8a5a33" stroke-width="8"/>'
        + "".join(f'<circle cx="{105 + 100 * math.sin(math.radians(a)):.1f}" cy="{105 - 100 * math.cos(math.radians(a)):.1f}" r="3.5" fill="#ffe9a8" stroke="{INK}" stroke-width="1.5"/>' for a in range(0, 360, 30))
        + f'<circle cx="105" cy="105" r="16" fill="#e8412c" stroke="#7a1a0e" stroke-width="3"/>'
        + '<circle cx="100" cy="100" r="4" fill="#ffb0a0"/>')
    svg("SpinWheel Files/Board", 300, 290,
        f'<rect x="4" y="4" width="292" height="282" rx="26" fill="#6fc2f2" stroke="{INK}" stroke-width="4"/>'
        '<rect x="14" y="14" width="272" height="40" rx="14" fill="#3e8fd1"/>'
        '<path d="M20 270 Q150 240 280 270" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6"/>')
    svg("Widgets/Bubble", 26, 26, f'<circle cx="13" cy="13" r="11" fill="#e8412c" stroke="{INK}" stroke-width="2.5"/>'
        '<circle cx="9" cy="9" r="3" fill="#ffb0a0"/>')
    svg("Widgets/PanelBack", 150, 56, f'<rect x="2" y="2" width="146" height="52" rx="16" fill="#1d3b6b" fill-opacity="0.55" stroke="{INK}" stroke-width="3"/>')
    svg("Widgets/BarBack", 120, 18, f'<rect x="1.5" y="1.5" width="117" height="15" rx="7.5" fill="#2b2b3a" stroke="{INK}" stroke-width="3"/>')
    svg("Widgets/BarFill", 112, 10, '<rect width="112" height="10" rx="5" fill="#8ee04a"/><rect x="4" y="2" width="104" height="3" rx="1.5" fill="#d6ffb0"/>')
    svg("Widgets/LvlStar", 34, 34, f'<path d="M17 2 L21.5 12 L32 13 L24 20.5 L26.5 31 L17 25.5 L7.5 31 L10 20.5 L2 13 L12.5 12 Z" fill="#f5b70a" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    svg("Widgets/AvatarFrame", 50, 50, f'<circle cx="25" cy="25" r="22" fill="#f3e6c8" stroke="{INK}" stroke-width="3"/>')
    svg("Widgets/Trophy", 30, 32, f'<path d="M8 3 H22 V11 Q22 20 15 21 Q8 20 8 11 Z" fill="#ffd23f" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
        f'<path d="M8 6 H3 Q3 14 9 14 M22 6 H27 Q27 14 21 14" fill="none" stroke="{INK}" stroke-width="2.5"/>'
        f'<rect x="8" y="24" width="14" height="6" rx="1.5" fill="#8a5a33" stroke="{INK}" stroke-width="2.5"/>')
    svg("Widgets/FlagSlot", 30, 22, f'<rect x="1.5" y="1.5" width="27" height="19" rx="3" fill="#f3e6c8" stroke="{INK}" stroke-width="2.5"/>')
    svg("Mail/Envelope", 50, 36, f'<rect x="2" y="4" width="46" height="30" rx="4" fill="#fff6e0" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M3 6 L25 22 L47 6" fill="none" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    svg("Mail/Letter", 34, 28, f'<rect x="2" y="2" width="30" height="24" rx="2" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
        '<path d="M7 9 H27 M7 14 H27 M7 19 H20" stroke="#8a8a8a" stroke-width="2"/>')
    svg("Mail/LetterMask", 46, 30, '<rect width="46" height="30" fill="#000000"/>')
    placeholder("Placeholders/SmallText", 60, 20)
    placeholder("Placeholders/Row", 110, 170)
    placeholder("Placeholders/RowButton", 100, 34)
    placeholder("Placeholders/Close", 40, 40)
    placeholder("Placeholders/Avatar", 40, 40)


# --- armatures --------------------------------------------------------------------------------

def b(name, image=None, armature=None, x=0, y=0, **extra):
    bone = {"name": name}
    if image:
        bone["image"] = image
    if armature:
        bone["armature"] = armature
    if x:
        bone["x"] = x
    if y:
        bone["y"] = y
    bone.update(extra)
    return bone


def grown(bones, factor):
    """The bones of a pop-up's armature drawn factor times as large: the pop-up rule shows a panel
    at about half its art's size on a phone, so its art is made at twice the size it shows."""
    out = []
    for bone in bones:
        bone = dict(bone)
        for k in ("x", "y"):
            if k in bone:
                bone[k] = round(bone[k] * factor, 2)
        if "scaleX" in bone or "scaleY" in bone:
            bone["scaleX"] = round(bone.get("scaleX", 1) * factor, 3)
            bone["scaleY"] = round(bone.get("scaleY", 1) * factor, 3)
        else:
            bone["scale"] = round(bone.get("scale", 1) * factor, 3)
        out.append(bone)
    return out


def frames_scale(bone, start, grow, end, small=0.01):
    return {"bone": bone, "frames": [
        {"frame": 0, "scaleX": small, "scaleY": small},
        {"frame": start, "scaleX": small, "scaleY": small, "tween": "easeOut"},
        {"frame": grow, "scaleX": 1.15, "scaleY": 1.15},
        {"frame": end}]}


def armatures():
    out = []
    A = out.append
    A({"name": "Homescreen/SkyBack", "bones": [b("Back", "Scene/SkyArea")]})
    A({"name": "Homescreen/Cloud", "bones": [b("Cloud", "Scene/Cloud")],
       "animations": [{"name": "start", "duration": 240, "playTimes": 0, "bones": [
           {"bone": "Cloud", "frames": [{"frame": 0}, {"frame": 120, "x": 36, "y": -4}, {"frame": 240}]}]}]})
    A({"name": "Homescreen/Clouds", "bones": [
        b("Cloud1", armature="Homescreen/Cloud", x=-230, y=-150),
        b("Cloud2", armature="Homescreen/Cloud", x=200, y=-125, scale=0.8)]})
    A({"name": "Homescreen/Boom", "bones": [b("Boom", "Effects/Boom", alpha=0.0)],
       "animations": [{"name": "boom", "duration": 12, "playTimes": 1, "bones": [
           {"bone": "Boom", "frames": [{"frame": 0, "scaleX": 0.2, "scaleY": 0.2, "tween": "easeOut"},
                                       {"frame": 5, "scaleX": 1.3, "scaleY": 1.3}, {"frame": 12, "scaleX": 1.6, "scaleY": 1.6}]}],
           "slots": [{"slot": "Boom", "frames": [{"frame": 0, "alpha": 1}, {"frame": 5, "alpha": 1}, {"frame": 12, "alpha": 0}]}]}]})
    A({"name": "Homescreen/Bro", "bones": [b("Bro", "Icons/Bro")],
       "animations": [{"name": "wave", "duration": 72, "playTimes": 0, "bones": [
           {"bone": "Bro", "frames": [{"frame": 0}, {"frame": 6, "rotation": -10}, {"frame": 12, "rotation": 10},
                                      {"frame": 18, "rotation": -6}, {"frame": 24}, {"frame": 72}]}],
           "events": [{"frame": 4, "name": "BroSound01"}, {"frame": 16, "name": "BroSound02"}]}]})
    A({"name": "Homescreen/SinglePlayerIcon", "bones": [b("Bro", armature="Homescreen/Bro")]})
    for name, back, icon, under in (("SinglePlayerButton", "Buttons/SingleBack", None, False),
                                    ("MultiplayerButton", "Buttons/MultiBack", "Icons/TwoBros", False),
                                    ("PlayWithFriendsButton", "Buttons/FriendsBack", "Icons/Friends", True)):
        bones = [b("Back", back)]
        if icon:
            bones.append(b("Icon", icon, x=-48, y=-2, scale=0.82))
        else:
            bones.append(b("Icon", armature="Homescreen/SinglePlayerIcon", x=-52, y=-4))
        if under:
            bones.append(b("Text", "Placeholders/ButtonText", x=22, y=-9, scaleY=0.8))
            bones.append(b("UnderText", "Placeholders/ButtonText", x=22, y=14, scaleX=0.9, scaleY=0.55))
        else:
            bones.append(b("Text", "Placeholders/ButtonText", x=22))
        A({"name": "Homescreen/" + name, "bones": bones, "motions": [{"template": "press"}]})
    A({"name": "Homescreen/CenterPanel", "bones": [
        b("SinglePlayerButton", armature="Homescreen/SinglePlayerButton"),
        b("MultiplayerButton", armature="Homescreen/MultiplayerButton", y=80),
        b("PlayWithFriendsButton", armature="Homescreen/PlayWithFriendsButton", y=160),
        b("BoomSinglePlayer", armature="Homescreen/Boom", scale=1.6),
        b("BoomMultiplayerButton", armature="Homescreen/Boom", y=80, scale=1.6),
        b("BoomPlayWithFriends", armature="Homescreen/Boom", y=160, scale=1.6)],
       "animations": [
           {"name": "start", "duration": 36, "playTimes": 1, "bones": [
               frames_scale("MultiplayerButton", 4, 9, 12), frames_scale("PlayWithFriendsButton", 12, 17, 20),
               frames_scale("SinglePlayerButton", 20, 25, 28)],
            "events": [{"frame": 4, "name": "Boom01"}, {"frame": 12, "name": "Boom02"}, {"frame": 20, "name": "Boom03"}]},
           {"name": "finish", "duration": 9, "playTimes": 1, "bones": [
               {"bone": n, "frames": [{"frame": 0, "scaleX": 0.6, "scaleY": 0.6, "tween": "easeOut"},
                                      {"frame": 6, "scaleX": 1.08, "scaleY": 1.08}, {"frame": 9}]}
               for n in ("SinglePlayerButton", "MultiplayerButton", "PlayWithFriendsButton")]}]})
    A({"name": "Homescreen/MailIndicator", "bones": [b("Back", "Widgets/Bubble"), b("Text", "Placeholders/SmallText", scale=0.4)],
       "motions": [{"template": "pulse", "bone": "Back", "amount": 0.4}]})
    A({"name": "Homescreen/Letter", "bones": [b("Paper", "Mail/Letter")],
       "animations": [{"name": "start", "duration": 24, "playTimes": 0, "bones": [
           {"bone": "Paper", "frames": [{"frame": 0, "y": 8, "tween": "easeOut"}, {"frame": 12, "y": -10, "tween": "easeIn"}, {"frame": 24, "y": 8}]}]}]})
    A({"name": "Homescreen/Mail", "bones": [b("Envelope", "Mail/Envelope"), b("Letter", armature="Homescreen/Letter", y=-4),
                                            b("LetterMask", "Mail/LetterMask", y=-12, alpha=0.0)],
       "motions": [{"template": "blink", "as": "Mail", "bone": "Envelope"}],
       "animations": [{"name": "NoMail", "duration": 1, "playTimes": 1}]})
    A({"name": "Homescreen/MailInbox", "bones": [b("Mail", armature="Homescreen/Mail"),
                                                 b("Indicator", armature="Homescreen/MailIndicator", x=22, y=-16)]})
    A({"name": "Homescreen/FreeCoinsWidget", "bones": [b("Icon", "Widgets/FreeCoins"),
                                                       b("Text", "Placeholders/SmallText", y=34, scaleX=1.3, scaleY=0.9)]})
    A({"name": "Homescreen/FacebookWidget", "bones": [b("Back", "Widgets/Facebook"),
                                                      b("Text1", "Placeholders/SmallText", x=14, y=-6, scaleX=1.2, scaleY=0.8),
                                                      b("Text2", "Placeholders/SmallText", x=14, y=9, scaleX=1.2, scaleY=0.6)]})
    A({"name": "Homescreen/TopLeftPanel", "bones": [
        b("MailInboxWidget", armature="Homescreen/MailInbox", x=34, y=30),
        b("FreeCoinsWidget", armature="Homescreen/FreeCoinsWidget", x=94, y=30),
        b("FacebookButton", armature="Homescreen/FacebookWidget", x=76, y=104)]})
    A({"name": "Homescreen/Lvl", "bones": [b("Star", "Widgets/LvlStar"), b("Text", "Placeholders/SmallText", scaleX=0.4, scaleY=0.7)]})
    A({"name": "Homescreen/UserProfileWidget", "bones": [
        b("Frame", "Widgets/PanelBack", x=52),
        b("Avatar", "Placeholders/Avatar", x=2),
        b("AvatarFrame", "Widgets/AvatarFrame", x=2, alpha=0.0),
        b("Name", "Placeholders/SmallText", x=70, y=-12, scaleX=1.5, scaleY=0.8),
        b("ProgressBarBack", "Widgets/BarBack", x=78, y=10, scaleX=0.92),
        b("ProgressBar", "Widgets/BarFill", x=26, y=5, pivot="topLeft", scaleX=0.9),
        b("Lvl", armature="Homescreen/Lvl", x=140, y=10)]})
    A({"name": "Homescreen/BottomLeftPanel", "bones": [
        b("OptionButton", "Widgets/Options", x=30, y=-30),
        b("UserProfileWidget", armature="Homescreen/UserProfileWidget", x=96, y=-30)]})
    A({"name": "Homescreen/RankWidget", "bones": [
        b("Back", "Widgets/PanelBack", x=40, scaleX=0.95, scaleY=1.05),
        b("OverallRankIcon", "Widgets/Trophy", y=-13, scale=0.8),
        b("OverallRankTitle", "Placeholders/SmallText", x=58, y=-13, scaleX=1.6, scaleY=0.85),
        b("CountryRankIcon", "Widgets/FlagSlot", y=14, scale=0.9),
        b("CountryRankTitle", "Placeholders/SmallText", x=58, y=14, scaleX=1.6, scaleY=0.85)]})
    A({"name": "Homescreen/TopRightPanel", "bones": [
        b("RankWidget", armature="Homescreen/RankWidget", x=-190, y=80),
        b("GoldBar", "Widgets/Bar", x=-200, y=24), b("GoldIcon", "Widgets/Coin", x=-254, y=24),
        b("GoldText", "Placeholders/Counter", x=-196, y=24), b("GoldAddButton", "Widgets/Add", x=-146, y=24),
        b("GoldOver", "Placeholders/HotSpot", x=-200, y=24),
        b("GemBar", "Widgets/Bar", x=-72, y=24), b("GemIcon", "Widgets/Gem", x=-126, y=24),
        b("GemText", "Placeholders/Counter", x=-68, y=24), b("GemAddButton", "Widgets/Add", x=-18, y=24),
        b("GemOver", "Placeholders/HotSpot", x=-72, y=24)]})
    A({"name": "Homescreen/ShopButton", "bones": [b("Icon", "Widgets/Shop"), b("Text", "Placeholders/SmallText", y=36, scaleX=1.2)],
       "motions": [{"template": "pulse", "bone": "Icon", "as": "pulse", "amount": 0.25}]})
    A({"name": "Homescreen/BottomRightPanel", "bones": [b("ShopButton", armature="Homescreen/ShopButton", x=-50, y=-56)]})
    for name, icon in (("QuickUpgradeBro", "Widgets/QuickUpgradeBro"), ("QuickUpgradeTraps", "Widgets/QuickUpgradeTraps")):
        A({"name": "Homescreen/" + name, "bones": [
            b("Icon", icon), b("Text", "Placeholders/SmallText", y=36, scaleX=1.1),
            b("Indicator", armature="Homescreen/MailIndicator", x=22, y=-22)]})
    A({"name": "Homescreen/UpgradingItems", "bones": [b("Slot1", "Widgets/SlotBack", x=-52), b("Slot2", "Widgets/SlotBack"),
                                                       b("Slot3", "Widgets/SlotBack", x=52)]})
    A({"name": "Homescreen/Interface", "bones": [
        b("CenterPanel", armature="Homescreen/CenterPanel", x=60, y=-70),
        b("TopLeftPanel", armature="Homescreen/TopLeftPanel", x=-360, y=-200),
        b("BottomLeftPanel", armature="Homescreen/BottomLeftPanel", x=-360, y=200),
        b("TopRightPanel", armature="Homescreen/TopRightPanel", x=360, y=-200),
        b("BottomRightPanel", armature="Homescreen/BottomRightPanel", x=360, y=200),
        b("QuickUpgradeBroButton", armature="Homescreen/QuickUpgradeBro", x=170, y=140),
        b("QuickUpgradeTrapsButton", armature="Homescreen/QuickUpgradeTraps", x=240, y=140),
        b("UpgradingItems", armature="Homescreen/UpgradingItems", x=60, y=168)]})
    rise = lambda bone, dy=400, end=40: {"bone": bone, "frames": [{"frame": 0, "y": dy, "tween": "easeOut"}, {"frame": end}]}
    A({"name": "Homescreen", "bones": [
        b("Back", "Scene/Back"),
        b("SkyBack", armature="Homescreen/SkyBack", y=-75),
        b("Sun", "Scene/Sun", x=250, y=-150),
        b("Cloud1Double", armature="Homescreen/Clouds"),
        b("Hills", "Scene/Hills", y=80),
        b("TreeLeft", "Scene/Tree", x=-300, y=70),
        b("TreeRight", "Scene/Tree", x=300, y=90, scale=0.9),
        b("House", "Scene/House", x=-200, y=40, scale=0.95),
        b("Path", "Scene/Path", x=-200, y=190),
        b("Fence", "Scene/Fence", x=200, y=150),
        b("BroTall", "Scene/BroTall", x=-110, y=110),
        b("BroShort", "Scene/BroShort", x=-60, y=120),
        b("Interface", armature="Homescreen/Interface")],
       "animations": [
           {"name": "Sky", "duration": 56, "playTimes": 1, "bones": [
               rise("SkyBack", 120), rise("Hills"), rise("TreeLeft"), rise("TreeRight"), rise("House"), rise("Path"),
               rise("Fence"),
               {"bone": "BroTall", "frames": [{"frame": 0, "x": -360}, {"frame": 36, "x": -360, "tween": "easeOut"}, {"frame": 52}]},
               {"bone": "BroShort", "frames": [{"frame": 0, "x": -360}, {"frame": 40, "x": -360, "tween": "easeOut"}, {"frame": 56}]}],
            "events": [{"frame": 1, "name": "Sky"}, {"frame": 20, "name": "Cloud1Double"}]},
           {"name": "Homescreen", "duration": 12, "playTimes": 1, "bones": [
               rise("Hills", 30, 12), rise("House", 30, 12), rise("Fence", 30, 12), rise("BroTall", 30, 12),
               rise("BroShort", 30, 12)],
            "events": [{"frame": 1, "name": "Cloud1Double"}]}]})
    # The free-coins rows: the wheel, the video, the invitation, side by side.
    row_bones = []
    for i, (row, icon, titles) in enumerate((("SpinWheel", "SpinWheel Files/SpinWheelGold", 2),
                                             ("Ads", "Panels/WatchAd", 3),
                                             ("InviteFriends", "Panels/Invite", 3))):
        x = -112 + 112 * i
        row_bones += [b(row + "Back", "Panels/OptionBack", x=x, y=10, scaleY=1.3)]
        row_bones += [b(row + "Icon", icon, x=x, y=-22, scale=1.2 if i == 0 else 1)]
        if titles == 2:
            row_bones += [b(row + "Title1", "Placeholders/SmallText", x=x, y=-63, scaleX=1.45),
                          b(row + "Title2", "Placeholders/SmallText", x=x, y=18, scaleX=1.45, scaleY=1.2)]
        else:
            row_bones += [b(row + "Title1", "Placeholders/SmallText", x=x - 20, y=-63, scaleX=0.95),
                          b(row + "Title2", "Placeholders/SmallText", x=x + 33, y=-63, scaleX=0.5),
                          b(row + "Title3", "Placeholders/SmallText", x=x, y=18, scaleX=1.45)]
        row_bones += [b(row + "Button", "Placeholders/RowButton", x=x, y=60),
                      b(row + "Over", "Placeholders/Row", x=x, y=0)]
    A({"name": "FreeCoinsOptions", "bones": grown([b("Back", "Placeholders/Row", scaleX=3.1, scaleY=1.08, y=-4)] + row_bones, 1.8),
       "motions": [{"template": "open"}]})
    # The wheel: seven sectors, each facing its own angle, under a fixed pointer at the top.
    sectors = [334.71428, 25.71428, 77.1427, 128.57, 179.99, 231.411, 282.839]
    A({"name": "SpinWheel/Part", "bones": [
        b("Back", "SpinWheel Files/Sector", pivot=[23, 95]),
        b("Icon", "Placeholders/SmallText", y=-48, scaleX=0.45, scaleY=1.2),
        b("Text", "Placeholders/SmallText", y=-76, scaleX=0.6, scaleY=0.9)]})
    A({"name": "SpinWheel/Inside", "bones": [
        b("Part" + str(i + 1), armature="SpinWheel/Part", rotation=round((p + 25.71) % 360, 3)) for i, p in enumerate(sectors)]
        + [b("Rim", "SpinWheel Files/Rim")]})
    A({"name": "SpinWheel", "bones": grown([
        b("Back", "Placeholders/Row", scaleX=2.73, scaleY=1.7),
        b("Board", "SpinWheel Files/Board"),
        b("Inside", armature="SpinWheel/Inside", y=18),
        b("Pointer", "SpinWheel Files/Pointer", y=-92),
        b("Text", "Placeholders/Title", y=-120),
        b("Close", "Panels/Close", x=134, y=-124)], 2),
       "motions": [{"template": "open"}]})
    return out


def main():
    brother("Scene/BroTall", "#2f7bd6", "#3b4a7a", "#d8352a", True)
    brother("Scene/BroShort", "#e8862c", "#5a4a3a", "#2f9e44", False)
    sector_wedge()
    widgets()
    with open(os.path.join(BUNDLE, "armatures.json"), "w") as f:
        json.dump({"frameRate": 24, "armatures": armatures()}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
