# The drawings of the HUD bundle and the minimap parts, as SVG bodies.
import math
from svg import OUT, star_points, grey

def coin(s=64):
    c = s / 2
    return (f'<circle cx="{c}" cy="{c+2}" r="{c-3}" fill="#b36b00"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-4}" fill="#ffc52e" stroke="{OUT}" stroke-width="5"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-13}" fill="#ffdf5e" stroke="#d98f00" stroke-width="3.5"/>'
            f'<path d="M{c-4} {c-12} h8 v24 h-8 z" fill="#d98f00"/>'
            f'<path d="M{c-18} {c-14} a22 22 0 0 1 14 -10" stroke="#fff7c8" stroke-width="5" fill="none" stroke-linecap="round"/>')

def gem(s=64):
    return (f'<path d="M10 24 L21 9 H43 L54 24 L32 57 Z" fill="#e46ee8" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M10 24 H54 M21 9 L27 24 L32 57 L37 24 L43 9" stroke="#9c2fa8" stroke-width="2.5" fill="none" stroke-linejoin="round"/>'
            f'<path d="M27 24 L32 57 L21 24 Z" fill="#f6b6f8"/><path d="M16 22 L23 12" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')

def wave_icon():
    # an angry purple minion head: the wave of enemies
    return (f'<path d="M14 22 L8 6 L24 16 Z M50 22 L56 6 L40 16 Z" fill="#f4e9d8" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="32" cy="36" rx="26" ry="23" fill="#8c52d6" stroke="{OUT}" stroke-width="5"/>'
            f'<ellipse cx="24" cy="44" rx="14" ry="9" fill="#a77ae6" opacity="0.6"/>'
            f'<path d="M15 28 L27 33 M49 28 L37 33" stroke="{OUT}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="23" cy="37" r="5" fill="#fff"/><circle cx="41" cy="37" r="5" fill="#fff"/>'
            f'<circle cx="24" cy="38" r="2.6" fill="#111"/><circle cx="40" cy="38" r="2.6" fill="#111"/>'
            f'<path d="M22 49 Q32 44 42 49" stroke="{OUT}" stroke-width="4" fill="none" stroke-linecap="round"/>'
            f'<path d="M26 47 l2 4 l2 -4 M34 46 l2 4 l2 -4" fill="#fff"/>')

def house_icon():
    return (f'<rect x="14" y="30" width="44" height="32" fill="#f3d9a4" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M6 34 L36 8 L66 34 Z" fill="#e24a2f" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M16 30 L36 13 L46 21" stroke="#ff8a6a" stroke-width="3.5" fill="none" stroke-linecap="round"/>'
            f'<rect x="30" y="42" width="13" height="20" rx="2" fill="#8a5128" stroke="{OUT}" stroke-width="3.5"/>'
            f'<rect x="47" y="38" width="9" height="9" fill="#7fd0ff" stroke="{OUT}" stroke-width="3"/>'
            f'<rect x="48" y="12" width="7" height="12" fill="#8c8c96" stroke="{OUT}" stroke-width="3"/>')

def heart(w=54, h=50):
    return (f'<path d="M27 46 C8 33 3 24 3 16 C3 8 9 3 16 3 C21 3 25 6 27 10 C29 6 33 3 38 3 C45 3 51 8 51 16 C51 24 46 33 27 46 Z" '
            f'fill="#f03a2e" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M11 15 C11 11 14 9 17 9" stroke="#ffb3a8" stroke-width="4.5" fill="none" stroke-linecap="round"/>')

def level_star(s=124):
    c = s / 2
    return (f'<polygon points="{star_points(c, c+4, c-4, c*0.55)}" fill="#0d5f93" stroke-linejoin="round"/>'
            f'<polygon points="{star_points(c, c, c-5, c*0.55)}" fill="#2fb0f0" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>'
            f'<polygon points="{star_points(c, c+2, c*0.62, c*0.34)}" fill="#1a8fd0" opacity="0.55"/>'
            f'<path d="M{c-22} {c-18} L{c-8} {c-34}" stroke="#bdeaff" stroke-width="6" stroke-linecap="round"/>')

