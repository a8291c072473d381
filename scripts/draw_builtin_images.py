#!/usr/bin/env python3
"""Draws the toolkit's built-in pictures (check strips, sort and drop marks,
expand buttons, editor glyphs, split and panning cursors, the action
images of tool bars, menus and tabs, with the search and tree tool bars'
ones) as 24-bit BMP
files into toolkit/graphics/images. The build compiles those files in; run
this again only to change a picture."""
import os
import struct
import sys

MAGENTA = (255, 0, 255)
GREEN_KEY = (0, 255, 0)
WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
BLACK = (0, 0, 0)
DARK_GREEN = (0, 128, 0)
NAVY = (0, 0, 128)
HOT = (255, 248, 208)
XP_BORDER = (28, 81, 128)
XP_FACE = (244, 244, 240)
XP_HOT = (252, 224, 160)
XP_PRESSED = (220, 220, 212)
XP_MARK = (33, 161, 33)
XP_DISABLED = (202, 200, 187)


class Picture:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def set(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def fill(self, left, top, right, bottom, color):
        for y in range(top, bottom):
            for x in range(left, right):
                self.set(x, y, color)

    def frame(self, left, top, right, bottom, light, dark):
        self.fill(left, top, right, top + 1, light)
        self.fill(left, top, left + 1, bottom, light)
        self.fill(left, bottom - 1, right, bottom, dark)
        self.fill(right - 1, top, right, bottom, dark)

    def line(self, x0, y0, x1, y1, color):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            self.set(x0, y0, color)
            if (x0, y0) == (x1, y1):
                return
            twice = 2 * error
            if twice >= dy:
                error += dy
                x0 += sx
            if twice <= dx:
                error += dx
                y0 += sy

    def disc(self, cx, cy, radius, color):
        for y in range(self.height):
            for x in range(self.width):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.set(x, y, color)

    def blit(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.set(left + x, top + y, other.pixels[y][x])

    def bmp(self):
        stride = (self.width * 3 + 3) // 4 * 4
        rows = b""
        for y in reversed(range(self.height)):
            row = b"".join(bytes((b, g, r)) for (r, g, b) in self.pixels[y])
            rows += row + b"\0" * (stride - len(row))
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def strip(images, background):
    size = images[0].height
    out = Picture(size * len(images), size, background)
    for i, image in enumerate(images):
        out.blit(image, i * size, 0)
    return out


# Check strips: image 0 empty; 1-8 radio buttons (unchecked, then checked;
# each normal, hot, pressed, disabled); 9-20 check boxes (unchecked, checked,
# mixed); 21-24 push buttons.
STATES = ("normal", "hot", "pressed", "disabled")


def check_mark(p, tick, color):
    if tick:
        for y0 in (9, 10):
            p.line(4, y0 - 2, 6, y0, color)
            p.line(6, y0, 11, y0 - 5, color)
    else:
        for y0 in (8, 9, 10):
            p.line(5, y0 - 2, 7, y0, color)
            p.line(7, y0, 10, y0 - 3, color)


def box(style, state, mark, tick):
    p = Picture(16, 16, MAGENTA)
    disabled = state == "disabled"
    if style == "xp":
        face = {"normal": XP_FACE, "hot": XP_HOT, "pressed": XP_PRESSED, "disabled": XP_FACE}[state]
        p.fill(2, 2, 15, 15, face)
        border = XP_DISABLED if disabled else XP_BORDER
        p.frame(2, 2, 15, 15, border, border)
        ink = XP_DISABLED if disabled else XP_MARK
    else:
        face = SILVER if state == "pressed" or disabled else (HOT if state == "hot" else WHITE)
        p.fill(2, 2, 15, 15, face)
        if style == "flat":
            p.frame(2, 2, 15, 15, GREY, GREY)
        elif style == "dark":
            p.frame(2, 2, 15, 15, GREY, WHITE)
            p.frame(3, 3, 14, 14, BLACK, SILVER)
        else:
            p.frame(2, 2, 15, 15, GREY, GREY)
            if state != "normal":
                p.frame(3, 3, 14, 14, SILVER, SILVER)
        ink = GREY if disabled else (DARK_GREEN if tick else BLACK)
    if mark == "checked":
        check_mark(p, tick, ink)
    elif mark == "mixed":
        p.fill(5, 5, 12, 12, ink)
    return p


def radio(style, state, checked, tick):
    p = Picture(16, 16, MAGENTA)
    disabled = state == "disabled"
    if style == "xp":
        ring, face = (XP_DISABLED if disabled else XP_BORDER), {"hot": XP_HOT, "pressed": XP_PRESSED}.get(state, XP_FACE)
        ink = XP_DISABLED if disabled else XP_MARK
    else:
        ring = GREY if style != "dark" or disabled else BLACK
        face = SILVER if state == "pressed" or disabled else (HOT if state == "hot" else WHITE)
        ink = GREY if disabled else (DARK_GREEN if tick else BLACK)
    p.disc(8, 8, 6.5, ring)
    p.disc(8, 8, 5.5, face)
    if checked:
        p.disc(8, 8, 2.5, ink)
    return p


def push(style, state):
    p = Picture(16, 16, MAGENTA)
    if style == "xp":
        face = {"hot": XP_HOT, "pressed": XP_PRESSED}.get(state, XP_FACE)
        p.fill(1, 1, 15, 15, face)
        border = XP_DISABLED if state == "disabled" else XP_BORDER
        p.frame(1, 1, 15, 15, border, border)
        return p
    p.fill(1, 1, 15, 15, SILVER)
    if state == "pressed":
        p.frame(1, 1, 15, 15, BLACK, WHITE)
        p.frame(2, 2, 14, 14, GREY, SILVER)
    else:
        p.frame(1, 1, 15, 15, WHITE, BLACK)
        p.frame(2, 2, 14, 14, SILVER if state == "disabled" else WHITE, GREY)
    return p


def check_strip(style, tick):
    images = [Picture(16, 16, MAGENTA)]
    images += [radio(style, s, checked, tick) for checked in (False, True) for s in STATES]
    images += [box(style, s, mark, tick) for mark in ("unchecked", "checked", "mixed") for s in STATES]
    images += [push(style, s) for s in STATES]
    return strip(images, MAGENTA)


def triangle(p, cx, top, height, down, color):
    for i in range(height):
        y = top + i
        half = (height - 1 - i) if down else i
        p.fill(cx - half, y, cx + half + 1, y + 1, color)


def utilities():
    images = []
    for right in (False, True):  # drop marks: an arrow pointing into the column
        p = Picture(16, 16, MAGENTA)
        for i in range(5):
            x = 15 - i if right else i
            p.fill(x, 8 - (4 - i), x + 1, 8 + (4 - i) + 1, BLACK)
        p.fill(0 if not right else 11, 7, 5 if not right else 16, 10, BLACK)
        images.append(p)
    for themed in (False, True):  # sort glyphs: descending, then ascending
        for down in (True, False):
            p = Picture(16, 16, MAGENTA)
            triangle(p, 8, 5, 5, down, GREY if themed else BLACK)
            images.append(p)
    return strip(images, MAGENTA)


def xp_button(plus):
    p = Picture(9, 9, WHITE)
    for y in range(1, 8):
        shade = 255 - y * 6
        p.fill(1, y, 8, y + 1, (shade, shade, shade - 8))
    p.frame(0, 0, 9, 9, (122, 152, 175), (122, 152, 175))
    p.fill(2, 4, 7, 5, BLACK)
    if plus:
        p.fill(4, 2, 5, 7, BLACK)
    return p


def wrapped():
    p = Picture(12, 12, GREEN_KEY)
    p.fill(9, 2, 10, 8, NAVY)
    p.fill(3, 7, 10, 8, NAVY)
    triangle_left = [(3, 7), (4, 6), (4, 8), (5, 5), (5, 9)]
    for x, y in triangle_left:
        p.set(x, y, NAVY)
    p.fill(5, 5, 6, 10, NAVY)
    return p


DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def bookmarks():
    images = []
    for n in range(10):
        p = Picture(12, 12, MAGENTA)
        p.fill(1, 0, 11, 12, NAVY)
        p.fill(2, 1, 10, 11, (64, 128, 255))
        for y in range(5):
            for x in range(3):
                if DIGITS[n][y * 3 + x] == "1":
                    p.fill(4 + x * 1, 3 + y, 5 + x * 1, 4 + y, WHITE)
        images.append(p)
    return strip(images, MAGENTA)


def arrow(p, cx, cy, dx, dy, length, color):
    """An arrow from the centre towards (dx, dy), with its head at the tip."""
    tipx, tipy = cx + dx * length, cy + dy * length
    p.line(cx + dx * 4, cy + dy * 4, tipx, tipy, color)
    for back in range(1, 4):
        bx, by = tipx - dx * back, tipy - dy * back
        if dx and dy:
            p.line(bx, tipy, tipx, tipy, color)
            p.line(tipx, by, tipx, tipy, color)
        else:
            p.line(bx - dy * back, by - dx * back, bx + dy * back, by + dx * back, color)


DIRECTIONS = {"N": (0, -1), "S": (0, 1), "W": (-1, 0), "E": (1, 0),
              "NE": (1, -1), "NW": (-1, -1), "SE": (1, 1), "SW": (-1, 1)}


def panning(directions):
    p = Picture(32, 32, MAGENTA)
    p.disc(16, 16, 3, BLACK)
    p.disc(16, 16, 2, WHITE)
    for name in directions:
        dx, dy = DIRECTIONS[name]
        arrow(p, 16, 16, dx, dy, 11 if not (dx and dy) else 8, BLACK)
    return p


def splitter(vertical_bar):
    p = Picture(32, 32, MAGENTA)
    if vertical_bar:  # a column splitter: a bar with arrows left and right
        p.fill(15, 8, 17, 24, BLACK)
        arrow(p, 15, 16, -1, 0, 8, BLACK)
        arrow(p, 16, 16, 1, 0, 8, BLACK)
    else:
        p.fill(8, 15, 24, 17, BLACK)
        arrow(p, 16, 15, 0, -1, 8, BLACK)
        arrow(p, 16, 16, 0, 1, 8, BLACK)
    return p


RED = (208, 32, 32)
DARK_RED = (128, 0, 0)
YELLOW = (248, 216, 72)
OCHRE = (176, 128, 24)
BLUE = (40, 96, 200)
LIGHT_BLUE = (160, 200, 240)
GREEN = (40, 160, 56)
PAPER = (252, 252, 252)


def page(p, left=3, right=13, fold=True):
    p.fill(left, 1, right, 15, PAPER)
    p.frame(left, 1, right, 15, GREY, GREY)
    p.frame(left, 1, right, 15, GREY, GREY)
    if fold:
        p.fill(right - 3, 1, right, 4, MAGENTA)
        p.line(right - 4, 1, right - 4, 4, GREY)
        p.line(right - 4, 4, right - 1, 4, GREY)
        p.line(right - 4, 1, right - 1, 4, GREY)


def text_lines(p, left, right, top, bottom, color=GREY):
    for y in range(top, bottom, 2):
        p.fill(left, y, right, y + 1, color)


def folder(p):
    p.fill(1, 4, 7, 6, OCHRE)
    p.fill(1, 6, 15, 14, YELLOW)
    p.frame(1, 6, 15, 14, OCHRE, OCHRE)


def lens(p, cx, cy):
    p.disc(cx, cy, 4, BLACK)
    p.disc(cx, cy, 3, LIGHT_BLUE)
    for d in range(4):
        p.line(cx + 3 + d, cy + 3 + d, cx + 4 + d, cy + 3 + d, BLACK)


def right_arrow(p, x0, x1, y, color):
    p.fill(x0, y - 1, x1, y + 1, color)
    for d in range(4):
        p.line(x1 - 3 + d, y - 3 + d, x1 - 3 + d, y + 2 - d, color)


def curved_arrow(p, forward, color):
    # An arc over the top and an arrow head at its end.
    for x in range(3, 13):
        y = 9 - int(5 * (1 - ((x - 8) / 5.0) ** 2) ** 0.5)
        p.set(x, y, color)
        p.set(x, y + 1, color)
    tip = 12 if forward else 3
    side = -1 if forward else 1
    for d in range(4):
        p.line(tip - d * 0 , 8 + d, tip + side * d, 8 + d, color)
    p.fill(tip - 3 if forward else tip, 11, (tip + 1) if forward else tip + 4, 12, color)


def step_picture(kind):
    p = Picture(16, 16, MAGENTA)
    text_lines(p, 7, 15, 3, 15, GREY)
    if kind == "into":
        p.fill(3, 1, 5, 10, BLUE)
        right_arrow(p, 3, 7, 11, BLUE)
    elif kind == "over":
        p.line(1, 12, 4, 3, BLUE)
        p.line(4, 3, 8, 3, BLUE)
        right_arrow(p, 1, 7, 12, BLUE)
    elif kind == "more":
        for y in (6, 12):
            right_arrow(p, 1, 7, y, BLUE)
    else:  # out
        p.fill(3, 6, 5, 15, BLUE)
        for d in range(4):
            p.line(4 - d, 2 + d, 4 + d, 2 + d, BLUE)
    return p


def action_images():
    """Tool bar, menu, tab and tree images, in the order the IDE's actions
    use them: 1-5 are the marks (bookmark, breakpoint, breakpoint on code,
    execution line, file), 9 and 10 the unmodified and modified tab."""
    pictures = []

    p = Picture(16, 16, MAGENTA)  # 0 new
    page(p)
    p.line(12, 9, 12, 15, YELLOW)
    p.line(9, 12, 15, 12, YELLOW)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 1 bookmark
    p.fill(4, 1, 12, 14, BLUE)
    for d in range(4):
        p.line(4 + d, 14 - d, 11 - d, 14 - d, MAGENTA)
    p.fill(4, 14, 12, 15, MAGENTA)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 2 breakpoint where no code is
    p.disc(8, 8, 5, GREY)
    p.disc(8, 8, 3, WHITE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 3 breakpoint on code
    p.disc(8, 8, 5, DARK_RED)
    p.disc(8, 8, 4, RED)
    p.set(6, 6, WHITE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 4 execution line
    right_arrow(p, 2, 13, 8, GREEN)
    p.fill(2, 6, 10, 11, GREEN)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 5 file
    page(p)
    text_lines(p, 5, 11, 6, 14)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 6 open
    folder(p)
    p.fill(4, 2, 10, 6, PAPER)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 7 save
    p.fill(1, 1, 15, 15, BLUE)
    p.fill(4, 1, 12, 7, PAPER)
    p.fill(4, 10, 12, 15, SILVER)
    p.fill(9, 11, 11, 14, BLUE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 8 find
    lens(p, 6, 6)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 9 tab, saved
    page(p)
    text_lines(p, 5, 11, 6, 14, SILVER)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 10 tab, modified
    page(p)
    text_lines(p, 5, 11, 6, 14, SILVER)
    p.disc(11, 11, 3, RED)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 11 run
    for x in range(4, 13):
        half = (12 - x) * 6 // 8
        p.fill(x, 8 - half, x + 1, 8 + half + 1, GREEN)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 12 pause
    p.fill(4, 3, 7, 13, BLUE)
    p.fill(9, 3, 12, 13, BLUE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 13 stop
    p.fill(3, 3, 13, 13, RED)
    p.frame(3, 3, 13, 13, DARK_RED, DARK_RED)
    pictures.append(p)

    for kind in ("into", "over", "more", "out"):  # 14-17 steps
        pictures.append(step_picture(kind))

    p = Picture(16, 16, MAGENTA)  # 18 copy
    page(p, 1, 10, False)
    page(p, 6, 15, False)
    text_lines(p, 8, 13, 4, 13)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 19 cut
    p.line(4, 1, 10, 10, GREY)
    p.line(11, 1, 5, 10, GREY)
    p.disc(4, 12, 2, BLUE)
    p.disc(11, 12, 2, BLUE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 20 paste
    p.fill(2, 3, 12, 15, OCHRE)
    p.fill(5, 1, 9, 4, GREY)
    page(p, 7, 15, False)
    pictures.append(p)

    for forward in (False, True):  # 21 undo, 22 redo
        p = Picture(16, 16, MAGENTA)
        curved_arrow(p, forward, BLUE)
        pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 23 word wrap
    text_lines(p, 1, 13, 3, 8, BLACK)
    p.fill(13, 5, 14, 11, BLUE)
    p.fill(6, 10, 14, 11, BLUE)
    for d in range(3):
        p.line(6 + d, 10 - d, 6 + d, 10 + d, BLUE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 24 special characters
    p.fill(6, 2, 8, 14, BLACK)
    p.fill(10, 2, 12, 14, BLACK)
    p.disc(5, 5, 3, BLACK)
    p.fill(6, 2, 13, 3, BLACK)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 25 options
    p.disc(8, 8, 6, GREY)
    for (x, y) in ((8, 1), (8, 14), (1, 8), (14, 8)):
        p.fill(x - 1, y - 1, x + 2, y + 2, GREY)
    p.disc(8, 8, 2, MAGENTA)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 26 help
    p.disc(8, 8, 7, BLUE)
    p.fill(6, 4, 10, 5, WHITE)
    p.fill(9, 5, 11, 8, WHITE)
    p.fill(7, 8, 9, 10, WHITE)
    p.fill(7, 11, 9, 13, WHITE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 27 about
    p.disc(8, 8, 7, BLUE)
    p.fill(7, 3, 9, 5, WHITE)
    p.fill(7, 6, 9, 13, WHITE)
    pictures.append(p)

    for expand in (True, False):  # 28 expand all, 29 collapse all
        p = Picture(16, 16, MAGENTA)
        p.fill(2, 2, 13, 13, WHITE)
        p.frame(2, 2, 13, 13, GREY, GREY)
        p.fill(4, 7, 11, 8, BLACK)
        if expand:
            p.fill(7, 4, 8, 11, BLACK)
        pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 30 clear
    for d in (0, 1):
        p.line(3 + d, 3, 12 + d, 12, RED)
        p.line(12 + d, 3, 3 + d, 12, RED)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 31 replace
    text_lines(p, 1, 8, 2, 7, BLACK)
    right_arrow(p, 2, 12, 10, BLUE)
    text_lines(p, 9, 15, 12, 15, BLACK)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 32 find next
    lens(p, 5, 5)
    right_arrow(p, 8, 15, 13, GREEN)
    pictures.append(p)

    return strip(pictures, MAGENTA)


# Letters of 4 x 6 pixels for the search options' pictures.
GLYPHS = {
    "A": ["0110", "1001", "1001", "1111", "1001", "1001"],
    "a": ["0000", "0110", "0001", "0111", "1001", "0111"],
    "b": ["1000", "1000", "1110", "1001", "1001", "1110"],
    ".": ["0000", "0000", "0000", "0000", "0110", "0110"],
    "*": ["0000", "1001", "0110", "1111", "0110", "1001"],
}


def letters(p, text, left, top, color):
    for i, c in enumerate(text):
        for y, row in enumerate(GLYPHS[c]):
            for x, bit in enumerate(row):
                if bit == "1":
                    p.set(left + i * 5 + x, top + y, color)


def cross(p, left, top, size, color):
    for d in (0, 1):
        p.line(left + d, top, left + size - 1 + d, top + size - 1, color)
        p.line(left + size - 1 + d, top, left + d, top + size - 1, color)


def search_images():
    """The IDE's search and tree tool bars, after the action images: mark
    all, replace all, case, whole words, regular expressions, selected text,
    backward, clear all, clear bookmarks, clear breakpoints."""
    pictures = []

    p = Picture(16, 16, MAGENTA)  # 0 mark all
    for y in (3, 8, 13):
        p.fill(1, y - 1, 15, y + 2, YELLOW)
        p.fill(3, y, 13, y + 1, BLACK)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 1 replace all
    text_lines(p, 1, 8, 1, 6, BLACK)
    right_arrow(p, 1, 11, 8, BLUE)
    right_arrow(p, 4, 14, 11, BLUE)
    text_lines(p, 9, 15, 13, 16, BLACK)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 2 match case
    letters(p, "Aa", 3, 5, BLACK)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 3 whole words
    letters(p, "ab", 3, 4, BLACK)
    p.fill(1, 3, 2, 13, BLUE)
    p.fill(14, 3, 15, 13, BLUE)
    p.fill(1, 12, 15, 13, BLUE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 4 regular expressions
    letters(p, ".*", 3, 5, DARK_RED)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 5 selected text
    text_lines(p, 1, 15, 2, 15, GREY)
    p.fill(3, 5, 13, 10, BLUE)
    text_lines(p, 3, 13, 6, 10, WHITE)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 6 backward
    lens(p, 10, 5)
    p.fill(1, 12, 9, 14, GREEN)
    for d in range(4):
        p.line(1 + d, 13 - d, 1 + d, 13 + d, GREEN)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 7 clear all
    cross(p, 1, 1, 9, RED)
    cross(p, 6, 6, 9, RED)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 8 clear bookmarks
    p.fill(2, 1, 8, 11, BLUE)
    for d in range(3):
        p.line(2 + d, 11 - d, 7 - d, 11 - d, MAGENTA)
    cross(p, 7, 7, 8, RED)
    pictures.append(p)

    p = Picture(16, 16, MAGENTA)  # 9 clear breakpoints
    p.disc(6, 6, 5, DARK_RED)
    p.disc(6, 6, 4, RED)
    cross(p, 7, 7, 8, BLACK)
    pictures.append(p)

    return strip(pictures, MAGENTA)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "toolkit",
                                                                   "graphics", "images")
    pictures = {
        "LT_CHECK_LIGHT": check_strip("light", False),
        "LT_CHECK_DARK": check_strip("dark", False),
        "LT_TICK_LIGHT": check_strip("light", True),
        "LT_TICK_DARK": check_strip("dark", True),
        "LT_FLAT": check_strip("flat", False),
        "LT_XP": check_strip("xp", True),
        "LT_UTILITIES": utilities(),
        "LT_XPBUTTONPLUS": xp_button(True),
        "LT_XPBUTTONMINUS": xp_button(False),
        "CodeEditWrapped": wrapped(),
        "CodeEditInternalImages": bookmarks(),
        "LT_HEADERSPLIT": splitter(True),
        "LT_VERTSPLIT": splitter(False),
        "LT_MOVEALL": panning(["N", "S", "W", "E"]),
        "LT_MOVEEW": panning(["W", "E"]),
        "LT_MOVENS": panning(["N", "S"]),
        "ToolkitActions": action_images(),
        "ToolkitSearchActions": search_images(),
    }
    for name in ("N", "S", "W", "E", "NE", "NW", "SE", "SW"):
        pictures["LT_MOVE" + name] = panning([name])
    os.makedirs(folder, exist_ok=True)
    for name, picture in pictures.items():
        with open(os.path.join(folder, name + ".bmp"), "wb") as out:
            out.write(picture.bmp())


if __name__ == "__main__":
    main()
