#!/usr/bin/env python3
"""Writes the fuzz seed corpora from the files a build and a run make, cut down to a few KiB.

Usage: make_seeds.py ASSETS DATA_FOLDER
  ASSETS       the build's generated assets (build/release/assets)
  DATA_FOLDER  a run's "Tornavel/Marvessa Quentos" folder (juego.log, Launcher.ini)
Needs ImageMagick and python3-cryptography. The corpora land beside this script in corpus/.
"""
import os
import struct
import subprocess
import sys

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

HERE = os.path.dirname(os.path.abspath(__file__))
FUZZ_KEY = b"MQ-fuzz-key-01-not-a-secret-----"  # the key of pack_checks.h
PACK_HEADER = bytes([0x4D, 0x51, 0x50, 0x4B, 0x06, 0x00, 0x00, 0x01])


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def rle_channel(values):
    """New-style Radiance run-length coding of one channel of one row."""
    out, i = bytearray(), 0
    while i < len(values):
        run = 1
        while i + run < len(values) and run < 127 and values[i + run] == values[i]:
            run += 1
        if run >= 3:
            out += bytes([128 + run, values[i]])
            i += run
            continue
        start = i
        while i < len(values) and i - start < 128 and not (
                i + 2 < len(values) and values[i] == values[i + 1] == values[i + 2]):
            i += 1
        out += bytes([i - start]) + bytes(values[start:i])
    return out


def sky_rows(path, count):
    """Header lines and the first `count` decoded rows (lists of RGBE pixels) of the real sky."""
    data = open(path, "rb").read()
    position, header = 0, []
    while True:
        end = data.index(b"\n", position)
        line = data[position:end]
        position = end + 1
        if line.startswith(b"-Y"):
            width = int(line.split()[3])
            break
        header.append(line)
    rows = []
    for _ in range(count):
        position += 4
        channels = []
        for _ in range(4):
            values = []
            while len(values) < width:
                c = data[position]
                position += 1
                if c > 128:
                    values += [data[position]] * (c - 128)
                    position += 1
                else:
                    values += list(data[position:position + c])
                    position += c
            channels.append(values)
        rows.append(channels)
    return header, rows


def sky_seed(header, rows, width):
    out = bytearray(b"\n".join(header) + b"\n")
    out += b"-Y %d +X %d\n" % (len(rows), width)
    for channels in rows:
        out += bytes([2, 2, width >> 8, width & 0xFF])
        for values in channels:
            out += rle_channel(values[:width])
    return bytes(out)


def obj_seed(path, entries, faces):
    """The comments, the first `entries` of each list and the faces that use only those."""
    kept, counts, face_count = [], {"v": 0, "vt": 0, "vn": 0}, 0
    for line in open(path, "rb").read().split(b"\n"):
        word = line.split(b" ", 1)[0].decode()
        if word in counts:
            if counts[word] < entries:
                counts[word] += 1
                kept.append(line)
        elif word == "f":
            corners = [list(map(int, c.split(b"/"))) for c in line.split()[1:4]]
            if face_count < faces and all(max(c) <= entries for c in corners):
                face_count += 1
                kept.append(line)
        elif word in ("#", "o", "g", "s"):
            kept.append(line)
    return b"\n".join(kept) + b"\n"


def png_crop(path, geometry):
    return subprocess.run(["convert", path, "-crop", geometry, "+repage", "png:-"],
                          check=True, capture_output=True).stdout


def pack_plaintext(records):
    out = struct.pack("<I", len(records))
    for record in records:
        out += struct.pack("<I", len(record)) + record
    return out


def main():
    assets, data_folder = sys.argv[1], sys.argv[2]

    header, rows = sky_rows(os.path.join(assets, "sky.hdr"), 4)
    sky_small, sky_wide = sky_seed(header, rows, 16), sky_seed(header, rows, 96)
    write("radiance", "sky-16x4.hdr", sky_small)
    write("radiance", "sky-96x4.hdr", sky_wide)

    player = obj_seed(os.path.join(assets, "player.obj"), 40, 24)
    civilian = obj_seed(os.path.join(assets, "civilian-1.obj"), 120, 12)
    write("obj", "player.obj", player)
    write("obj", "civilian-1.obj", civilian)

    brick = png_crop(os.path.join(assets, "brick.png"), "16x16+200+200")
    atlas = png_crop(os.path.join(assets, "character-atlas.png"), "12x20+300+300")
    mask = png_crop(os.path.join(assets, "asphalt-wear.png"), "8x8+0+0")
    strip = png_crop(os.path.join(assets, "paving-normal.png"), "1030x2+0+0")
    write("texture", "brick-16-high", b"\x01" + brick)
    write("texture", "atlas-12x20-low", b"\x00" + atlas)
    write("texture", "mask-8-high", b"\x01" + mask)
    write("texture", "strip-1030x2-low", b"\x00" + strip)
    pixels = subprocess.run(["convert", os.path.join(assets, "wood.png"), "-crop", "6x5+400+100", "+repage",
                             "rgba:-"], check=True, capture_output=True).stdout
    write("texture", "reduce-6x5-to-4x3", bytes([0x80, 5, 4, 3, 2]) + pixels)

    images = [mask, mask, atlas, mask, mask, sky_small, brick, mask, brick, mask, player, civilian,
              civilian, civilian, civilian, civilian, mask, brick, mask, brick, mask]
    plaintext = pack_plaintext(images)
    write("pack_index", "pack-21-records", plaintext)
    write("pack_index", "pack-one-byte-records", pack_plaintext([b"x"] * 21))
    nonce = bytes(range(12))
    sealed = AESGCM(FUZZ_KEY).encrypt(nonce, plaintext, PACK_HEADER)
    write("pack_file", "pack-21-records.pak", PACK_HEADER + nonce + sealed[-16:] + sealed[:-16])

    launcher = open(os.path.join(data_folder, "Launcher.ini"), "rb").read()
    save = b"[Partida]\r\nCartera=40\r\nApertura=1\r\nPrologo=3\r\nFinal=0\r\nHistoria06=2\r\n"
    write("ini", "Launcher.ini", launcher)
    write("ini", "partida-native.ini", save)
    write("ini", "both-utf16.ini", b"\xff\xfe" + (launcher + b"\r\n" + save).decode().encode("utf-16-le"))

    log = open(os.path.join(data_folder, "juego.log"), "rb").read()
    write("log_import", "juego.log", log)
    write("log_import", "juego-long.log", log * (33000 // len(log) + 1))

    lines = ["hola", "  hola\t", "/admin", "/ AYUDA ", "/help", "/foo", "Él dijo: ¿qué?", ""]
    write("chat", "lines", "\0".join(lines).encode("utf-16-le"))

    texts = ["Guardado no disponible", "Menú de administración abierto.", "Duv Izezuze · Exploración libre",
             "Cartera: 40 €", "Mañana 🌧"]
    for i, text in enumerate(texts):
        write("utf", "text-%d" % i, text.encode("utf-8"))
    write("utf", "log-line", log.split(b"\n")[0])


if __name__ == "__main__":
    main()
