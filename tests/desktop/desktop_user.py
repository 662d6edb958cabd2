"""A user at the X desktop: real key presses, typing and clicks through xdotool, and the program's windows and
controls found by what the user reads on them, through the accessibility bus."""

import itertools
import os
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

import pyatspi  # noqa: E402

TIMEOUT = 15.0
# Screenshots are numbered through the whole test, across restarts of the program.
shot_numbers = itertools.count(1)


class Failure(Exception):
    """A step of the user's day that did not go as the user expects."""


def wait_for(what, condition, timeout=TIMEOUT):
    """The condition's value once it is true; fails the test when it stays false."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Exception:  # an object that vanished between two calls: look again
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("waited in vain for " + what)
        time.sleep(0.1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


class Program:
    """The running program and the windows it shows."""

    def __init__(self, command, environment, screenshots):
        self.process = subprocess.Popen([command], env=environment)
        self.screenshots = screenshots
        self.app = wait_for("the program on the accessibility bus", self._find_application, 30)

    def _find_application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                # Always ask the program itself: what it shows changes with every step.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        return None

    # Windows

    def windows(self):
        return [window for window in self.app if window is not None and showing(window)]

    def titles(self):
        return sorted(window.name for window in self.windows())

    def window(self, title, timeout=TIMEOUT):
        """The shown window of that title; it also has to be the one the X server names so."""
        found = wait_for("the window " + title, lambda: next((w for w in self.windows() if w.name == title), None),
                         timeout)
        wait_for("X to name a window " + title, lambda: title in x_window_names())
        return found

    def gone(self, title, timeout=TIMEOUT):
        """Waits until no window of that title has been shown for half a second: a window the program shows
        again at once (the window system's activation passed on to it) can be missing from one look."""
        def absent_for_a_while():
            for _ in range(5):
                if title in self.titles():
                    return False
                time.sleep(0.1)
            return True

        wait_for("the window " + title + " to close", absent_for_a_while, timeout)

    def x_window(self, title):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"],
                             capture_output=True, text=True).stdout.split()
        if not ids:
            raise Failure("no X window is called " + title)
        return ids[-1]

    def focus(self, title):
        """The keyboard goes to the window of that title, as after a click on it with a window manager."""
        xdotool("windowfocus", "--sync", self.x_window(title))
        wait_for(title + " to become active", lambda: self.window(title).getState().contains(pyatspi.STATE_ACTIVE))

    def screenshot(self, name, title=None):
        """The window of that title alone, or the screen less its empty black edges: the program's windows, the
        dialog over its opener."""
        path = os.path.join(self.screenshots, "%02d-%s.png" % (next(shot_numbers), name))
        if title:
            subprocess.run(["import", "-window", self.x_window(title), path], check=True)
        else:
            subprocess.run(["import", "-window", "root", "-trim", "+repage", path], check=True)

    def ended(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # Menus

    def menu(self, window, *captions):
        """Clicks through the menu bar: menu(main, "ﾌｧｲﾙ(F)", "開く(O)")."""
        current = self.window(window)
        for depth, caption in enumerate(captions):
            role = pyatspi.ROLE_MENU_ITEM
            item = wait_for("the menu item " + caption,
                            lambda: find(current, caption, role) if depth == 0 else find_shown_item(self.app, caption))
            if not item.getState().contains(pyatspi.STATE_ENABLED):
                raise Failure("the menu item %s is disabled" % caption)
            click(item)

    def enabled_items(self, window, menu_caption):
        menu = find(self.window(window), menu_caption, pyatspi.ROLE_MENU_ITEM)
        popup = menu[0]
        return {item.name: item.getState().contains(pyatspi.STATE_ENABLED)
                for item in popup if item.getRole() == pyatspi.ROLE_MENU_ITEM}


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def descendants(root):
    for child in root:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, name, role=None, index=0):
    """The index-th shown control under root with that name (and role, or one of a tuple of roles), depth
    first."""
    matches = []

    def visit(node):
        for child in node:
            if child is None:
                continue
            roles = role if isinstance(role, tuple) else (role,)
            if child.name.strip() == name and (role is None or child.getRole() in roles) and showing(child):
                matches.append(child)
            visit(child)

    visit(root)
    if len(matches) <= index:
        return None
    return matches[index]


def find_shown_item(app, caption):
    for window in app:
        item = find(window, caption, pyatspi.ROLE_MENU_ITEM)
        if item is not None:
            return item
    return None


def centre(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def click(accessible):
    """Points at the control, rests a moment as a hand does, and clicks."""
    x, y = centre(accessible)
    xdotool("mousemove", "--sync", str(x), str(y), "sleep", "0.1", "click", "1")


def key(*keys):
    xdotool("key", "--delay", "60", *keys)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def type_into(box, text, reach=click):
    """Types the text into the box as the user does, and checks that the box took all of it. xdotool can drop a
    character that is not on the keyboard map (it maps each such character onto a spare key for a moment, and a
    slow program may read the key after the map has changed again), so a box that lost one is emptied and typed
    again, more slowly each time. A masked box tells only how many characters it holds. reach gives the box the
    focus: a click, or the keys that lead there."""
    masked = box.getRole() == pyatspi.ROLE_PASSWORD_TEXT

    def holds_the_text():
        return box.queryText().characterCount == len(text) if masked else text_of(box) == text

    for delay in ("100", "300", "700"):
        reach(box)
        wait_for("the box to take the focus", lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
        key("ctrl+a", "BackSpace")
        for line_number, line in enumerate(text.split("\n")):
            if line_number:
                key("Return")
            if line:
                xdotool("type", "--delay", delay, line)
        try:
            wait_for("the box to hold " + text, holds_the_text, 3)
            return
        except Failure:
            pass
    raise Failure("the box holds %r instead of %r" % (text_of(box), text))


def x_window_names():
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], capture_output=True,
                         text=True).stdout.split()
    names = set()
    for window_id in ids:
        result = subprocess.run(["xdotool", "getwindowname", window_id], capture_output=True, text=True)
        names.add(result.stdout.rstrip("\n"))
    return names