def energy_bolt(w=60, h=64):
    return (f'<path d="M36 3 L9 37 H28 L21 61 L51 24 H32 Z" fill="#ffd12e" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M33 12 L18 32" stroke="#fff6b0" stroke-width="4" stroke-linecap="round"/>')

def skull(s=64):
    return (f'<path d="M32 4 C15 4 6 15 6 28 C6 37 11 42 16 45 V56 H48 V45 C53 42 58 37 58 28 C58 15 49 4 32 4 Z" '
            f'fill="#f2efe6" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
            f'<ellipse cx="22" cy="29" rx="7.5" ry="8.5" fill="{OUT}"/><ellipse cx="42" cy="29" rx="7.5" ry="8.5" fill="{OUT}"/>'
            f'<path d="M32 36 L28 43 H36 Z" fill="{OUT}"/><path d="M25 49 V56 M32 49 V56 M39 49 V56" stroke="{OUT}" stroke-width="3.5"/>'
            f'<path d="M14 20 C16 14 21 10 27 9" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round"/>')

def bar(kind, w=90, h=36):
    if kind == "back":
        return (f'<rect x="2.5" y="2.5" width="{w-5}" height="{h-5}" rx="9" fill="#1c2233" stroke="{OUT}" stroke-width="5"/>'
                f'<rect x="6" y="{h-13}" width="{w-12}" height="6" rx="3" fill="#2e3650"/>')
    if kind == "inner":
        return (f'<rect x="6" y="6" width="{w-12}" height="{h-12}" rx="6" fill="#d8d8d8"/>'
                f'<rect x="6" y="6" width="{w-12}" height="{(h-12)*0.55:.1f}" rx="6" fill="#ffffff"/>')
    return (f'<rect x="10" y="8" width="{w-20}" height="6" rx="3" fill="#ffffff" fill-opacity="0.55"/>'
            f'<rect x="6" y="{h-11}" width="{w-12}" height="4" rx="2" fill="#000000" fill-opacity="0.12"/>')

def plaque(w, h, rx=18, fill="#1b2540", op=0.55):
    return (f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="{rx}" fill="{fill}" fill-opacity="{op}" '
            f'stroke="#0c1220" stroke-opacity="0.55" stroke-width="4"/>')

def round_button(s, face, rim, icon):
    c = s / 2
    return (f'<circle cx="{c}" cy="{c+3}" r="{c-3}" fill="{OUT}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-5}" fill="{face}" stroke="{OUT}" stroke-width="5"/>'
            f'<circle cx="{c}" cy="{c+4}" r="{c-14}" fill="{rim}" opacity="0.55"/>'
            f'<path d="M{c-c*0.55:.1f} {c-c*0.3:.1f} A{c*0.62:.1f} {c*0.62:.1f} 0 0 1 {c-c*0.1:.1f} {c-c*0.62:.1f}" stroke="#ffffff" '
            f'stroke-opacity="0.7" stroke-width="{s*0.06:.1f}" fill="none" stroke-linecap="round"/>' + icon)

def gear(cx, cy, r, teeth=8, fill="#ffffff"):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.74
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r*0.32:.1f}" fill="#3b6fb6" stroke="{OUT}" stroke-width="4"/>')

def sword(cx, cy, scale, blade="#ffffff", hilt="#ffd12e", out=OUT):
    s = scale
    def p(x, y): return f"{cx + x*s:.1f} {cy + y*s:.1f}"
    return (f'<g transform="rotate(-45 {cx} {cy})">'
            f'<path d="M{p(-7,24)} L{p(-7,-44)} L{p(0,-58)} L{p(7,-44)} L{p(7,24)} Z" fill="{blade}" stroke="{out}" stroke-width="{5*s:.1f}" stroke-linejoin="round"/>'
            f'<path d="M{p(0,-48)} L{p(0,18)}" stroke="#c9d6e6" stroke-width="{3*s:.1f}"/>'
            f'<rect x="{cx-22*s:.1f}" y="{cy+22*s:.1f}" width="{44*s:.1f}" height="{10*s:.1f}" rx="{4*s:.1f}" fill="{hilt}" stroke="{out}" stroke-width="{5*s:.1f}"/>'
            f'<rect x="{cx-5*s:.1f}" y="{cy+32*s:.1f}" width="{10*s:.1f}" height="{18*s:.1f}" fill="#8a5128" stroke="{out}" stroke-width="{4*s:.1f}"/>'
            f'<circle cx="{cx}" cy="{cy+54*s:.1f}" r="{6*s:.1f}" fill="{hilt}" stroke="{out}" stroke-width="{4*s:.1f}"/></g>')

