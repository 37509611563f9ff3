"""Plays the libretro core in retro-gtk, GNOME Games' libretro library, through its GObject
introspection (Debian's gir1.2-retro-1), as GNOME Games does: the core is found by its
descriptor among those in LIBRETRO_PLUGIN_PATH, booted without content at a fixed start time, and
run FRAMES frames; the last frame handed is written as raw RGB to OUT.

    retro_gtk_play.py FRAMES OUT
"""
import sys

import gi

gi.require_version("Retro", "1")
from gi.repository import Retro  # noqa: E402


def main():
    frames, out = int(sys.argv[1]), sys.argv[2]
    found = []
    modules = Retro.ModuleQuery.new(False).iterator()
    while modules.next():
        if modules.get().get_name() == "BOH intro":
            found.append(modules.get())
    if len(found) != 1:
        sys.exit(f"retro-gtk found {len(found)} descriptors named BOH intro")
    descriptor = found[0]
    if not descriptor.get_is_game():
        sys.exit("the descriptor is not of a game")
    core = Retro.Core.new(descriptor.get_module_file().get_path())
    core.override_option_default("boh_intro_start_time", "12:00:00.00")
    handed = []
    core.connect("video-output", lambda _core, pixdata: handed.append(pixdata.to_pixbuf()))
    core.boot()
    if not core.get_support_no_game():
        sys.exit("the core does not say it plays without content")
    for _ in range(frames):
        core.iteration()
    if len(handed) != frames:
        sys.exit(f"{len(handed)} frames handed in {frames} iterations")
    picture = handed[-1]
    width, height, channels = picture.get_width(), picture.get_height(), picture.get_n_channels()
    pixels, stride = picture.get_pixels(), picture.get_rowstride()
    rgb = bytearray()
    for y in range(height):
        row = pixels[y * stride:y * stride + width * channels]
        for x in range(width):
            rgb += row[x * channels:x * channels + 3]
    with open(out, "wb") as file:
        file.write(rgb)
    print(f"{width}x{height}")


main()
