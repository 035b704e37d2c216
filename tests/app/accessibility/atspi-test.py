"""The running program as a screen reader sees it through AT-SPI: the keypad keys as named
push buttons that can be pressed, the display's text and its change events, the pin's state
in force on the X server, the descriptions, the labels and the focus sink.

    atspi-test.py RAVIZ UNITS_TXT KEYPAD_TSV [--dump]

Runs inside a private session bus (dbus-run-session) on an X server with a window manager;
KEYPAD_TSV is the keypad's table that the build writes (tests/app/keypad.tsv); --dump prints
the window's accessible tree instead of checking it."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 15.0  # seconds any awaited state may take before the check fails

failures = 0


def check(what, ok):
    global failures
    print(("ok: " if ok else "FAILED: ") + what, flush=True)
    if not ok:
        failures += 1


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, seconds=DEADLINE):
    """Polls condition, running the event loop between polls, until it holds or time is up."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            result = condition()
        except Exception:  # the tree may still be being built
            result = None
        if result:
            return result
        if time.monotonic() > end:
            return None
        time.sleep(0.05)  # the pace of the polling; the deadline is DEADLINE


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def find_window(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            for window in app:
                if window is not None and window.name == "Raviz":
                    return window
    return None


# The keys' spoken names by the caption they show, which their accessible description
# repeats: from the keypad's table, a line per key of name, centre x and y, caption and
# spoken name, separated by tabs.
SPOKEN = {}


def read_keypad(path):
    with open(path, encoding="utf-8") as table:
        for line in table:
            _name, _x, _y, caption, spoken = line.rstrip("\n").split("\t")
            SPOKEN[caption] = spoken


def find(window, role, name=None, description=None):
    """The first node of that role whose name (or description) is as given, else None."""
    for node in walk(window):
        if node.getRole() != role:
            continue
        if name is not None and node.name != name:
            continue
        if description is not None and not node.description.startswith(description):
            continue
        return node
    return None


def find_keys(window):
    keys = {}
    for node in walk(window):
        if node.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue
        if node.description in SPOKEN and node.getRole() != pyatspi.ROLE_LABEL:
            keys[node.description] = node
    return keys if len(keys) == len(SPOKEN) else None


def name_of_text(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def dump(node, depth=0):
    """One line a node: role, name, description, actions; a list's items left out."""
    description = node.description.replace("\n", "\\n")
    print("  " * depth + f"{node.getRoleName()} | {node.name!r} | {description!r} | "
          f"{','.join(actions(node))}")
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1)


def x_above(wid):
    out = subprocess.run(["xprop", "-id", wid, "_NET_WM_STATE"], capture_output=True, text=True)
    return "_NET_WM_STATE_ABOVE" in out.stdout


def main():
    raviz, units = sys.argv[1], sys.argv[2]
    read_keypad(sys.argv[3])
    work = tempfile.mkdtemp(prefix="raviz-atspi.")
    shutil.copy(raviz, os.path.join(work, "raviz"))
    shutil.copy(units, os.path.join(work, "Units.txt"))
    # The manual lies beside the units file in the sources.
    shutil.copy(os.path.join(os.path.dirname(units), "Info.rtf"), os.path.join(work, "Info.rtf"))
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([os.path.join(work, "raviz")], env=env)
    try:
        window = wait_for(lambda: find_window(program.pid))
        if window is None:
            print("the window did not appear on the accessibility bus", file=sys.stderr)
            return 1
        if "--dump" in sys.argv:
            wait_for(lambda: window.childCount > 0 and window.getChildAtIndex(0).childCount > 30)
            dump(window)
            return 0
        run_checks(window, wait_for(lambda: find_keys(window)) or {}, program.pid)
    finally:
        program.terminate()
        program.wait(timeout=DEADLINE)
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{failures} checks failed", file=sys.stderr)
        return 1
    print("all checks passed")
    return 0


def run_checks(window, keys, pid):
    check(f"the window is a frame named Raviz (is {window.getRoleName()})",
          window.getRole() == pyatspi.ROLE_FRAME)

    check(f"{len(SPOKEN)} keys found by their captions ({len(keys)})",
          len(SPOKEN) > 0 and len(keys) == len(SPOKEN))
    for caption, key in keys.items():
        state = key.getState()
        check(f"key {caption} is a push button named {key.name!r}, pressable, not focusable",
              key.getRole() == pyatspi.ROLE_PUSH_BUTTON and key.name == SPOKEN[caption]
              and key.name.strip() != "" and key.name != caption and "Press" in actions(key)
              and not state.contains(pyatspi.STATE_FOCUSABLE))
    names = [k.name for k in keys.values()]
    check("every key has a name of its own", len(set(names)) == len(names) == len(SPOKEN))

    number = find(window, pyatspi.ROLE_LABEL, description="Basis")
    exponent = find(window, pyatspi.ROLE_LABEL, description="Exponent")
    check("the number panel reads 0", number is not None and number.name == "0"
          and name_of_text(number) == "0")
    check("the exponent panel is a text too", exponent is not None
          and exponent.queryText() is not None)
    if number is None:
        return

    events = []
    sink = find(window, pyatspi.ROLE_TEXT)
    sink_events = []

    def record(event):
        if event.source == number:
            events.append((event.type, str(event.any_data)))
        elif sink is not None and event.source == sink:
            sink_events.append((event.type, str(event.any_data)))

    pyatspi.Registry.registerEventListener(record, "object:property-change:accessible-name",
                                           "object:text-changed")

    def press(caption):
        action = keys[caption].queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Press":
                action.doAction(i)

    for caption in "7+2=":
        press(caption)
    check("7 + 2 = through the Press action shows 9",
          wait_for(lambda: number.name == "9") is not None)
    check("and the panel's text is 9", name_of_text(number) == "9")
    wait_for(lambda: any(t.startswith("object:property-change:accessible-name") for t, _ in events)
             and any(t.startswith("object:text-changed") for t, _ in events))
    check(f"name and text changes were sent ({len(events)} events)",
          any(t.startswith("object:property-change:accessible-name") for t, _ in events)
          and any(t.startswith("object:text-changed:insert") for t, _ in events))

    # 12+3= for the record of what a screen reader hears.
    press("CA")
    wait_for(lambda: number.name == "0")
    pump()
    events.clear()
    for caption in "12+3=":
        press(caption)
    wait_for(lambda: number.name == "15")
    wait_for(lambda: any(d == "15" for t, d in events if "insert" in t), 5)
    print(f"events for 12+3=: {len(events)}")
    for event_type, data in events:
        print(f"  {event_type} {data!r}")
    check("12+3= ends in 15 with a text insertion of it",
          number.name == "15" and any(d == "15" for t, d in events if "insert" in t))

    # The focus sink speaks for the display: named Anzeige, its text the display as spoken,
    # all of it selected, each change told as the new text inserted.
    check("the focus sink is named Anzeige", sink is not None and sink.name == "Anzeige")
    if sink is not None:
        wait_for(lambda: ("object:text-changed:insert", "15") in sink_events, 5)
        check(f"its text is 15, inserted as such ({sink_events})",
              name_of_text(sink) == "15" and ("object:text-changed:insert", "15") in sink_events
              and not any("delete" in t for t, _ in sink_events))
        selection = sink.queryText().getSelection(0)
        check(f"all of it selected ({selection})", tuple(selection) == (0, 2))
        state = sink.getState()
        check("it is focused and read only", state.contains(pyatspi.STATE_FOCUSED)
              and state.contains(pyatspi.STATE_READ_ONLY))
        for caption in "6,022E23":
            press(caption)
        check("6,022 E 23 is said as 6,022 mal zehn hoch 23",
              wait_for(lambda: name_of_text(sink) == "6,022 mal zehn hoch 23") is not None)
        press("CA")
        for caption in "5/0=":
            press(caption)
        check("5 / 0 = is said as the error it shows",
              wait_for(lambda: name_of_text(sink) == "div. by 0 ERROR! (CA)") is not None)
        press("CA")

    pin = find(window, pyatspi.ROLE_CHECK_BOX)
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                          "^Raviz$"], capture_output=True, text=True).stdout.split()
    check("the pin is named Immer im Vordergrund",
          pin is not None and pin.name == "Immer im Vordergrund")
    if pin is not None and wid:
        toggle = pin.queryAction()
        index = [toggle.getName(i) for i in range(toggle.nActions)].index("Toggle")
        toggle.doAction(index)
        check("toggling the pin puts the window above the others",
              wait_for(lambda: x_above(wid[0])) is not None)
        check("and the pin reports it checked", pin.getState().contains(pyatspi.STATE_CHECKED))
        toggle.doAction(index)
        check("toggling it again takes the window off",
              wait_for(lambda: not x_above(wid[0])) is not None)
        check("and the pin reports it unchecked",
              not pin.getState().contains(pyatspi.STATE_CHECKED))
    else:
        check("the window is found on the X server", False)

    with_at = [n.name for n in walk(window) if "@" in n.description]
    check(f"no description holds an @ ({with_at})", not with_at)
    back = find(window, pyatspi.ROLE_PUSH_BUTTON, name="zur\u00fcck")
    check("the hint of zurück is read in two lines",
          back is not None and back.description == "Zahl in die umgekehrte\nRichtung konvertieren")

    for label_text, hint in [("Kategorie:", "Gr\u00f6\u00dfe der Einheit"),
                             ("von:", "aktuelle Einheit"), ("nach:", "Ziel-Einheit")]:
        label = find(window, pyatspi.ROLE_LABEL, name=label_text)
        target = find(window, pyatspi.ROLE_COMBO_BOX, description=hint)
        labelled = []
        if target is not None:
            for relation in target.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    labelled += [relation.getTarget(i) for i in range(relation.getNTargets())]
        check(f"{label_text} labels the list {hint}",
              label is not None and any(t == label for t in labelled))

    # Each list is named by its item and says it as its text; a new item is told as that
    # text inserted.
    lists = {hint: find(window, pyatspi.ROLE_COMBO_BOX, description=hint)
             for hint in ("Gr\u00f6\u00dfe der Einheit", "aktuelle Einheit", "Ziel-Einheit")}
    for hint, combo in lists.items():
        check(f"the list {hint} is named by its item ({combo.name if combo else None!r})",
              combo is not None and combo.name != "" and name_of_text(combo) == combo.name)
    target = lists["Ziel-Einheit"]
    if target is not None:
        list_events = []

        def record_list(event):
            if event.source == target:
                list_events.append((event.type, str(event.any_data)))

        pyatspi.Registry.registerEventListener(record_list, "object:text-changed")
        before = target.name
        target.queryAction().doAction(0)  # drops the list down
        check("the list drops down through its action",
              wait_for(lambda: target.getState().contains(pyatspi.STATE_EXPANDED)) is not None)
        subprocess.run(["xdotool", "key", "--delay", "50", "Down", "Return"])
        check("a new item is its name", wait_for(lambda: target.name != before) is not None)
        check(f"and told as its text ({list_events})",
              wait_for(lambda: ("object:text-changed:insert", target.name) in list_events, 5)
              is not None)
        pyatspi.Registry.deregisterEventListener(record_list, "object:text-changed")

    app = window.parent

    def top_level(role, name=None):
        for i in range(app.childCount):
            node = app.getChildAtIndex(i)
            if node is not None and node.getRole() == role and (name is None or node.name == name):
                if node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
        return None

    info = find(window, pyatspi.ROLE_PUSH_BUTTON, name="Info")
    info.queryAction().doAction(0)
    box = wait_for(lambda: top_level(pyatspi.ROLE_DIALOG, "Info"))
    check("Info opens the info box", box is not None)
    if box is None:
        return
    viewer = wait_for(lambda: find(box, pyatspi.ROLE_TEXT))
    check("the title is read as Raviz",
          find(box, pyatspi.ROLE_LABEL, name="Raviz") is not None)
    check("the icon is named", any(n.name == "Programmsymbol" for n in walk(box)))
    manual = name_of_text(viewer) if viewer is not None else ""
    marks = sorted({f"U+{ord(c):04X}" for c in manual if not (c.isprintable() or c in "\n\t")})
    check(f"the manual reads as text ({len(manual)} characters, marks {marks})",
          len(manual) > 1000 and not marks)
    # Raised figures are said as powers, and the caret set to one lands on it.
    text = viewer.queryText() if viewer is not None else None
    powers = ("6,022 \u00b7 10 hoch 23 tippt", "1,5 \u00b7 10 hoch -7 als", "unter 10 hoch -999")
    for said in powers:
        at = manual.find(said)
        figure = at + said.index("hoch ") + len("hoch ")
        if at >= 0:
            text.setCaretOffset(figure)
            wait_for(lambda: text.caretOffset == figure, 5)
        line = text.getTextAtOffset(figure, pyatspi.TEXT_BOUNDARY_LINE_START)[0] if at >= 0 else ""
        check(f"the manual says {said!r}, the caret goes there and reads its line",
              at >= 0 and text.caretOffset == figure and said in line)
    ok = find(box, pyatspi.ROLE_PUSH_BUTTON, name="OK, gelesen, verstanden und akzeptiert")
    ok.queryAction().doAction(0)
    check("OK closes the box",
          wait_for(lambda: top_level(pyatspi.ROLE_DIALOG, "Info") is None) is not None)


if __name__ == "__main__":
    sys.exit(main())
