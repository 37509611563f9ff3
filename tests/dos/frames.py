#!/usr/bin/env python3
"""Frames of a DOSBox capture and of the capture tool, compared as the VGA's 6-bit levels.

  frames.py match DOS.avi RECORDING.mkv N LEAST [LOOP]
                                             each distinct frame of the recording from its
                                             frame N on (LEAST of them at least), in the DOS run's capture in the same
                                             order with nothing between, up to the DOS run's
                                             last graphics frame before the mode set; a frame torn between two
                                             recorded ones (shown while the program changed
                                             one to the other) is told, not counted against it,
                                             and so is a recorded frame torn between its two
                                             neighbours that the DOS run did not show;
                                             with LOOP (the recording's frame where the frame
                                             loop begins), how many loop frames the DOS run
                                             showed for more than one refresh
  frames.py find DOS.avi FIRST-LAST DIR...   the first DIR with a dump of a wait from FIRST to
                                             LAST (wait-N.fb and .dac, from the capture tool)
                                             that the DOS run showed
  frames.py white-at FILE                    the index of the first all-white frame, for
                                             placing the DOS run's clock against the tool's
  frames.py unseen-picture DOS.avi           0 when the DOS run never showed the picture being
                                             drawn with the refresh off: below the logo the
                                             screen stays black until the fade lights it all

DOSBox writes a 6-bit level as (v << 2) | (v >> 4) and the capture tool as the rounded
v * 255 / 63; both are turned back into v, so the frames compare exactly.
"""
import hashlib
import subprocess
import sys

WIDTH, HEIGHT = 320, 200
FRAME = WIDTH * HEIGHT * 3


def table(expand):
    back = bytearray(256)
    for level in range(64):
        back[expand(level)] = level
    assert all(back[expand(v)] == v for v in range(64))
    return bytes(back)


DOSBOX_LEVELS = table(lambda v: (v << 2) | (v >> 4))
TOOL_LEVELS = table(lambda v: (v * 255 + 31) // 63)


def frames_of(video, levels):
    """Each frame of a video file at 320x200 (a 640x400 capture halved), as 6-bit levels."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-vf", "scale=320:200:flags=neighbor",
                          "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, stdout=subprocess.PIPE).stdout
    size = len(raw) // FRAME
    return [raw[i * FRAME:(i + 1) * FRAME].translate(levels) for i in range(size)]


def key(frame):
    return hashlib.md5(frame).digest()


def distinct(frames):
    """The frames with each run of equal frames as one, their keys, and how long each run is."""
    kept, keys, lengths = [], [], []
    for f in frames:
        k = key(f)
        if keys and keys[-1] == k:
            lengths[-1] += 1
        else:
            kept.append(f)
            keys.append(k)
            lengths.append(1)
    return kept, keys, lengths


def torn(frame, before, after):
    """Whether every pixel of frame is the one of before or of after: a frame shown while the
    program changed the screen or the palette from one to the other."""
    for i in range(0, FRAME, 3):
        pixel = frame[i:i + 3]
        if pixel != before[i:i + 3] and pixel != after[i:i + 3]:
            return False
    return True


def black(frame):
    return frame.count(0) == len(frame)


def white(frame):
    return frame.count(63) == len(frame)


def dump_frame(fb_path, dac_path):
    fb = open(fb_path, "rb").read()
    dac = open(dac_path, "rb").read()
    out = bytearray(FRAME)
    for component in range(3):
        out[component::3] = fb.translate(bytes(dac[3 * i + component] for i in range(256)))
    return bytes(out)


def match(dos_video, recording, first, least, loop=None):
    tool = frames_of(recording, TOOL_LEVELS)
    wanted, wanted_keys, _ = distinct(tool[int(first):])
    shown, shown_keys, lengths = distinct(frames_of(dos_video, DOSBOX_LEVELS))
    # The capture's last two frames the tool, whose show goes on, never shows: the one in which
    # the BIOS set the text mode (the new mode's palette over the old mode's pixels), and before
    # it the frame of the pass that saw ESC, with its movers drawn and no next pass's shift.
    shown, shown_keys = shown[:-2], shown_keys[:-2]
    if wanted_keys[0] not in shown_keys:
        print(f"the recording's frame {first} is not in the DOS run")
        return 1
    loop_start = wanted_keys.index(key(tool[int(loop)])) if loop is not None else len(wanted)
    i = shown_keys.index(wanted_keys[0])
    j = 0
    tears = []
    skipped = []
    late = 0  # loop frames the DOS run showed for more than one refresh
    while i < len(shown) and j < len(wanted):
        if shown_keys[i] == wanted_keys[j]:
            if loop_start <= j and i < len(shown) - 1 and lengths[i] > 1:
                late += 1
            j += 1
        elif j > 0 and torn(shown[i], wanted[j - 1], wanted[j]):
            tears.append(j)
        elif 0 < j < len(wanted) - 1 and torn(wanted[j], wanted[j - 1], wanted[j + 1]):
            # The tool's own frame torn: the emulated card still busy with a block move at the
            # retrace, where the DOS run's card was done.
            skipped.append(j)
            j += 1
            continue
        else:
            print(f"the DOS run's frame after recorded frame {j} is {'a later one' if shown_keys[i] in wanted_keys else 'not one recorded'}")
            return 1
        i += 1
    print(f"the recording's first {j} distinct frames shown by the DOS run in order"
          f"{f', and {len(tears)} torn between two of them (after {tears})' if tears else ''}"
          f"{f'; the recording torn itself at {skipped}, which the DOS run did not show' if skipped else ''}")
    if loop is not None:
        torn_in_loop = sum(1 for t in tears + skipped if loop_start < t < j - 1)
        print(f"loop: {j - loop_start} frames, {late} shown for more than one refresh, {torn_in_loop} torn")
    return 0 if j >= int(least) else 1


def find(dos_video, waits, *dirs):
    shown = {key(f) for f in frames_of(dos_video, DOSBOX_LEVELS)}
    first, last = (int(w) for w in waits.split("-"))
    for d in dirs:
        for wait in range(first, last + 1):
            base = f"{d}/wait-{wait:06d}"
            if key(dump_frame(base + ".fb", base + ".dac")) in shown:
                print(d)
                return 0
    return 1


def white_at(video):
    levels = DOSBOX_LEVELS if video.endswith(".avi") else TOOL_LEVELS
    print(next(i for i, f in enumerate(frames_of(video, levels)) if white(f)))
    return 0


def unseen_picture(dos_video):
    below_logo = slice(31 * WIDTH * 3, FRAME)
    for n, f in enumerate(frames_of(dos_video, DOSBOX_LEVELS)):
        region = f[below_logo]
        if region.count(0) != len(region):
            # One colour a row: the fade's first step, perhaps torn where the beam was when the
            # palette changed, but no picture.
            rows = [region[r:r + WIDTH * 3] for r in range(0, len(region), WIDTH * 3)]
            uniform = all(row == row[:3] * WIDTH for row in rows)
            print(f"below the logo the first light is frame {n}, {'one colour a row' if uniform else 'a picture'}")
            return 0 if uniform else 1
    print("below the logo the screen never lit")
    return 1


def main(argv):
    commands = {"match": match, "find": find, "white-at": white_at, "unseen-picture": unseen_picture}
    return commands[argv[1]](*argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
