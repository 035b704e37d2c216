"""What the Orca screen reader says while the program is used from the keyboard alone: a
calculation, an error, Escape, a conversion, the pin and the info box (its manual read by line
with a raised figure, its button), each heard without a key of Orca's own.

    orca-test.py RAVIZ UNITS_TXT [--report]

Runs inside a private session bus (dbus-run-session) on an X server with a window manager.
Orca speaks through speech-dispatcher's dummy module and writes what it says to its debug log
("SPEECH OUTPUT:" lines), which is read once Orca has ended. --report prints what was said at
each step instead of checking it."""

import os
import shutil
import subprocess
import sys
import time

from orca_session import SETTLE, OrcaSession

DEADLINE = 15.0  # seconds the window may take to appear

# Each step: what it is, the xdotool arguments, and a text Orca must say then.
STEPS = [
    ("12 + 3 =", ["type", "--delay", "120", "12+3="], "15"),
    ("5 / 0 =", ["type", "--delay", "120", "5/0="], "div. by 0 ERROR! (CA)"),
    ("Escape", ["key", "Escape"], "0"),
    ("3, nach: Kilometer", ["type", "--delay", "120", "3"], None),
    ("", ["key", "--delay", "150", "Tab", "Tab", "Tab", "Tab", "Down"], "Kilometer"),
    ("umrechnen", ["key", "--delay", "150", "shift+Tab", "shift+Tab", "shift+Tab", "Return"],
     "0,003"),
    ("the pin, Space", ["key", "--delay", "150", "shift+Tab", "space"], "checked"),
    ("Info, Enter", ["key", "--delay", "150", "shift+Tab", "Return"], "Kurzanleitung"),
    ("Down", ["key", "Down"], "10 hoch 23 tippt man"),
    ("Tab", ["key", "Tab"], "OK, gelesen, verstanden und akzeptiert"),
    ("Enter", ["key", "Return"], "Anzeige"),
]

# The manual for the info box: short lines, so that each Down reaches the next paragraph.
MANUAL = rb"""{\rtf1\ansi\ansicpg1252 Kurzanleitung\par
Beispiel: 6,022 \'b7 10{\super 23} tippt man\par
Ende\par}"""


def main():
    raviz, units = sys.argv[1], sys.argv[2]
    report = "--report" in sys.argv
    session = OrcaSession("raviz-orca.")
    work = session.work
    shutil.copy(raviz, os.path.join(work, "raviz"))
    shutil.copy(units, os.path.join(work, "Units.txt"))
    with open(os.path.join(work, "Info.rtf"), "wb") as manual:
        manual.write(MANUAL)
    try:
        session.start_orca()
        if not session.start_program([os.path.join(work, "raviz")],
                                     dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                     "^Raviz$", DEADLINE):
            print("the window did not appear", file=sys.stderr)
            return 1
        time.sleep(SETTLE + 1)
        session.mark(first=True)
        for _what, args, _expected in STEPS:
            session.mark()
            subprocess.run(["xdotool"] + args, check=True)
            time.sleep(SETTLE)
    finally:
        said = session.end()
    names = ["(start)"] + [what for what, _args, _expected in STEPS]
    failures = 0
    for i, (name, texts) in enumerate(zip(names, said)):
        expected = STEPS[i - 1][2] if i > 0 else None
        heard = " | ".join(texts)
        if report or expected is None:
            print(f"{name}: {heard}")
            continue
        ok = any(expected in text for text in texts)
        print(("ok: " if ok else "FAILED: ") + f"{name} is heard as {expected!r} ({heard})")
        failures += not ok
    if report:
        return 0
    if not any(said):
        print("Orca said nothing at all", file=sys.stderr)
        return 1
    if failures:
        print(f"{failures} checks failed", file=sys.stderr)
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
