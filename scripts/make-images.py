#!/usr/bin/env python3
"""Draws every picture of the program from hand-written SVG and writes the PNG,
JPEG and GIF files under src/resources/assets/images/, and the desktop icon in
the hicolor theme's sizes under packaging/icons/.

Needs rsvg-convert (librsvg2-bin), convert (imagemagick) and qrencode. The output
is committed; run this again after changing a drawing:
    scripts/make-images.py
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "src", "resources", "assets", "images")
ICONS = os.path.join(ROOT, "packaging", "icons", "hicolor")

# One palette for everything.
WHITE = "#ffffff"
HOVER = "#0cc6e9"    # hover and highlight, the guide's accent
ACCENT = "#2f7cf6"   # the logo's blue
DARK = "#4a4a4a"     # icons on light panels
GREY = "#9a9a9a"
LIGHT = "#eef1f5"
RED = "#f26140"
GREEN = "#70b603"
KEY_BG = "rgba(0,0,0,0.5)"  # the round key icons: a half-black disc in a white ring
KEY_DISC = (f'<circle cx="12" cy="12" r="11.5" fill="{KEY_BG}"/>'
            f'<circle cx="12" cy="12" r="11.25" fill="none" stroke="#ffffff" stroke-width="0.75"/>')
FONT = "DejaVu Sans"

DOWNLOAD_PAGE = "https://www.quib.zovo.example/helper"

TMP = tempfile.mkdtemp(prefix="quib-images-")


def svg(w, h, body, vw=None, vh=None):
    vw = vw or w
    vh = vh or h
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {vw} {vh}">{body}</svg>')


def render(name, text, w, h):
    src = os.path.join(TMP, name.replace("/", "_") + ".svg")
    with open(src, "w") as f:
        f.write(text)
    dst = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    tmp_png = dst if dst.endswith(".png") else os.path.join(TMP, name.replace("/", "_") + ".png")
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", tmp_png, src], check=True)
    if not dst.endswith(".png"):
        subprocess.run(["convert", tmp_png, "-background", "white", "-flatten", "-quality", "92", dst], check=True)
    # Reproducible files: no time stamps in the PNG chunks.
    if dst.endswith(".png"):
        subprocess.run(["convert", dst, "-define", "png:exclude-chunks=date,time", "-strip", dst], check=True)
    return tmp_png


def stroke(c, w=2):
    return f'fill="none" stroke="{c}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"'


# Glyphs on a 24 x 24 grid, drawn in one colour.
def g_plus(c):
    return f'<path d="M12 5v14M5 12h14" {stroke(c, 2.4)}/>'

def g_minus(c):
    return f'<path d="M5 12h14" {stroke(c, 2.4)}/>'

def g_close(c):
    return f'<path d="M6 6l12 12M18 6L6 18" {stroke(c, 2.2)}/>'

def g_max(c):
    return f'<rect x="5" y="5" width="14" height="14" rx="1.5" {stroke(c)}/>'

def g_min(c):
    return f'<path d="M5 17h14" {stroke(c, 2.2)}/>'

def g_gear(c):
    teeth = "".join(
        f'<path d="M12 2.8v3" transform="rotate({a} 12 12)" {stroke(c, 3)}/>' for a in range(0, 360, 45))
    return teeth + f'<circle cx="12" cy="12" r="6" {stroke(c, 2.2)}/><circle cx="12" cy="12" r="2" fill="{c}"/>'

def g_question(c):
    return (f'<circle cx="12" cy="12" r="9.5" {stroke(c)}/>'
            f'<path d="M9.2 9.3a2.9 2.9 0 1 1 4.2 2.6c-.9.5-1.4 1.1-1.4 2.1v.6" {stroke(c, 2)}/>'
            f'<circle cx="12" cy="17.3" r="1.2" fill="{c}"/>')

def g_wifi(c):
    return (f'<path d="M2.5 9a14 14 0 0 1 19 0M5.5 12.4a9.5 9.5 0 0 1 13 0M8.6 15.7a5 5 0 0 1 6.8 0" {stroke(c)}/>'
            f'<circle cx="12" cy="19" r="1.6" fill="{c}"/>')

def g_toolbox(c):
    return (f'<rect x="3" y="8" width="18" height="12" rx="2" {stroke(c)}/>'
            f'<path d="M9 8V5.5h6V8M3 13h18M10.5 13v2h3v-2" {stroke(c)}/>')

def g_keyboard(c):
    keys = "".join(f'<rect x="{x}" y="{y}" width="2" height="2" rx=".4" fill="{c}"/>'
                   for y in (9, 12) for x in (5.5, 8.5, 11.5, 14.5, 17.5))
    return (f'<rect x="2" y="6" width="20" height="13" rx="2" {stroke(c)}/>' + keys +
            f'<path d="M8 16h8" {stroke(c, 2)}/>')

def g_cursor(c):
    return f'<path d="M6 3.5v15.5l4-3.8 2.8 6 2.6-1.2-2.8-5.9 5.6-.3z" {stroke(c, 1.8)}/>'

def g_slash(c):
    return f'<path d="M4 4l16 16" {stroke(c, 2.4)}/>'

def g_speaker(c):
    return f'<path d="M4 9.5h3.5L12 5.5v13l-4.5-4H4z" {stroke(c)}/>'

def g_waves(c):
    return f'<path d="M15.5 9a4.5 4.5 0 0 1 0 6M18 6.5a8 8 0 0 1 0 11" {stroke(c)}/>'

def g_phone(c):
    return (f'<rect x="6.5" y="2.5" width="11" height="19" rx="2" {stroke(c)}/>'
            f'<path d="M10.5 18.5h3" {stroke(c, 1.8)}/>')

def g_screenoff(c):
    return g_phone(c) + f'<path d="M13.6 8.2a3.2 3.2 0 1 0 .9 4.4 2.6 2.6 0 0 1-.9-4.4z" fill="{c}"/>'

def g_fullscreen(c):
    return f'<path d="M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5" {stroke(c, 2.2)}/>'

def g_eye(c):
    return (f'<path d="M2 12s3.6-6.5 10-6.5S22 12 22 12s-3.6 6.5-10 6.5S2 12 2 12z" {stroke(c)}/>'
            f'<circle cx="12" cy="12" r="3" {stroke(c)}/>')

def g_eye_off(c):
    return g_eye(c) + g_slash(c)

def g_bell(c):
    return (f'<path d="M6 16.5V11a6 6 0 0 1 12 0v5.5l1.5 1.5h-15z" {stroke(c)}/>'
            f'<path d="M10 20.5a2 2 0 0 0 4 0" {stroke(c)}/>')

def g_power(c):
    return f'<path d="M12 3v8M7 6.3a7.5 7.5 0 1 0 10 0" {stroke(c, 2.2)}/>'

def g_chevron_down(c):
    return f'<path d="M6 7l6 5 6-5M6 13l6 5 6-5" {stroke(c, 2.2)}/>'

def g_chevron_up(c):
    return f'<path d="M6 11l6-5 6 5M6 17l6-5 6 5" {stroke(c, 2.2)}/>'

def g_chevron_right(c):
    return f'<path d="M6 6l6 6-6 6M12 6l6 6-6 6" {stroke(c, 2.2)}/>'

def g_task(c):
    return f'<rect x="5.5" y="5.5" width="13" height="13" rx="2" {stroke(c, 2.2)}/>'

def g_home(c):
    return f'<circle cx="12" cy="12" r="7" {stroke(c, 2.2)}/>'

def g_back(c):
    return f'<path d="M17 5v14L6 12z" {stroke(c, 2.2)}/>'

def g_trash(c):
    return (f'<path d="M4 6.5h16M9.5 6.5V4h5v2.5M6 6.5l1 13.5h10l1-13.5" {stroke(c)}/>'
            f'<path d="M10 10v6.5M14 10v6.5" {stroke(c, 1.8)}/>')

def g_copy(c):
    return (f'<rect x="8" y="8" width="12" height="12" rx="2" {stroke(c)}/>'
            f'<path d="M16 8V5.5a1.5 1.5 0 0 0-1.5-1.5h-9A1.5 1.5 0 0 0 4 5.5v9A1.5 1.5 0 0 0 5.5 16H8" {stroke(c)}/>')

def g_code(c):
    return f'<path d="M8 7l-5 5 5 5M16 7l5 5-5 5M13.5 4.5l-3 15" {stroke(c)}/>'

def g_rule(c):
    ticks = "".join(f'<path d="M{x} 9.5v{3 if i % 2 == 0 else 1.8}" {stroke(c, 1.6)}/>'
                    for i, x in enumerate((6, 9, 12, 15, 18)))
    return f'<rect x="2.5" y="7.5" width="19" height="9" rx="1.5" {stroke(c)}/>' + ticks

def g_save(c):
    return (f'<path d="M4 4h12.5L20 7.5V20H4z" {stroke(c)}/>'
            f'<path d="M8 4v5h7V4M7.5 20v-6h9v6" {stroke(c)}/>')

def g_redo(c):
    return (f'<path d="M19 12a7 7 0 1 1-2.1-5" {stroke(c)}/>'
            f'<path d="M18 3.5v4.5h-4.5" {stroke(c)}/>')

def g_refresh(c):
    return (f'<path d="M19.5 10.5A7.7 7.7 0 0 0 5.6 8M4.5 13.5a7.7 7.7 0 0 0 13.9 2.5" {stroke(c)}/>'
            f'<path d="M5 3.8V8h4.2M19 20.2V16h-4.2" {stroke(c)}/>')

def g_bolt(c):
    return f'<path d="M13.5 2.5L5 13.5h6l-1 8 8.5-11h-6z" {stroke(c, 1.9)}/>'

def g_dpad(c):
    return (f'<path d="M9.5 3.5h5v6h6v5h-6v6h-5v-6h-6v-5h6z" {stroke(c, 1.6)}/>'
            f'<path d="M12 5.2l1.3 1.8h-2.6zM12 18.8l1.3-1.8h-2.6zM5.2 12l1.8-1.3v2.6zM18.8 12l-1.8-1.3v2.6z" '
            f'fill="{c}"/>')

def g_mouse(c, fill_button=None):
    body = (f'<rect x="6.5" y="3" width="11" height="18" rx="5.5" {stroke(c, 1.8)}/>'
            f'<path d="M6.5 10.5h11M12 3v7.5" {stroke(c, 1.6)}/>')
    if fill_button == "middle":
        body += f'<rect x="10.8" y="5" width="2.4" height="4" rx="1.2" fill="{c}"/>'
    return body


def icon(name, glyph, c, size=48):
    render(name, svg(size, size, glyph(c), 24, 24), size, size)


def text_glyph(txt, size=11):
    return lambda c: (f'<text x="12" y="{12 + size * 0.36:.2f}" font-family="{FONT}" font-size="{size}" '
                      f'font-weight="bold" fill="{c}" text-anchor="middle">{txt}</text>')


def key_icon(name, glyph):
    # Same look as the other key icons: a half-black disc with a white sign.
    body = KEY_DISC + \
        f'<g transform="translate(12 12) scale(0.72) translate(-12 -12)">{glyph(WHITE)}</g>'
    render("key-icons/" + name, svg(128, 128, body, 24, 24), 128, 128)


def badge(x, y, s, radius):
    return (f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{radius}" fill="{ACCENT}"/>'
            f'<text x="{x + s / 2}" y="{y + s * 0.66}" font-family="{FONT}" font-size="{s * 0.42}" '
            f'font-weight="bold" fill="{WHITE}" text-anchor="middle">Q+</text>')


def phone_frame(x, y, w, h, screen="#ffffff"):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{w * 0.1}" fill="#2b2f36"/>'
            f'<rect x="{x + w * 0.06}" y="{y + h * 0.07}" width="{w * 0.88}" height="{h * 0.83}" '
            f'rx="{w * 0.03}" fill="{screen}"/>'
            f'<circle cx="{x + w / 2}" cy="{y + h * 0.95}" r="{w * 0.035}" fill="#555"/>')


def toggle(x, y, on, scale=1.0):
    w, h = 34 * scale, 18 * scale
    fill = ACCENT if on else "#c4c8ce"
    knob_x = x + w - h / 2 if on else x + h / 2
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{h / 2}" fill="{fill}"/>'
            f'<circle cx="{knob_x}" cy="{y + h / 2}" r="{h / 2 - 2.5 * scale}" fill="{WHITE}"/>')


def settings_screen(title, rows, highlight):
    """A phone showing a settings page; the highlighted row has its switch on."""
    body = f'<rect width="300" height="380" fill="{LIGHT}"/>' + phone_frame(60, 10, 180, 360)
    body += f'<rect x="71" y="35" width="158" height="30" fill="{ACCENT}"/>'
    body += (f'<text x="80" y="55" font-family="{FONT}" font-size="{11 if len(title) < 20 else 9}" font-weight="bold" '
             f'fill="{WHITE}">{title}</text>')
    y = 75
    for i, row in enumerate(rows):
        on = i == highlight
        if on:
            body += f'<rect x="73" y="{y - 2}" width="154" height="44" rx="4" fill="#dff6fb" stroke="{HOVER}" ' \
                    f'stroke-width="2"/>'
        lines = row.split("\n")
        for j, line in enumerate(lines):
            body += (f'<text x="80" y="{y + 16 + j * 13}" font-family="{FONT}" font-size="9.5" '
                     f'fill="#333">{line}</text>')
        body += toggle(190, y + 12, on, 0.85)
        y += 50
    return body


def main():
    os.makedirs(OUT, exist_ok=True)

    # Title bar of the device window: white on the dark strip.
    icon("wifi_white.png", g_wifi, WHITE)
    icon("btn_setting_normal.png", g_gear, WHITE)
    icon("icon_question_normal.png", g_question, WHITE)
    icon("toolsbox.png", g_toolbox, WHITE)
    icon("icon_minimaze_normal.png", g_min, WHITE)
    icon("icon_maxmaze_normal.png", g_max, WHITE)
    icon("icon_close_normal.png", g_close, WHITE)
    icon("icon_close_hover.png", g_close, RED)

    # Tool box of the device window.
    icon("btn_keybroad_normal.png", g_keyboard, WHITE)
    icon("cursor_enable.png", g_cursor, HOVER)
    icon("cursor_disable.png", lambda c: g_cursor(c) + g_slash(c), WHITE)
    icon("audio_enable.png", lambda c: g_speaker(c) + g_waves(c), HOVER)
    icon("audio_disable.png", lambda c: g_speaker(c) + f'<path d="M15.5 9.5l5 5M20.5 9.5l-5 5" {stroke(c)}/>',
         WHITE)
    icon("screenoff.png", g_screenoff, WHITE)
    icon("full-screen.png", g_fullscreen, WHITE)
    icon("icon_unhide_24.png", g_eye, WHITE)
    icon("icon_hide_24.png", g_eye_off, WHITE)
    icon("vol_up.png", lambda c: g_speaker(c) + f'<path d="M15.5 12h6M18.5 9v6" {stroke(c)}/>', WHITE)
    icon("vol_down.png", lambda c: g_speaker(c) + f'<path d="M15.5 12h6" {stroke(c)}/>', WHITE)
    icon("notification.png", g_bell, WHITE)
    icon("power.png", g_power, WHITE)
    icon("more.png", g_chevron_down, WHITE)
    icon("less.png", g_chevron_up, WHITE)
    icon("left_hide.png", g_chevron_right, WHITE)
    for name, glyph in (("task", g_task), ("home", g_home), ("back", g_back)):
        icon(f"btn_{name}_normal.png", glyph, WHITE)
        icon(f"btn_{name}_hover.png", glyph, HOVER)
    render("toggle-on.png", svg(72, 40, toggle(1, 1, True), 36, 20), 72, 40)
    render("toggle-off.png", svg(72, 40, toggle(1, 1, False), 36, 20), 72, 40)

    # Editor and panels: dark on light.
    icon("add.png", g_plus, DARK)
    icon("clear.png", g_trash, DARK)
    icon("copy.png", g_copy, DARK)
    icon("code.png", g_code, DARK)
    icon("rule.png", g_rule, DARK)
    icon("eye.png", g_eye, DARK)
    icon("save.png", g_save, DARK)
    icon("redo.png", g_redo, DARK)
    icon("refresh.png", g_refresh, DARK)
    icon("quick_config.png", g_bolt, DARK)
    icon("setting.png", g_gear, DARK)
    # Window icons: the accent colour.
    icon("setting-icon.png", g_gear, ACCENT, 64)
    icon("question-icon.png", g_question, ACCENT, 64)
    icon("keyboard.png", g_keyboard, ACCENT, 64)
    render("nocolor.png", svg(48, 48,
                              f'<rect x="1" y="1" width="22" height="22" rx="3" fill="{WHITE}" stroke="{GREY}"/>'
                              f'<path d="M4 20L20 4" {stroke(RED, 2)}/>', 24, 24), 48, 48)
    render("ico_dpad_small.png", svg(128, 128, KEY_DISC +
                                     g_dpad(WHITE), 24, 24), 128, 128)
    render("mouse-show.png", svg(184, 256,
                                 f'<rect x="32" y="16" width="120" height="224" rx="60" fill="{LIGHT}" '
                                 f'stroke="{DARK}" stroke-width="4"/>'
                                 f'<path d="M32 100h120M92 16v84" stroke="{DARK}" stroke-width="3"/>'
                                 f'<rect x="84" y="38" width="16" height="40" rx="8" fill="{ACCENT}"/>'), 184, 256)

    # Key icons that join the existing round ones.
    key_icon("mmb.png", lambda c: g_mouse(c, "middle"))
    key_icon("quoteleft.png", text_glyph("~", 16))
    key_icon("lalt.png", text_glyph("Alt", 9))

    # Logos.
    render("logo-trim-s-bg-white.png", svg(128, 128, '<rect width="128" height="128" fill="#ffffff"/>' +
                                           badge(8, 8, 112, 24)), 128, 128)
    render("full-logo.png", svg(360, 96, badge(8, 8, 80, 18) +
                                f'<text x="104" y="66" font-family="{FONT}" font-size="46" font-weight="bold" '
                                f'fill="#333333">QUIB+</text>'), 360, 96)
    render("logo-f-bg-black.png", svg(480, 200, '<rect width="480" height="200" fill="#000000"/>' +
                                      badge(70, 50, 100, 22) +
                                      f'<text x="190" y="118" font-family="{FONT}" font-size="58" '
                                      f'font-weight="bold" fill="{WHITE}">QUIB+</text>'), 480, 200)
    render("bg/color_bg_black.png", svg(8, 8, '<rect width="8" height="8" fill="#000000"/>'), 8, 8)

    # Pictures of the guides and dialogs.
    render("guide-keybroad.png", svg(360, 130,
                                     f'<g opacity="0.2"><rect x="4" y="4" width="352" height="122" rx="14" '
                                     f'fill="none" stroke="{WHITE}" stroke-width="4"/>' +
                                     "".join(f'<rect x="{22 + i * 32}" y="{22 + r * 30}" width="24" height="22" '
                                             f'rx="4" fill="{WHITE}"/>' for r in range(2) for i in range(10)) +
                                     f'<rect x="86" y="86" width="188" height="22" rx="4" fill="{WHITE}"/></g>'),
           360, 130)
    render("android.png", svg(128, 128, phone_frame(34, 8, 60, 112, "#e3e7ec") +
                              f'<text x="64" y="78" font-family="{FONT}" font-size="34" font-weight="bold" '
                              f'fill="{GREY}" text-anchor="middle">?</text>'), 128, 128)
    render("sound_transfer.png", svg(300, 300,
                                     f'<rect width="300" height="300" fill="{LIGHT}"/>' +
                                     phone_frame(30, 60, 90, 170) +
                                     f'<g transform="translate(45 115) scale(2.5)">{g_speaker(ACCENT)}'
                                     f'{g_waves(ACCENT)}</g>'
                                     f'<path d="M130 145h40" {stroke(HOVER, 5)} stroke-dasharray="2 10"/>'
                                     f'<path d="M168 136l12 9-12 9" {stroke(HOVER, 5)}/>'
                                     f'<rect x="186" y="95" width="96" height="70" rx="6" fill="#2b2f36"/>'
                                     f'<rect x="192" y="101" width="84" height="58" rx="2" fill="{WHITE}"/>'
                                     f'<path d="M222 165h24l4 18h-32z" fill="#2b2f36"/>'
                                     f'<path d="M210 186h48" {stroke("#2b2f36", 5)}/>'
                                     f'<g transform="translate(210 106) scale(2)">{g_speaker(ACCENT)}</g>'), 300, 300)
    render("miui-guide-en.png", svg(300, 380, settings_screen(
        "Developer options",
        ["USB debugging", "USB debugging\n(Security settings)", "Install via USB", "Show taps"], 1)), 300, 380)
    render("alert_window_en.jpg", svg(300, 380, settings_screen(
        "Display over other apps", ["QUIB+ Helper\nAllow display over\nother apps", "Pointer location"], 0)),
        300, 380)

    # The phone cursor guide: a cursor that walks over the phone's screen.
    frames = []
    path = [(40, 60), (70, 90), (100, 120), (120, 160), (100, 200), (70, 210), (50, 170), (40, 120)]
    for i, (x, y) in enumerate(path):
        body = f'<rect width="240" height="300" fill="{LIGHT}"/>' + phone_frame(60, 14, 150, 272, "#1d2a3a")
        body += f'<circle cx="{70 + x}" cy="{30 + y}" r="16" fill="{HOVER}" opacity="0.25"/>'
        body += f'<g transform="translate({62 + x} {22 + y}) scale(1.6)">' \
                f'<path d="M0 0v15.5l4-3.8 2.8 6 2.6-1.2-2.8-5.9 5.6-.3z" fill="{WHITE}" ' \
                f'stroke="#111" stroke-width="1.2" stroke-linejoin="round"/></g>'
        frame_svg = os.path.join(TMP, f"cursor_{i}.svg")
        frame_png = os.path.join(TMP, f"cursor_{i}.png")
        with open(frame_svg, "w") as f:
            f.write(svg(240, 300, body))
        subprocess.run(["rsvg-convert", "-o", frame_png, frame_svg], check=True)
        frames.append(frame_png)
    gif = os.path.join(OUT, "mouse-cursor.gif")
    subprocess.run(["convert", "-delay", "25", "-loop", "0", *frames, "-layers", "Optimize", gif], check=True)

    # Help page: plain badges for the listed games, no one's artwork.
    games = [("pubgm-cn", "PG", "#e0a526", "CN"), ("pubgm-gb", "PG", "#e0a526", "GL"),
             ("ff", "FF", "#f26140", ""), ("codm-cn", "CM", "#4a5a3a", "CN"), ("codm-gb", "CM", "#4a5a3a", "GL"),
             ("cf", "CF", "#2f7cf6", ""), ("ko", "KO", "#8e44ad", ""), ("so2", "S2", "#16a085", "")]
    for name, letters, colour, region in games:
        body = f'<rect width="48" height="48" rx="10" fill="{colour}"/>'
        body += (f'<text x="24" y="{29 if not region else 25}" font-family="{FONT}" font-size="17" '
                 f'font-weight="bold" fill="{WHITE}" text-anchor="middle">{letters}</text>')
        if region:
            body += (f'<text x="24" y="40" font-family="{FONT}" font-size="9" fill="{WHITE}" '
                     f'text-anchor="middle">{region}</text>')
        render(f"games/{name}.png", svg(96, 96, body, 48, 48), 96, 96)

    # The helper app's download page, as a real QR code.
    qr = os.path.join(OUT, "helper_qrcode.png")
    subprocess.run(["qrencode", "-s", "6", "-m", "2", "-o", qr, DOWNLOAD_PAGE], check=True)
    subprocess.run(["convert", qr, "-define", "png:exclude-chunks=date,time", "-strip", qr], check=True)

    app_icon()

    shutil.rmtree(TMP)


# The desktop's icon for the program: the logo's blue tile with a Q and a plus
# drawn as shapes, not text, so that it looks the same whatever fonts the
# desktop has and stays legible at 16 pixels.
def app_icon():
    body = (f'<rect x="16" y="16" width="224" height="224" rx="52" fill="{ACCENT}"/>'
            f'<circle cx="108" cy="140" r="54" {stroke(WHITE, 26)}/>'
            f'<path d="M120 152l62 62" {stroke(WHITE, 26)}/>'
            f'<path d="M190 40v44M168 62h44" {stroke(WHITE, 18)}/>')
    text = svg(256, 256, body)
    scalable = os.path.join(ICONS, "scalable", "apps", "quib.svg")
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, "w") as f:
        f.write(text + "\n")
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        dst = os.path.join(ICONS, f"{size}x{size}", "apps", "quib.png")
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", dst, scalable], check=True)
        subprocess.run(["convert", dst, "-define", "png:exclude-chunks=date,time", "-strip", dst], check=True)


if __name__ == "__main__":
    for tool in ("rsvg-convert", "convert", "qrencode"):
        if not shutil.which(tool):
            sys.exit(f"make-images: {tool} is missing (scripts/install-deps.sh installs it)")
    main()
