"""The whole day by the keyboard alone, under a window manager: keyboard_day.py PROGRAM SCREENSHOTS TESTDATA
PRIVATE_CUPS, as whole_day.py.

The same steps as the whole day, with no click: menus by Alt and their letters (a letter two items share is
pressed until the item is chosen, then Enter) and by their shortcuts, controls reached by Tab, buttons pressed
by Space, folders and files chosen with the arrows, Home and Enter, message boxes answered by their keys, and
another window reached by Alt+Tab, as the window manager offers. A control that Tab does not reach fails the
day. After every window and message box closes, the keyboard must be back in the window that opened it, on the
control that had the focus when it opened; each message box must carry its text as its description, as a
screen reader reads it."""

import sys

import pyatspi

from desktop_user import Failure, descendants, find, key, showing, type_into, wait_for
import whole_day

ITEM = pyatspi.ROLE_LIST_ITEM
LIST = pyatspi.ROLE_LIST
# The title of the message boxes that tell (the questions' title, 確認, is also the start-up prompt's).
TELLING = "残念"
# More than any window has controls: a control not reached within this many presses of Tab is not reached.
TAB_STOPS = 30


# The menu bar holds the focus only while its menus are worked from the keyboard, and a list's current item
# says it is focused whether or not its list has the focus: neither is a control the focus stays on.
NOT_CONTROLS = (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, ITEM)


def focused_control(window):
    """The control with the focus in the window, as (role, name), or None."""
    for node in descendants(window):
        if node.getRole() not in NOT_CONTROLS and node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.getRoleName(), node.name.strip()
    return None


def mnemonic(caption):
    """The letter of an access key caption, "開く(O)" -> "o"."""
    if len(caption) < 3 or caption[-3] != "(" or caption[-1] != ")":
        raise Failure("the menu item %s has no access key" % caption)
    return caption[-2].lower()


def items_of(accessible):
    return [child for child in accessible if child is not None and child.getRole() == ITEM]


