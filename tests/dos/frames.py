#!/usr/bin/env python3
"""Frames of a DOSBox capture and of the capture tool, compared as the VGA's 6-bit levels.

  frames.py match DOS.avi RECORDING.mkv      each distinct frame of the recording, from the
                                             first that is not black, in the DOS run's capture
                                             in the same order with nothing between, up to
                                             the DOS run's last graphics frame
  frames.py find DOS.avi WAIT DIR...         the first DIR whose dump of WAIT (wait-WAIT.fb and
                                             .dac, from the capture tool) the DOS run showed
  frames.py white-at FILE                    the index of the first all-white frame, for
                                             placing the DOS run's clock against the tool's
  frames.py black-until-logo DOS.avi         0 when the DOS run shows only black before the
                                             first frame that is not black stays (refresh off)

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
    """Each frame of a video file, as 6-bit levels, in order."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, stdout=subprocess.PIPE).stdout
    size = len(raw) // FRAME
    return [raw[i * FRAME:(i + 1) * FRAME].translate(levels) for i in range(size)]


def key(frame):
    return hashlib.md5(frame).digest()


def distinct(frames):
    """The frames' keys with each run of equal frames as one."""
    keys = []
    for f in frames:
        k = key(f)
        if not keys or keys[-1] != k:
            keys.append(k)
    return keys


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


def match(dos_video, recording):
    dos = frames_of(dos_video, DOSBOX_LEVELS)
    tool = frames_of(recording, TOOL_LEVELS)
    first = next(i for i, f in enumerate(tool) if not black(f))
    wanted = distinct(tool[first:])
    shown = distinct(dos)
    if wanted[0] not in shown:
        print("the recording's first frame that is not black is not in the DOS run")
        return 1
    start = shown.index(wanted[0])
    run = shown[start:]
    agreeing = 0
    while agreeing < len(run) and agreeing < len(wanted) and run[agreeing] == wanted[agreeing]:
        agreeing += 1
    print(f"{len(wanted)} distinct frames recorded, {len(run)} shown by the DOS run from the first, "
          f"{agreeing} in order")
    if agreeing < len(run):
        later = run[agreeing] in wanted[agreeing:]
        print(f"DOS frame {agreeing} of the run is {'a later recorded frame' if later else 'not one recorded'}")
        return 1
    return 0


def find(dos_video, wait, *dirs):
    shown = {key(f) for f in frames_of(dos_video, DOSBOX_LEVELS)}
    for d in dirs:
        base = f"{d}/wait-{int(wait):06d}"
        if key(dump_frame(base + ".fb", base + ".dac")) in shown:
            print(d)
            return 0
    return 1


def white_at(video):
    levels = DOSBOX_LEVELS if video.endswith(".avi") else TOOL_LEVELS
    print(next(i for i, f in enumerate(frames_of(video, levels)) if white(f)))
    return 0


def black_until_logo(dos_video):
    dos = frames_of(dos_video, DOSBOX_LEVELS)
    first = next(i for i, f in enumerate(dos) if not black(f))
    print(f"black for the first {first} frames")
    return 0 if first > 0 else 1


def main(argv):
    commands = {"match": match, "find": find, "white-at": white_at, "black-until-logo": black_until_logo}
    return commands[argv[1]](*argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