def attack_face(s, face, dark, pressed=False):
    c = s / 2
    off = 4 if pressed else 0
    return (f'<circle cx="{c}" cy="{c}" r="{c-3}" fill="{dark}"/>'
            f'<circle cx="{c}" cy="{c-4+off}" r="{c-8}" fill="{face}"/>'
            f'<ellipse cx="{c}" cy="{c*0.62+off:.1f}" rx="{c*0.62:.1f}" ry="{c*0.36:.1f}" fill="#ffffff" fill-opacity="{0.12 if pressed else 0.25}"/>'
            + sword(c, c + 2 + off, s / 150))

def trap_inner():
    """The trap pictures: the drawings of the small global icons without their round back."""
    return {
        "Ballista": '<path d="M14 34 Q40 18 66 34" stroke="#7a4b22" stroke-width="5" fill="none" stroke-linecap="round"/><path d="M14 34 L40 48 L66 34" stroke="#eeeeee" stroke-width="1.5" fill="none"/><path d="M40 62 V22 M34 28 L40 18 L46 28" stroke="#4a5a78" stroke-width="3.5" fill="#dfe6ee" stroke-linejoin="round"/><rect x="26" y="48" width="28" height="10" rx="3" fill="#a8692f" stroke="#5a3516" stroke-width="2.5"/><path d="M28 58 l-6 10 M52 58 l6 10" stroke="#5a3516" stroke-width="3"/>',
        "Cannon": '<rect x="18" y="30" width="40" height="18" rx="9" transform="rotate(-20 38 39)" fill="#3d3d46" stroke="#111" stroke-width="3"/><circle cx="34" cy="54" r="12" fill="#a8692f" stroke="#5a3516" stroke-width="3"/><circle cx="34" cy="54" r="3" fill="#5a3516"/><circle cx="64" cy="22" r="5" fill="#3d3d46"/>',
        "DartThrower": '<rect x="24" y="30" width="32" height="30" rx="4" fill="#6b8e23" stroke="#33460f" stroke-width="3"/><circle cx="40" cy="45" r="7" fill="#33460f"/><path d="M44 45 H70 M64 40 L70 45 L64 50" stroke="#e8412c" stroke-width="3" fill="none" stroke-linecap="round"/><path d="M28 60 l-4 8 M52 60 l4 8" stroke="#33460f" stroke-width="3"/>',
        "Dog": '<ellipse cx="42" cy="50" rx="20" ry="13" fill="#c98a4a" stroke="#5a3516" stroke-width="3"/><circle cx="26" cy="36" r="12" fill="#c98a4a" stroke="#5a3516" stroke-width="3"/><path d="M16 28 l-4 14 l8 -4 z" fill="#7a4b22"/><circle cx="24" cy="34" r="2.5" fill="#111"/><ellipse cx="17" cy="39" rx="3" ry="2.4" fill="#111"/><path d="M30 60 v8 M50 60 v8 M60 46 q8 -6 6 -14" stroke="#5a3516" stroke-width="4" fill="none" stroke-linecap="round"/><rect x="24" y="44" width="10" height="4" rx="2" fill="#e8412c"/>',
        "Dynamite": '<g transform="rotate(-12 40 46)"><rect x="22" y="30" width="11" height="32" rx="3" fill="#e8412c" stroke="#7a1a0e" stroke-width="2.5"/><rect x="34" y="30" width="11" height="32" rx="3" fill="#e8412c" stroke="#7a1a0e" stroke-width="2.5"/><rect x="46" y="30" width="11" height="32" rx="3" fill="#e8412c" stroke="#7a1a0e" stroke-width="2.5"/><rect x="20" y="42" width="39" height="6" fill="#5a3516"/></g><path d="M40 30 Q46 18 54 20" stroke="#5a3516" stroke-width="2.5" fill="none"/><path d="M54 20 l4 -6 l2 6 l6 -2 l-4 5 z" fill="#ffd23f" stroke="#ff7a00" stroke-width="1.5"/>',
        "Scarecrow": '<path d="M40 30 V70 M18 40 H62" stroke="#7a4b22" stroke-width="5" stroke-linecap="round"/><circle cx="40" cy="26" r="11" fill="#f2d27a" stroke="#7a4b22" stroke-width="2.5"/><path d="M26 20 h28 l-4 -8 h-20 z" fill="#8a5a2e" stroke="#5a3516" stroke-width="2"/><circle cx="36" cy="26" r="2" fill="#333"/><circle cx="44" cy="26" r="2" fill="#333"/><path d="M28 40 h24 v14 h-24 z" fill="#3f8fdc" stroke="#1f4f8a" stroke-width="2"/><path d="M16 40 l-4 6 M64 40 l4 6" stroke="#e0b84a" stroke-width="3"/>',
        "Spike": '<ellipse cx="40" cy="56" rx="26" ry="8" fill="#8a6a3e"/><path d="M20 56 L26 30 L32 56 M34 56 L40 22 L46 56 M48 56 L54 30 L60 56" fill="#dfe6ee" stroke="#4a5a78" stroke-width="2.5" stroke-linejoin="round"/>',
        "SpikeWall": '<rect x="14" y="36" width="52" height="24" rx="3" fill="#a8692f" stroke="#5a3516" stroke-width="3"/><path d="M18 36 l5 -16 l5 16 M30 36 l5 -16 l5 16 M42 36 l5 -16 l5 16 M54 36 l5 -14 l4 14" fill="#dfe6ee" stroke="#4a5a78" stroke-width="2.5" stroke-linejoin="round"/><path d="M14 48 h52" stroke="#5a3516" stroke-width="2"/>',
        "TNTMine": '<ellipse cx="40" cy="52" rx="26" ry="12" fill="#5a5a62" stroke="#222" stroke-width="3"/><ellipse cx="40" cy="46" rx="22" ry="10" fill="#7a7a84" stroke="#222" stroke-width="2.5"/><rect x="30" y="36" width="20" height="10" rx="2" fill="#e8412c" stroke="#7a1a0e" stroke-width="2"/><path d="M32 38.5 h5 M34.5 38.5 v5 M38.5 43.5 v-5 l4 5 v-5 M43.5 38.5 h5 M46 38.5 v5" stroke="#fff" stroke-width="1.4" fill="none"/><circle cx="40" cy="30" r="4" fill="#ff3b2f" stroke="#7a1a0e" stroke-width="1.5"/>',
    }

