"""A private Orca session for the screen reader checks: a home of its own whose speech goes to
speech-dispatcher's dummy module, Orca started there with a debug log, a program's window
found, everything ended afterwards, and what Orca said read back from its log ("SPEECH OUTPUT:"
lines), grouped by the step that was running. Used by orca-test.py and, by hand, by
scripts/orca-peers.py; both run inside a private session bus on an X server."""

import datetime
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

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


class OrcaSession:
    """Orca running in a fresh home (self.work, self.env); end() stops it and what it
    started, and removes the home."""

    def __init__(self, prefix):
        self.work = tempfile.mkdtemp(prefix=prefix)
        work = self.work
        self.env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                        XDG_DATA_HOME=os.path.join(work, "data"),
                        XDG_CACHE_HOME=os.path.join(work, "cache"),
                        XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        # Speech goes nowhere: the dummy module answers at once, where a voice without a sound
        # device would keep Orca waiting.
        speechd = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
        self.log_path = os.path.join(work, "orca.log")
        self.marks = []
        self.program = None
        self.orca = None

    def start_orca(self):
        self.orca = subprocess.Popen(["/usr/bin/python3", "-c", LAUNCH_ORCA, "-u",
                                      os.path.join(self.work, "prefs"), "--debug-file",
                                      self.log_path], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(4)  # Orca registers its listeners before the program starts

    def start_program(self, command, env, name, deadline, **popen):
        """Starts the program and activates its window named name (a pattern); False when
        the window does not appear within deadline seconds."""
        self.program = subprocess.Popen(command, env=env, **popen)
        end = time.monotonic() + deadline
        wid = ""
        while not wid and time.monotonic() < end:
            wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                  str(self.program.pid), "--name", name], capture_output=True,
                                 text=True).stdout.split("\n")[0]
            time.sleep(0.2)
        if wid:
            subprocess.run(["xdotool", "windowactivate", "--sync", wid], capture_output=True)
        return bool(wid)

    def mark(self, first=False):
        """A new step begins (the first mark gathers all that was said before any step)."""
        self.marks.append("" if first else now())

    def end(self):
        """Stops Orca, the program and the speech server of this home; what Orca said, one
        list of texts per mark."""
        if self.orca is not None:
            stop(self.orca, signal.SIGINT)
        if self.program is not None:
            stop(self.program)
        # The speech server Orca started for this session ends with it.
        for pid in os.listdir("/proc"):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    if self.work.encode() in cmdline.read():
                        os.kill(int(pid), signal.SIGTERM)
            except (OSError, ValueError):
                pass
        said = self.spoken_by_step() if os.path.exists(self.log_path) else [[] for _ in self.marks]
        shutil.rmtree(self.work, ignore_errors=True)
        return said

    def spoken_by_step(self):
        """The texts Orca said, grouped by the step that was running when it said them."""
        lines = []
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            for line in log:
                stamp, sep, rest = line.partition(" - SPEECH OUTPUT: ")
                said = re.match(r"'(.*)'\s*[\[{]", rest) if sep else None
                if said:
                    lines.append((stamp.strip(), said.group(1).strip()))
        said = [[] for _ in self.marks]
        for stamp, text in lines:
            for i in reversed(range(len(self.marks))):
                if stamp >= self.marks[i]:
                    said[i].append(text)
                    break
        return said