class KeyboardDay(whole_day.Day):
    def __init__(self, *arguments):
        super().__init__(*arguments)
        # The control that had the focus in each window when the user last acted there.
        self.focus_left = {}
        self.acting_in = None

    def start(self):
        super().start()
        self.focus_left = {}
        self.acting_in = None

    # Where the keyboard is

    def is_active(self, title):
        return any(w.name == title and w.getState().contains(pyatspi.STATE_ACTIVE) for w in self.program.windows())

    def keyboard_in(self, title):
        """The keyboard is in that window already: a keyboard user cannot click it into one."""
        wait_for("the keyboard in " + title, lambda: self.is_active(title))
        self.acting_in = title

    def note_focus(self, title):
        self.focus_left[title] = focused_control(self.program.window(title))

    def focus_comes_back(self, title, what):
        expected = self.focus_left.get(title)
        try:
            wait_for("the keyboard back in " + title, lambda: self.is_active(title))
            wait_for("the focus back on %s" % (expected,),
                     lambda: focused_control(self.program.window(title)) == expected, 5)
        except Failure:
            active = [w.name for w in self.program.windows() if w.getState().contains(pyatspi.STATE_ACTIVE)]
            raise Failure("after %s the keyboard is in %s on %s, not in %s on %s" % (
                what, active, focused_control(self.program.window(active[0])) if active else None, title,
                expected))

    def tab_to(self, window, control, what):
        """Presses Tab until the control has the focus."""
        self.keyboard_in(window)
        for _ in range(TAB_STOPS):
            if control.getState().contains(pyatspi.STATE_FOCUSED):
                self.note_focus(window)
                return
            before = focused_control(self.program.window(window))
            key("Tab")
            wait_for("Tab to move the focus from %s" % (before,),
                     lambda: focused_control(self.program.window(window)) != before, 5)
        raise Failure("Tab does not reach %s in %s" % (what, window))

    # The hands, keyboard alone

    def menu(self, window, *captions):
        self.keyboard_in(window)
        self.note_focus(window)
        top = find(self.program.window(window), captions[0], pyatspi.ROLE_MENU_ITEM)
        if top is None:
            raise Failure("%s has no menu %s" % (window, captions[0]))
        key("alt+" + mnemonic(captions[0]))
        popup = top[0]
        wait_for("the menu %s to open" % captions[0], lambda: showing(popup))
        for caption in captions[1:]:
            items = [item for item in popup if item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM]
            wanted = next((item for item in items if item.name == caption), None)
            if wanted is None or not wanted.getState().contains(pyatspi.STATE_ENABLED):
                raise Failure("the menu item %s is missing or disabled" % caption)
            letter = mnemonic(caption)
            sharing = [item.name for item in items if item.name.endswith("(%s)" % letter.upper())]
            for _ in range(sharing.index(caption) + 1):
                key(letter)
            if len(sharing) > 1:
                wait_for(caption + " to be chosen", lambda: wanted.getState().contains(pyatspi.STATE_SELECTED) or
                         wanted.getState().contains(pyatspi.STATE_FOCUSED))
                key("Return")

    def press(self, window, caption):
        if window == TELLING:
            self.reads_its_text(window)
        button = wait_for("the button " + caption, lambda: find(self.program.window(window), caption, whole_day.BUTTON))
        self.tab_to(window, button, "the button " + caption)
        key("space")

    def reads_its_text(self, title):
        """A message box is an alert that describes itself by the text it shows, which a screen reader reads as
        it opens."""
        box = self.program.window(title)
        if box.getRole() != pyatspi.ROLE_ALERT:
            raise Failure("the box %s is a %s, not an alert" % (title, box.getRoleName()))
        description = box.description
        if not description or find(box, description.strip(), pyatspi.ROLE_LABEL) is None:
            raise Failure("the box %s describes itself as %r, which it does not show" % (title, description))

    def type(self, window, caption, text):
        type_into(self.box(window, caption), text, lambda box: self.tab_to(window, box, "the box " + caption))

    def focus(self, title):
        """Alt+Tab until the window has the keyboard, as the window manager cycles through the windows."""
        for _ in range(len(self.program.windows()) + 1):
            if self.is_active(title):
                self.acting_in = title
                return
            key("alt+Tab")
            try:
                wait_for(title + " to become active", lambda: self.is_active(title), 2)
            except Failure:
                pass
        raise Failure("Alt+Tab does not reach " + title)

    def gone(self, title, back_to):
        self.program.gone(title)
        self.focus_comes_back(back_to, title + " closed")
        self.acting_in = back_to

    def open_folder(self, window, name):
        """Tab to the folder list, the arrows to the folder, Enter."""
        folders = find(self.program.window(window), "フォルダー", LIST)
        self.tab_to(window, folders, "the folder list")
        names = [item.name.strip() for item in items_of(folders)]
        if name not in names:
            raise Failure("the folder list of %s offers no %s: %s" % (window, name, names))
        chosen = [item.getState().contains(pyatspi.STATE_SELECTED) for item in items_of(folders)]
        steps = names.index(name) - chosen.index(True)
        for _ in range(abs(steps)):
            key("Down" if steps > 0 else "Up")
        wait_for("the folder %s to be chosen" % name,
                 lambda: find(folders, name, ITEM).getState().contains(pyatspi.STATE_SELECTED))
        key("Return")
        wait_for("the folder %s to open" % name,
                 lambda: [item.name.strip() for item in items_of(folders)] != names and
                 find(folders, name, ITEM).getState().contains(pyatspi.STATE_SELECTED))

    def choose_file(self, window, name):
        """Tab to the file list, Home to the first file, Down to the file."""
        files = find(self.program.window(window), "ファイル", LIST)
        self.tab_to(window, files, "the file list")
        names = [item.name for item in items_of(files)]
        if name not in names:
            raise Failure("the file list of %s offers no %s: %s" % (window, name, names))
        key("Home")
        wait_for("Home to choose the first file",
                 lambda: items_of(files)[0].getState().contains(pyatspi.STATE_SELECTED))
        for _ in range(names.index(name)):
            key("Down")
        wait_for(name + " to be chosen", lambda: find(files, name, ITEM).getState().contains(pyatspi.STATE_SELECTED))

    def open_file(self, window, name, shot):
        """Tab to the file list, which frames its first file, and Enter on it: the only album of a folder opens
        without a key more."""
        files = find(self.program.window(window), "ファイル", LIST)
        self.tab_to(window, files, "the file list")
        if [item.name for item in items_of(files)] != [name]:
            raise Failure("the file list of %s offers %s, not %s alone" % (
                window, [item.name for item in items_of(files)], name))
        self.program.screenshot(shot)
        key("Return")

    def answer(self, text, button):
        """Answers the question by the key of its button; the box reads its text as its description."""
        asker = self.acting_in
        box = self.program.window("確認")
        if find(box, text, pyatspi.ROLE_LABEL) is None:
            raise Failure("the question %s was not asked" % text)
        if box.description != text:
            raise Failure("the question %s describes itself as %r" % (text, box.description))
        self.reads_its_text("確認")
        key({"はい(Y)": "y", "いいえ(N)": "n", "OK": "Return"}[button])

        def closed():
            return not any(w.name == "確認" and find(w, text, pyatspi.ROLE_LABEL) for w in self.program.windows())

        wait_for("the question %s to close" % text, closed)
        # The asking window has the keyboard back, unless another box follows or the answer closed it.
        if asker in self.program.titles():
            wait_for("the keyboard back in " + asker, lambda: self.is_active(asker) or "確認" in self.program.titles())
            if "確認" not in self.program.titles():
                self.focus_comes_back(asker, "the question " + text)


def main():
    return whole_day.main(KeyboardDay, "a whole day by the keyboard alone")


if __name__ == "__main__":
    sys.exit(main())
