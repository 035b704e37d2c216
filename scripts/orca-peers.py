"""What Orca says in another calculator for a few keys like those of Raviz's own Orca test:
start, 12+3 Enter, 5/0 Enter, Escape, Backspace and Tab a few times. Run by scripts/orca-peers.sh on a
private session bus and X server; prints one line per step. --tab-in first moves the focus
away and back (Tab, Shift+Tab), for a toolkit that tells Orca nothing when its window opens.

    orca-peers.py kcalc|gnome-calculator [--tab-in]"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "app",
                                "accessibility"))
from orca_session import SETTLE, OrcaSession  # noqa: E402

STEPS = [
    ("12+3 Enter", ["type", "--delay", "120", "12+3"], ["key", "Return"]),
    ("5/0 Enter", ["type", "--delay", "120", "5/0"], ["key", "Return"]),
    ("Escape", ["key", "Escape"], None),
    ("Backspace", ["key", "BackSpace"], None),
    ("Tab", ["key", "Tab"], None),
    ("Tab", ["key", "Tab"], None),
    ("Tab", ["key", "Tab"], None),
    ("Tab", ["key", "Tab"], None),
]

# Each peer as it speaks to AT-SPI here: Qt only when told to, GTK with its settings in memory
# (no dconf on this bus) and drawn by cairo, so that no GL driver takes part on the virtual
# server.
PEERS = {
    "kcalc": {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb"},
    "gnome-calculator": {"GSETTINGS_BACKEND": "memory", "GDK_BACKEND": "x11",
                         "GSK_RENDERER": "cairo", "LIBGL_ALWAYS_SOFTWARE": "1"},
}


def main():
    peer = sys.argv[1]
    steps = STEPS
    if "--tab-in" in sys.argv:
        steps = [("Tab, Shift+Tab", ["key", "--delay", "300", "Tab", "shift+Tab"], None)] + STEPS
    session = OrcaSession("raviz-orca-peer.")
    try:
        session.start_orca()
        if not session.start_program([peer], dict(session.env, **PEERS[peer]), ".", 30,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL):
            print(f"the window of {peer} did not appear", file=sys.stderr)
            return 1
        time.sleep(SETTLE + 2)
        session.mark(first=True)
        for _what, *keys in steps:
            session.mark()
            for args in filter(None, keys):
                subprocess.run(["xdotool"] + args, check=True)
            time.sleep(SETTLE)
    finally:
        said = session.end()
    for name, texts in zip(["(start)"] + [what for what, *_ in steps], said):
        print(f"{name}: {' | '.join(texts)}")
    return 0 if any(said) else 1


if __name__ == "__main__":
    sys.exit(main())
