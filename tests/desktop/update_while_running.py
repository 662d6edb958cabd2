"""The installed program survives its own update, under a real X server:
update_while_running.py ROOT VERSION SCREENSHOTS TESTDATA PRIVATE_CUPS.

The program is started from a copy of the installed tree ROOT (a scratch install of the build, of the version
VERSION), with a fresh home folder. The user sets a data folder and makes an album; then, while the program
runs, its program file, its metafile helper and its printer module are replaced as dpkg replaces them on a
reinstall: each new file is written beside the old one and renamed over it, so that it is a new file and the
old one is unlinked (the running program's /proc/self/exe then names a deleted file). The user chooses a
metafile for a new page, which the helper must draw for the photo dialog to take it, writes the page, opens
it in the editor and prints it on the PDF printer of a print server of the test's own. Then the helper is
replaced by one of another version, and choosing the metafile again tells the user to start the program
again instead of drawing it."""

import os
import shutil
import sys
import tempfile

import pyatspi

from desktop_user import Failure, click, descendants, find, wait_for
from whole_day import BUTTON, MAIN_ALBUM, MAIN_EMPTY, PAGE, Day, run_and_report

PARTS = ["usr/bin/pokoperi", "usr/libexec/pokoperi/pokoperi-wmf", "usr/libexec/pokoperi/pokoperi-printer.so"]
HELPER = PARTS[1]


class Update(Day):
    def __init__(self, root, version, screenshots, testdata, private_cups):
        self.source = root
        self.version = version.encode()
        self.installed = tempfile.mkdtemp(prefix="update-")
        shutil.copytree(os.path.join(root, "usr"), os.path.join(self.installed, "usr"), symlinks=True)
        super().__init__(os.path.join(self.installed, PARTS[0]), screenshots, testdata, private_cups)

    def clean_up(self):
        super().clean_up()
        shutil.rmtree(self.installed, ignore_errors=True)

    def replace(self, part, content):
        """Puts the content in place of the part as dpkg does: a new file beside it, renamed over it."""
        path = os.path.join(self.installed, part)
        before = os.stat(path).st_ino
        new = path + ".dpkg-new"
        with open(new, "wb") as file:
            file.write(content)
        shutil.copymode(path, new)
        os.rename(new, path)
        if os.stat(path).st_ino == before:
            raise Failure("%s was not replaced by a new file" % part)

    def part_bytes(self, part):
        with open(os.path.join(self.source, part), "rb") as file:
            return file.read()

    def of_another_version(self, part):
        """The part's bytes with the version of its note (owner "Pokoperi", padded to twelve bytes) changed."""
        content = self.part_bytes(part)
        note = b"Pokoperi\0\0\0\0" + self.version
        if content.count(note) != 1:
            raise Failure("%s does not carry the version %s once" % (part, self.version))
        other = b"0" * len(self.version)
        return content.replace(note, b"Pokoperi\0\0\0\0" + other)

    def choose_picture(self, editor, picture):
        self.press(editor, "写真選択")
        dialog = "写真選択"
        self.pick_picture(dialog, picture)
        self.press(dialog, "決定")
        return dialog

    def run(self):
        metafile = self.metafile("森の地図.wmf")
        self.start_printer()
        self.start()
        self.program.window(MAIN_EMPTY)
        self.set_data_folder()
        self.new_album(MAIN_EMPTY, "旅行.alb")
        album = MAIN_ALBUM + "旅行.alb"
        self.cover_texts(album)

        for part in PARTS:
            self.replace(part, self.part_bytes(part))
        exe = os.readlink("/proc/%d/exe" % self.program.process.pid)
        if not exe.endswith(" (deleted)"):
            raise Failure("the running program's file is still %s after the reinstall" % exe)

        # The photo dialog takes only a picture it could show: the metafile drawn by the new helper.
        self.new_page(album, 1, metafile, ("森の地図", "2026年8月1日", "富良野", "晴れ", "", "", "", ""))
        self.program.screenshot("after-reinstall-page-written")
        self.program.menu(album, PAGE, "編集(H)")
        editor = "旅行.alb"
        self.program.window(editor)
        self.shows(1)
        self.program.screenshot("after-reinstall-editor", editor)
        self.print_page(editor, 1)
        self.press(editor, "破棄・もどる")
        self.program.gone(editor)

        # A helper of another version is refused, and the user is told to start the program again.
        self.replace(HELPER, self.of_another_version(HELPER))
        self.program.menu(album, PAGE, "新規作成(N)")
        self.program.window(editor)
        dialog = self.choose_picture(editor, metafile)
        told = wait_for("the message about the helper of another version", lambda: self.restart_message(dialog))
        self.program.screenshot("helper-of-another-version")
        click(find(told, "OK", BUTTON))
        wait_for("the message to close", lambda: self.restart_message(dialog) is None)

    def restart_message(self, title):
        """The shown window of that title whose text tells the user to start again, naming the helper."""
        wanted = "ぽこぺりを終了して、もう一度起動してください。"
        helper = os.path.join(self.installed, HELPER)
        for window in self.program.windows():
            if window.name == title and any(node.getRole() == pyatspi.ROLE_LABEL and wanted in (node.name or "")
                                            and helper in node.name for node in descendants(window)):
                return window
        return None


def main():
    root, version, screenshots, testdata, private_cups = sys.argv[1:6]
    return run_and_report(lambda: Update(root, version, screenshots, testdata, private_cups), screenshots,
                          "an update while running")


if __name__ == "__main__":
    sys.exit(main())