def padlock():
    return (f'<path d="M26 38 V28 A14 14 0 0 1 54 28 V38" stroke="{OUT}" stroke-width="11" fill="none"/>'
            f'<path d="M26 38 V28 A14 14 0 0 1 54 28 V38" stroke="#b8c0cc" stroke-width="5" fill="none"/>'
            f'<rect x="17" y="36" width="46" height="34" rx="6" fill="#f0b43c" stroke="{OUT}" stroke-width="4.5"/>'
            f'<circle cx="40" cy="50" r="5" fill="{OUT}"/><path d="M40 52 V61" stroke="{OUT}" stroke-width="4.5" stroke-linecap="round"/>'
            f'<path d="M22 42 H40" stroke="#ffe29a" stroke-width="3.5" stroke-linecap="round"/>')

def hedgehog(cx, cy, s, body="#8b5a2b", spikes="#6b4423", cap=None):
    """A hero head (the spiky-haired hero of the game), facing front."""
    def t(x, y): return f"{cx + (x-34)*s:.1f} {cy + (y-34)*s:.1f}"
    sp = "M" + " L".join(t(x, y) for x, y in [(8,40),(2,32),(10,28),(4,18),(15,18),(14,8),(24,12),(29,2),(36,12),(43,4),(46,14),(55,10),(54,20),(62,22),(56,30),(62,36)]) + " Z"
    w = 2.5 * s
    out = (f'<path d="{sp}" fill="{spikes}" stroke="#3d250f" stroke-width="{w:.1f}" stroke-linejoin="round"/>'
           f'<ellipse cx="{cx + 0*s:.1f}" cy="{cy + 2*s:.1f}" rx="{21*s:.1f}" ry="{20*s:.1f}" fill="{body}" stroke="#3d250f" stroke-width="{w:.1f}"/>'
           f'<ellipse cx="{cx + 2*s:.1f}" cy="{cy + 7*s:.1f}" rx="{15*s:.1f}" ry="{13*s:.1f}" fill="#f2c99b"/>'
           f'<circle cx="{cx - 4*s:.1f}" cy="{cy + 1*s:.1f}" r="{3.8*s:.1f}" fill="#fff"/><circle cx="{cx + 8*s:.1f}" cy="{cy + 1*s:.1f}" r="{3.8*s:.1f}" fill="#fff"/>'
           f'<circle cx="{cx - 3*s:.1f}" cy="{cy + 2*s:.1f}" r="{2*s:.1f}" fill="#111"/><circle cx="{cx + 9*s:.1f}" cy="{cy + 2*s:.1f}" r="{2*s:.1f}" fill="#111"/>'
           f'<ellipse cx="{cx + 2*s:.1f}" cy="{cy + 8*s:.1f}" rx="{3.2*s:.1f}" ry="{2.4*s:.1f}" fill="#3d250f"/>'
           f'<path d="M{t(29,47)} Q{t(36,53)} {t(43,47)}" stroke="#3d250f" stroke-width="{2*s:.1f}" fill="none" stroke-linecap="round"/>')
    if cap:
        out += (f'<path d="M{t(12,22)} Q{t(34,2)} {t(56,22)} Z" fill="{cap}" stroke="#3d250f" stroke-width="{w:.1f}" stroke-linejoin="round"/>'
                f'<path d="M{t(40,20)} Q{t(58,18)} {t(66,24)} L{t(54,25)} Z" fill="{cap}" stroke="#3d250f" stroke-width="{w:.1f}" stroke-linejoin="round"/>')
    return out

