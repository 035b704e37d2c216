"""What Orca says in another calculator for a few keys like those of Raviz's own Orca test:
start, 12+3 Enter, 5/0 Enter, Escape, Backspace and Tab a few times. Run by scripts/orca-peers.sh on a
private session bus and X server; prints one line per step. --tab-in first moves the focus
away and back (Tab, Shift+Tab), for a toolkit that tells Orca nothing when its window opens.

    orca-peers.py kcalc|gnome-calculator [--tab-in]"""

import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "orca_test", os.path.join(HERE, "..", "tests", "app", "accessibility", "orca-test.py"))
orca_test = importlib.util.module_from_spec(spec)
spec.loader.exec_module(orca_test)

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
    work = tempfile.mkdtemp(prefix="raviz-orca-peer.")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(speechd)
    with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    log_path = os.path.join(work, "orca.log")
    orca = subprocess.Popen(["/usr/bin/python3", "-c", orca_test.LAUNCH_ORCA, "-u",
                             os.path.join(work, "prefs"), "--debug-file", log_path], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    marks = []
    try:
        time.sleep(4)
        program = subprocess.Popen([peer], env=dict(env, **PEERS[peer]),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 30
        wid = ""
        while not wid and time.monotonic() < end:
            wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid),
                                  "--name", "."], capture_output=True,
                                 text=True).stdout.split("\n")[0]
            time.sleep(0.2)
        if not wid:
            print(f"the window of {peer} did not appear", file=sys.stderr)
            return 1
        subprocess.run(["xdotool", "windowactivate", "--sync", wid], capture_output=True)
        time.sleep(orca_test.SETTLE + 2)
        marks.append("")
        for _what, *keys in steps:
            marks.append(orca_test.now())
            for args in filter(None, keys):
                subprocess.run(["xdotool"] + args, check=True)
            time.sleep(orca_test.SETTLE)
    finally:
        orca_test.stop(orca, signal.SIGINT)
        if program is not None:
            orca_test.stop(program)
        for pid in os.listdir("/proc"):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    if work.encode() in cmdline.read():
                        os.kill(int(pid), signal.SIGTERM)
            except (OSError, ValueError):
                pass
    said = (orca_test.spoken_by_step(log_path, marks) if os.path.exists(log_path)
            else [[] for _ in marks])
    shutil.rmtree(work, ignore_errors=True)
    for name, texts in zip(["(start)"] + [what for what, *_ in steps], said):
        print(f"{name}: {' | '.join(texts)}")
    return 0 if any(said) else 1


if __name__ == "__main__":
    sys.exit(main())
