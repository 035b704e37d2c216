"""What the Orca screen reader says while the program is used from the keyboard alone: a
calculation, an error, Escape, a conversion, the pin and the info box (its manual read by line
with a raised figure, its button), each heard without a key of Orca's own.

    orca-test.py RAVIZ UNITS_TXT [--report]

Runs inside a private session bus (dbus-run-session) on an X server with a window manager.
Orca speaks through speech-dispatcher's dummy module and writes what it says to its debug log
("SPEECH OUTPUT:" lines), which is read once Orca has ended. --report prints what was said at
each step instead of checking it."""

import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE = 15.0  # seconds the window may take to appear
SETTLE = 2.0  # seconds given to each step for Orca to hear the events and speak

# Orca ends at once when another instance of the same user runs anywhere on the machine (as
# another session's test may); on this private bus it is the only one.
LAUNCH_ORCA = """
import sys
source = open("/usr/bin/orca").read()
orca_main = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
exec(compile(source, "/usr/bin/orca", "exec"), orca_main)
orca_main["otherOrcas"] = lambda: []
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(orca_main["main"]())
"""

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


def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def stop(process, sig=signal.SIGTERM, seconds=10.0):
    if process.poll() is not None:
        return
    process.send_signal(sig)
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def spoken_by_step(log_path, marks):
    """The texts Orca said, grouped by the step that was running when it said them."""
    lines = []
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            stamp, sep, rest = line.partition(" - SPEECH OUTPUT: ")
            said = re.match(r"'(.*)'\s*[\[{]", rest) if sep else None
            if said:
                lines.append((stamp.strip(), said.group(1).strip()))
    said = [[] for _ in marks]
    for stamp, text in lines:
        for i in reversed(range(len(marks))):
            if stamp >= marks[i]:
                said[i].append(text)
                break
    return said


def main():
    raviz, units = sys.argv[1], sys.argv[2]
    report = "--report" in sys.argv
    work = tempfile.mkdtemp(prefix="raviz-orca.")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    # Speech goes nowhere: the dummy module answers at once, where a voice without a sound
    # device would keep Orca waiting.
    speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(speechd)
    with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    shutil.copy(raviz, os.path.join(work, "raviz"))
    shutil.copy(units, os.path.join(work, "Units.txt"))
    with open(os.path.join(work, "Info.rtf"), "wb") as manual:
        manual.write(MANUAL)
    log_path = os.path.join(work, "orca.log")
    orca = subprocess.Popen(["/usr/bin/python3", "-c", LAUNCH_ORCA, "-u",
                             os.path.join(work, "prefs"), "--debug-file", log_path], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    marks = []
    try:
        time.sleep(4)  # Orca registers its listeners before the program starts
        program = subprocess.Popen([os.path.join(work, "raviz")],
                                   env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        end = time.monotonic() + DEADLINE
        wid = ""
        while not wid and time.monotonic() < end:
            wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid),
                                  "--name", "^Raviz$"], capture_output=True,
                                 text=True).stdout.split("\n")[0]
            time.sleep(0.2)
        if not wid:
            print("the window did not appear", file=sys.stderr)
            return 1
        subprocess.run(["xdotool", "windowactivate", "--sync", wid], capture_output=True)
        time.sleep(SETTLE + 1)
        marks.append("")  # all that was said before the first step
        for _what, args, _expected in STEPS:
            marks.append(now())
            subprocess.run(["xdotool"] + args, check=True)
            time.sleep(SETTLE)
    finally:
        stop(orca, signal.SIGINT)
        if program is not None:
            stop(program)
        # The speech server Orca started for this session ends with it.
        for pid in os.listdir("/proc"):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    if work.encode() in cmdline.read():
                        os.kill(int(pid), signal.SIGTERM)
            except (OSError, ValueError):
                pass
    said = spoken_by_step(log_path, marks) if os.path.exists(log_path) else [[] for _ in marks]
    shutil.rmtree(work, ignore_errors=True)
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