def puff(w, h, seed):
    """A cumulus puff: overlapping discs, lit from above, with a blue-grey underside."""
    import random
    rnd = random.Random(seed)
    blobs = []
    n = 7
    for i in range(n):
        x = w * (0.16 + 0.68 * i / (n - 1)) + rnd.uniform(-12, 12)
        top = 1 - abs(i - (n - 1) / 2) / ((n - 1) / 2)
        r = h * (0.2 + 0.16 * top) + rnd.uniform(-8, 8)
        y = h * 0.62 - top * h * 0.18 + rnd.uniform(-6, 6)
        blobs.append((x, y, r))
    base = "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}"/>' for x, y, r in blobs)
    body = (f'<ellipse cx="{w/2}" cy="{h*0.72:.1f}" rx="{w*0.42:.1f}" ry="{h*0.2:.1f}"/>' + base)
    shade = "".join(f'<circle cx="{x+6:.1f}" cy="{y+r*0.35:.1f}" r="{r*0.8:.1f}"/>' for x, y, r in blobs)
    light = "".join(f'<circle cx="{x-r*0.25:.1f}" cy="{y-r*0.3:.1f}" r="{r*0.55:.1f}"/>' for x, y, r in blobs)
    return (f'<g fill="#8fb2d6" stroke="#6f93bb" stroke-width="10">{body}</g>'
            f'<g fill="#ffffff">{body}</g>'
            f'<g fill="#d7e6f5">{shade}</g>'
            f'<g fill="#ffffff">{light}</g>')
