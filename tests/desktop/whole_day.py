"""A user's whole day with the installed program, under a real X server:
whole_day.py PROGRAM SCREENSHOTS TESTDATA PRIVATE_CUPS.

The user starts the program with a fresh home folder, looks at the File menu and the version window, sets a data
folder, makes two albums and gives the second its title, owner, item labels and cover, writes three pages with
pictures and Japanese texts, pages back and forth, lists them, deletes the middle page, prints the page that
took its place, deletes the other album, sets a
password, reads the manual, quits, starts again, passes the prompt after one wrong entry and opens the album.
After each step the data files on disk are compared byte for byte with what the step must have written, and
the window titles with what the user must see. Every window is photographed into SCREENSHOTS. The pictures are
drawn as the test runs, but for a metafile taken from the shared test pictures in TESTDATA. The printer is the PDF
printer of a print server of the test's own, started with the script PRIVATE_CUPS."""

import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

import pyatspi

from desktop_user import Failure, Program, click, descendants, find, key, text_of, type_into, wait_for

MAIN_EMPTY = "ぽ・こ・ぺ・り => no file"
MAIN_ALBUM = "ぽ・こ・ぺ・り\u3000=> "
FILE = "ﾌｧｲﾙ(F)"
COVER = "表紙(O)"
PAGE = "ページ(P)"
BUTTON = pyatspi.ROLE_PUSH_BUTTON
TEXT = (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT)
ITEM = pyatspi.ROLE_LIST_ITEM


def field(value):
    if isinstance(value, int):
        return str(value).encode()
    return b'"' + value.replace("\n", "\r\n").encode("cp932") + b'"'


def record(*values):
    """A record of the program's data files: quoted code page 932 texts and bare integers, CR LF at the end."""
    return b",".join(field(value) for value in values) + b"\r\n"


def same_letters(printed, expected):
    """Whether the printed lines are the expected ones with each letter replaced by one and the same other
    letter throughout, different letters by different ones."""
    if len(printed) != len(expected):
        return False
    letters = {}
    for printed_line, expected_line in zip(printed, expected):
        if len(printed_line) != len(expected_line):
            return False
        for seen, meant in zip(printed_line, expected_line):
            if letters.setdefault(meant, seen) != seen:
                return False
    return len(set(letters.values())) == len(letters)


class Day:
    def __init__(self, program, screenshots, testdata, private_cups):
        self.command = program
        self.testdata = testdata
        self.private_cups = private_cups
        self.screenshots = screenshots
        self.root = tempfile.mkdtemp(prefix="whole-day-")
        # The print server's filters run as another user, who must pass through to its folder.
        os.chmod(self.root, 0o711)
        self.printer = os.path.join(self.root, "printer")
        self.printing = False
        self.home = os.path.join(self.root, "home")
        self.settings = os.path.join(self.home, ".local", "share", "pokoperi")
        self.data = os.path.join(self.root, "データ")
        self.pictures = os.path.join(self.root, "写真")
        for folder in (self.home, self.data, self.pictures):
            os.makedirs(folder)
        self.program = None
        # What the data folder must hold: the albums by file name, and the pages of 旅行.alb.
        self.albums = {}
        self.album = ["旅行", "", "", "", "", "", "", "", "", 0]
        # What the desktop's trash in the home folder must hold: the deleted files by name, with their bytes.
        self.trashed = {}
        self.pages = []

    def picture(self, name, size, colour):
        path = os.path.join(self.pictures, name)
        # A cloudy texture of the two colours, the same in every run.
        subprocess.run(["convert", "-seed", "7", "-size", size, "plasma:" + colour, path], check=True)
        return path

    def metafile(self, name):
        """A copy of a metafile of the shared test pictures (Pillow's drawing.wmf, MIT-CMU)."""
        path = os.path.join(self.pictures, name)
        shutil.copyfile(os.path.join(self.testdata, "wmf", "drawing.wmf"), path)
        return path

    def start_printer(self):
        subprocess.run(["bash", self.private_cups, "start", self.printer], check=True, stdout=subprocess.DEVNULL)
        self.printing = True

    def stop_printer(self):
        if self.printing:
            subprocess.run(["bash", self.private_cups, "stop", self.printer])
            self.printing = False

    def clean_up(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def start(self):
        environment = dict(os.environ, HOME=self.home, CUPS_SERVER=os.path.join(self.printer, "cups.sock"), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                           QT_ACCESSIBILITY="1")
        environment.pop("XDG_DATA_HOME", None)
        environment.pop("XDG_CONFIG_HOME", None)
        environment.pop("XDG_CACHE_HOME", None)  # the thumbnail cache in the fresh home
        self.program = Program(self.command, environment, self.screenshots)

    # What is on disk

    def files(self, folder):
        return sorted(os.listdir(folder))

    def bytes_of(self, path):
        with open(path, "rb") as file:
            return file.read()

    def expect_file(self, path, expected):
        actual = self.bytes_of(path)
        if actual != expected:
            raise Failure("%s holds %r, not %r" % (path, actual, expected))

    def album_is_open(self):
        return self.program.process.poll() is None and any(
            title.startswith("ぽ・こ・ぺ・り\u3000=> ") for title in self.program.titles())

    def expect_data(self):
        """The data folder holds the album files and the pages, each exactly as last written, and while an album
        is open, the lock that keeps other copies of the program out of the folder."""
        names = list(self.albums) + ["旅行.%03d" % number for number in range(1, len(self.pages) + 1)]
        if self.album_is_open():
            names.append("pokoperi-albums.lock")
        if self.files(self.data) != sorted(names):
            raise Failure("the data folder holds %s, not %s" % (self.files(self.data), sorted(names)))
        for name, album in self.albums.items():
            self.expect_file(os.path.join(self.data, name), record(*album))
        for number, page in enumerate(self.pages, 1):
            self.expect_file(os.path.join(self.data, "旅行.%03d" % number), record(*page))

    def expect_trash(self):
        """The home's trash holds exactly the files deleted, each as it was, with the record of its place."""
        trash = os.path.join(self.home, ".local", "share", "Trash")
        files = sorted(os.listdir(os.path.join(trash, "files"))) if self.trashed else []
        if files != sorted(self.trashed):
            raise Failure("the trash holds %s, not %s" % (files, sorted(self.trashed)))
        for name, content in self.trashed.items():
            if self.bytes_of(os.path.join(trash, "files", name)) != content:
                raise Failure("%s in the trash is not the file deleted" % name)
            lines = self.bytes_of(os.path.join(trash, "info", name + ".trashinfo")).split(b"\n")
            place = urllib.parse.unquote_to_bytes(lines[1][len(b"Path="):].decode("ascii")) if len(lines) == 4 else b""
            if lines[0] != b"[Trash Info]" or place != os.fsencode(os.path.join(os.path.realpath(self.data), name)) \
                    or not lines[2].startswith(b"DeletionDate="):
                raise Failure("the trash's record of %s reads %r" % (name, lines))

    def expect_titles(self, *titles):
        wait_for("the windows %s" % (titles,), lambda: self.program.titles() == sorted(titles))

    # The user's hands: the mouse where it serves, the keyboard for typing; the keyboard day works the same
    # steps with the keyboard alone.

    def menu(self, window, *captions):
        self.program.menu(window, *captions)

    def type(self, window, caption, text):
        type_into(self.box(window, caption), text)

    def focus(self, title):
        self.program.focus(title)

    def gone(self, title, back_to):
        """The window closed; back_to is the window it leaves the user in."""
        self.program.gone(title)

    # The folder and file lists

    def open_folder(self, window, name):
        """Chooses a folder in the window's folder list as the user does: a click on it, then Enter."""
        folders = find(self.program.window(window), "フォルダー", pyatspi.ROLE_LIST)
        item = wait_for("the folder " + name, lambda: find(folders, name, ITEM))
        click(item)
        key("Return")
        wait_for("the folder %s to open" % name,
                 lambda: find(folders, name, ITEM) and find(folders, name, ITEM).getState().contains(
                     pyatspi.STATE_SELECTED))

    def choose_file(self, window, name):
        files = find(self.program.window(window), "ファイル", pyatspi.ROLE_LIST)
        item = wait_for("the file " + name, lambda: find(files, name, ITEM))
        click(item)
        wait_for(name + " to be chosen", lambda: find(files, name, ITEM).getState().contains(pyatspi.STATE_SELECTED))

    def pick_picture(self, dialog, picture):
        """Chooses the picture in the dialog's file list from the day's folder of pictures, as the user goes
        there."""
        self.program.window(dialog)
        self.open_folder(dialog, os.path.basename(self.root))
        self.open_folder(dialog, "写真")
        self.choose_file(dialog, os.path.basename(picture))

    def open_file(self, window, name, shot):
        """Opens the file of the window's file list: chosen, then "決定"."""
        self.choose_file(window, name)
        self.program.screenshot(shot)
        self.press(window, "決定")

    def press(self, window, caption):
        click(wait_for("the button " + caption, lambda: find(self.program.window(window), caption, BUTTON)))

    def box(self, window, caption):
        return wait_for("the box " + caption, lambda: find(self.program.window(window), caption, TEXT))

    def answer(self, text, button):
        """Answers the question box titled 確認 that asks the text."""
        box = self.program.window("確認")
        if find(box, text, pyatspi.ROLE_LABEL) is None:
            raise Failure("the question %s was not asked" % text)
        self.press("確認", button)
        # Another question may follow under the same title at once.
        wait_for("the question %s to close" % text,
                 lambda: not any(w.name == "確認" and find(w, text, pyatspi.ROLE_LABEL) for w in self.program.windows()))

    def label_shows(self, window, text):
        wait_for("%s to show %s" % (window, text),
                 lambda: find(self.program.window(window), text, pyatspi.ROLE_LABEL) is not None)

    # The day

    def run(self):
        # One picture of each kind the program reads; the metafile is drawn by its helper program.
        cover = self.picture("表紙.gif", "320x240", "orange-purple")
        shots = [self.picture("朝の海.bmp", "200x150", "skyblue-navy"),
                 self.metafile("森の地図.wmf"),
                 self.picture("夜の街.jpg", "240x180", "gold-black")]

        self.start_printer()
        self.start()
        self.program.window(MAIN_EMPTY)
        self.program.screenshot("main-window")
        # Only the lock that keeps a second copy from starting while this one runs.
        if self.files(self.settings) != ["pokoperi.lock"]:
            raise Failure("a fresh start wrote into the settings folder: %s" % self.files(self.settings))
        self.look_around()

        self.set_data_folder()
        self.new_album(MAIN_EMPTY, "近所.alb")
        self.new_album(MAIN_ALBUM + "近所.alb", "旅行.alb")
        album_title = MAIN_ALBUM + "旅行.alb"
        self.cover_texts(album_title)
        self.cover_picture(album_title, cover)
        texts = [("朝の海", "２０２６年８月１日", "小樽", "晴れ", "家族", "海鮮丼\nいくら", "最高", "波の音"),
                 ("昼の森", "８月２日", "富良野", "曇り", "", "ラベンダーソフト", "", ""),
                 ("夜の街", "2026.8.3", "札幌・すすきの", "雨", "友人", "ラーメン", "また来たい", "表ソ能")]
        for number, (picture, page) in enumerate(zip(shots, texts), 1):
            self.new_page(album_title, number, picture, page)
        self.browse_pages(album_title)
        self.list_pages(album_title)
        self.delete_middle_page(album_title)
        self.delete_other_album(album_title)
        self.set_password()

        self.read_help(MAIN_EMPTY)
        # The help window covers the main window's menus; Ctrl+Q reaches おわり whichever control has the focus.
        self.focus(MAIN_EMPTY)
        key("ctrl+q")
        if self.program.ended() != 0:
            raise Failure("the program did not end cleanly")
        self.expect_data()

        self.start_with_prompt()
        self.open_album(album_title)
        self.menu(album_title, FILE, "おわり(Q)")
        self.program.ended()
        self.expect_data()
        self.expect_files_named_in_manual()

    def manual_files(self, page, locale):
        """The paths the FILES section of an installed manual page names, as man shows them."""
        usr = os.path.dirname(os.path.dirname(self.command))
        shown = subprocess.run(["man", "-l", os.path.join(usr, "share", "man", page)], capture_output=True,
                               check=True, env=dict(os.environ, LANG=locale, LC_ALL="", MANWIDTH="200")).stdout
        names = []
        in_files = False
        for line in shown.decode().splitlines():
            if line and not line.startswith(" "):
                in_files = line.strip() in ("FILES", "ファイル")
            elif in_files and line.strip().startswith(("~/", "/")):
                names.append(line.strip())
        return names

    def expect_files_named_in_manual(self):
        """Every file and folder the program made in the fresh home folder over the day is one that the
        FILES section of each manual page names (a folder also as the one that holds a named one, and what
        lies in a named folder as named with it)."""
        made = []
        for folder, folders, files in os.walk(self.home):
            made += [os.path.join(folder, name) for name in folders + files]
        if not made:
            raise Failure("the program made nothing in the home folder")
        for page, locale in (("man1/pokoperi.1.gz", "C"), ("ja/man1/pokoperi.1.gz", "C.UTF-8")):
            named = [os.path.join(self.home, name[2:]) if name.startswith("~/") else name
                     for name in self.manual_files(page, locale)]
            if not named:
                raise Failure("the manual page %s names no files" % page)
            for path in made:
                if not any(fnmatch.fnmatchcase(path, name.rstrip("/")) or name.startswith(path + "/")
                           or (name.endswith("/") and path.startswith(name)) for name in named):
                    raise Failure("the program made %s, which the FILES of %s do not name (%s)" % (path, page, named))

    def look_around(self):
        """The File menu with no album open (its album items disabled), and the version window."""
        self.menu(MAIN_EMPTY, FILE)
        wait_for("the File menu to open", lambda: find(self.program.app, "おわり(Q)", pyatspi.ROLE_MENU_ITEM))
        items = self.program.enabled_items(MAIN_EMPTY, FILE)
        expected = {"新規作成(N)": True, "開く(O)": True, "閉じる(C)": False, "ファイル削除(D)": True,
                    "データ・ドライブ設定(D)": True, "パスワード設定(P)": True, "アルバム内容項目設定(K)": False,
                    "おわり(Q)": True}
        if items != expected:
            raise Failure("the File menu at start is %s, not %s" % (items, expected))
        self.program.screenshot("file-menu")
        key("Escape")
        wait_for("the File menu to close", lambda: not find(self.program.app, "おわり(Q)", pyatspi.ROLE_MENU_ITEM))

        self.menu(MAIN_EMPTY, "ﾍﾙﾌﾟ(H)", "ﾊﾞｰｼﾞｮﾝ情報(A)")
        version = "ﾊﾞｰｼﾞｮﾝ情報"
        self.program.window(version)
        self.expect_titles(MAIN_EMPTY, version)
        self.program.screenshot("version")
        self.press(version, "もどる")
        self.gone(version, MAIN_EMPTY)

    def set_data_folder(self):
        self.menu(MAIN_EMPTY, FILE, "データ・ドライブ設定(D)")
        dialog = "データ・ドライブの設定"
        self.program.window(dialog)
        self.expect_titles(MAIN_EMPTY, dialog)
        self.program.screenshot("data-folder")
        # Before a data folder is chosen, the window opens on the first one, a folder the user sees.
        first = os.path.join(self.home, "Pictures", "ぽこぺり")
        if not os.path.isdir(first):
            raise Failure("the data folder window did not open on the first data folder %s" % first)
        self.open_folder(dialog, os.path.basename(self.root))
        self.open_folder(dialog, "データ")
        self.press(dialog, "決定")
        self.gone(dialog, MAIN_EMPTY)
        self.expect_file(os.path.join(self.settings, "deta.dat"), record(self.data, ""))

    def new_album(self, main, name):
        self.menu(main, FILE, "新規作成(N)")
        dialog = "新規作成"
        self.program.window(dialog)
        self.program.screenshot("new-album")
        self.type(dialog, dialog, name)  # the window's one box, named after it
        self.press(dialog, "決定")
        self.gone(dialog, MAIN_ALBUM + name)
        self.expect_titles(MAIN_ALBUM + name)
        # A new album takes over the texts of the album last open; both of these start empty.
        self.albums[name] = self.album if name == "旅行.alb" else [name[:-4], "", "", "", "", "", "", "", "", 0]
        self.expect_data()

    def cover_texts(self, main):
        self.menu(main, COVER, "タイトル入力(T)")
        dialog = "ぽ・こ・ぺ・り タイトル名"
        self.program.window(dialog)
        self.type(dialog, dialog, "夏の北海道")
        self.program.screenshot("title")
        self.press(dialog, "決定")
        self.gone(dialog, main)
        self.album[6] = "夏の北海道"
        self.expect_data()
        self.label_shows(main, "夏の北海道")

        self.menu(main, COVER, "使用者名登録(U)")
        dialog = "使用者名登録"
        self.program.window(dialog)
        self.type(dialog, dialog, "山田　花子")
        self.program.screenshot("owner")
        self.press(dialog, "決定")
        self.gone(dialog, main)
        self.album[8] = "山田　花子"
        self.expect_data()
        self.label_shows(main, "山田　花子")

        self.menu(main, FILE, "アルバム内容項目設定(K)")
        dialog = "ぽこぺり内容項目設定"
        self.program.window(dialog)
        labels = ["天気", "同行者", "食事", "感想", "メモ"]
        for number, label in enumerate(labels, 1):
            self.type(dialog, "項目" + chr(ord("０") + number), label)
        self.program.screenshot("item-labels")
        self.press(dialog, "決定")
        self.gone(dialog, main)
        self.album[1:6] = labels
        self.expect_data()

    def cover_picture(self, main, cover):
        self.menu(main, COVER, "表紙写真登録(P)")
        dialog = "表紙写真選択"
        self.pick_picture(dialog, cover)
        self.program.screenshot("cover-picture")
        self.press(dialog, "決定")
        self.gone(dialog, main)
        self.album[7] = cover
        self.expect_data()
        self.program.screenshot("main-window-with-album", main)

    def new_page(self, main, number, picture, texts):
        self.menu(main, PAGE, "新規作成(N)")
        editor = "旅行.alb"
        self.program.window(editor)
        self.expect_titles(main, editor)
        for caption in ("前ページへ", "次ページへ"):
            button = find(self.program.window(editor), caption, BUTTON)
            if button.getState().contains(pyatspi.STATE_ENABLED):
                raise Failure("%s is enabled for a new page" % caption)
        self.press(editor, "写真選択")
        dialog = "写真選択"
        self.pick_picture(dialog, picture)
        if number == 1:
            self.program.screenshot("page-picture")
        self.press(dialog, "決定")
        self.gone(dialog, editor)
        self.label_shows(editor, picture)
        captions = ["タイトル", "撮影年月日", "撮影場所"] + self.album[1:6]
        for caption, text in zip(captions, texts):
            if text:
                self.type(editor, caption, text)
        self.program.screenshot("editor-new-page-%d" % number)
        self.press(editor, "書き込み・戻る")
        self.gone(editor, main)
        self.album[9] = number
        self.pages.append([picture, *texts])
        self.expect_data()
        self.expect_titles(main)

    def shows(self, number):
        """The editor shows page number as it is on disk: its picture path and texts."""
        editor = "旅行.alb"
        wait_for("the editor to show page %d" % number,
                 lambda: text_of(self.box(editor, "タイトル")) == self.pages[number - 1][1] and
                 text_of(self.box(editor, self.album[1])) == self.pages[number - 1][4])
        self.label_shows(editor, self.pages[number - 1][0])

    def browse_pages(self, main):
        self.menu(main, PAGE, "編集(H)")
        editor = "旅行.alb"
        self.program.window(editor)
        shows = self.shows

        shows(1)
        self.program.screenshot("editor-page-1", editor)
        self.press(editor, "次ページへ")
        shows(2)
        self.press(editor, "次ページへ")
        shows(3)
        self.program.screenshot("editor-page-3")
        # At the last page a box says so; once it closes, the keys reach the editor again without the test
        # giving it the focus, as on a desktop.
        self.press(editor, "次ページへ")
        if find(self.program.window("残念"), "最終ページです！", pyatspi.ROLE_LABEL) is None:
            raise Failure("the last page was not told")
        self.press("残念", "OK")
        self.gone("残念", editor)
        key("Delete")
        self.answer("表示中のページを削除しますか？", "いいえ(N)")
        shows(3)
        self.press(editor, "前ページへ")
        shows(2)
        self.menu(editor, "Work(W)", "最終ページへ(L)")
        shows(3)
        self.menu(editor, "Work(W)", "前ページ(B)")
        shows(2)
        self.focus(editor)
        key("ctrl+n")
        shows(3)
        self.press(editor, "破棄・もどる")
        self.gone(editor, main)
        self.expect_data()

    def list_pages(self, main):
        self.menu(main, PAGE, "一覧(I)")
        window = "旅行.alb の一覧"
        self.program.window(window)
        self.expect_titles(main, window)
        self.program.screenshot("page-list", window)
        # Three pages fill the first screen of six: there is none before it and none after it.
        self.press(window, "次ページ")
        self.answer("最終ページです！", "OK")
        self.press(window, "前ページ")
        self.answer("これ以上はありません！", "OK")
        self.press(window, "もどる")
        self.gone(window, main)
        self.expect_titles(main)
        self.expect_data()

    def print_page(self, editor, number):
        """Prints the page shown on the default printer, the private server's PDF printer."""
        self.menu(editor, "Work(W)", "印刷(P)")
        self.answer("表示中のページを印刷しますか？", "はい(Y)")
        self.answer("Ｂ５サイズ・横でセットして下さい。", "はい(Y)")
        pdfs = os.path.join(self.printer, "pdf")
        server = dict(os.environ, CUPS_SERVER=os.path.join(self.printer, "cups.sock"))

        def printed():
            # The PDF printer writes its file whole when the job has completed.
            jobs = subprocess.run(["lpstat", "-W", "not-completed", "-o"], capture_output=True, text=True, env=server)
            return jobs.returncode == 0 and not jobs.stdout.strip() and os.listdir(pdfs)

        files = wait_for("the printed page", printed, 60)
        if len(files) != 1:
            raise Failure("the printer made %s" % files)
        path = os.path.join(self.screenshots, "printed-page.pdf")
        shutil.copyfile(os.path.join(pdfs, files[0]), path)
        subprocess.run(["pdftoppm", "-png", "-r", "40", "-singlefile", path,
                        os.path.join(self.screenshots, "printed-page")], check=True)
        lines = [line.replace(" ", "") for line in
                 subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True, check=True).stdout.split()]
        page = self.pages[number - 1]
        # The heading, the album title, the date and the place taken and the page line, in the order printed.
        # The print server's PDF printer draws the texts in a font of its own whose letters pdftotext reads as
        # dingbats, one for each letter in the order of first use, and the first has none; so the texts are
        # compared letter for letter through one consistent substitution, the heading without its first letter.
        # The page's date holds the digits of the page line, which are therefore told apart from other digits.
        expected = ["ぽ・こ・ぺ・り"[1:], self.album[6], page[2], page[3], "-%d-" % number]
        if str(number) not in page[2]:
            raise Failure("the printed page's date must hold its page number %d" % number)
        if not same_letters(lines, expected):
            raise Failure("the printed page reads %s, not %s" % (lines, expected))

    def delete_middle_page(self, main):
        self.menu(main, PAGE, "編集(H)")
        editor = "旅行.alb"
        self.program.window(editor)
        self.shows(1)
        self.press(editor, "次ページへ")
        self.shows(2)
        # The Delete key asks first; No keeps the page.
        self.focus(editor)
        key("Delete")
        self.program.screenshot("delete-page-question")
        self.answer("表示中のページを削除しますか？", "いいえ(N)")
        self.expect_data()
        self.expect_trash()
        self.menu(editor, "Work(W)", "削除(D)")
        self.answer("表示中のページを削除しますか？", "はい(Y)")
        # The third page moved up to the second place, and the editor shows it there; the page deleted is in
        # the trash under the name it had.
        self.trashed["旅行.002"] = record(*self.pages[1])
        del self.pages[1]
        self.album[9] = 2
        self.shows(2)
        self.expect_data()
        self.expect_trash()
        self.print_page("旅行.alb", 2)
        self.expect_data()
        self.press(editor, "前ページへ")
        self.shows(1)
        self.press(editor, "破棄・もどる")
        self.gone(editor, main)
        self.expect_data()

    def delete_other_album(self, main):
        self.menu(main, FILE, "ファイル削除(D)")
        dialog = "ファイルの削除"
        self.program.window(dialog)
        self.choose_file(dialog, "近所.alb")
        self.program.screenshot("delete-album")
        self.press(dialog, "決定")
        self.answer("近所.alb を削除しますか？", "はい(Y)")
        self.gone(dialog, MAIN_EMPTY)
        self.trashed["近所.alb"] = record(*self.albums.pop("近所.alb"))
        self.expect_data()
        self.expect_trash()
        # The deletion closes whatever album was open.
        self.expect_titles(MAIN_EMPTY)
        items = self.program.enabled_items(MAIN_EMPTY, FILE)
        if items.get("閉じる(C)") or items.get("アルバム内容項目設定(K)"):
            raise Failure("the album menus stay on after the deletion: %s" % items)

    def set_password(self):
        main = MAIN_EMPTY
        self.menu(main, FILE, "パスワード設定(P)")
        dialog = "パスワードの設定"
        self.program.window(dialog)
        self.program.screenshot("password-setting")
        self.type(dialog, "現在のパスワードは？", "5297")
        key("Return")
        self.type(dialog, "新規のパスワードは？", "sakura")
        key("Return")
        self.press(dialog, "決定")
        self.gone(dialog, main)
        self.expect_file(os.path.join(self.settings, "deta.dat"), record(self.data, "*"))
        stored = self.bytes_of(os.path.join(self.settings, "album.com"))
        if b"sakura" in stored or not stored.startswith(b'"$argon2id$') or not stored.endswith(b'"\r\n'):
            raise Failure("album.com does not hold a hash of the password: %r" % stored)

    def read_help(self, main):
        self.menu(main, "ﾍﾙﾌﾟ(H)", "目次(C)")
        help_window = self.program.window("ぽこぺり ヘルプ")

        def manual_text():
            # The read-only browser is a label with a text of many lines.
            for node in descendants(help_window):
                if node.getRole() == pyatspi.ROLE_LABEL and "\n" in text_of(node):
                    return text_of(node)
            return ""

        text = wait_for("the manual", manual_text)
        if "ヘルプを表示できません" in text or "目次" not in text:
            raise Failure("the installed program does not find its manual: %r" % text[:200])
        self.program.screenshot("help")

    def start_with_prompt(self):
        self.start()
        prompt = "確認"
        self.program.window(prompt)
        self.expect_titles(prompt)
        self.program.screenshot("prompt")
        self.type(prompt, "パスワードは？", "sakra")
        key("Return")
        box = self.program.window("残念")
        if find(box, "もう一度、入力を！", pyatspi.ROLE_LABEL) is None:
            raise Failure("the wrong password brought no 'もう一度、入力を！'")
        self.program.screenshot("wrong-password")
        self.press("残念", "OK")
        self.gone("残念", prompt)
        self.type(prompt, "パスワードは？", "sakura")
        key("Return")
        self.press(prompt, "アルバムへ")
        self.gone(prompt, MAIN_EMPTY)
        self.program.window(MAIN_EMPTY)
        self.expect_titles(MAIN_EMPTY)

    def open_album(self, main):
        self.menu(MAIN_EMPTY, FILE, "開く(O)")
        dialog = "開く"
        self.program.window(dialog)
        self.open_file(dialog, "旅行.alb", "open-album")
        self.gone(dialog, main)
        self.expect_titles(main)
        self.label_shows(main, "夏の北海道")
        self.label_shows(main, "山田　花子")
        items = self.program.enabled_items(main, PAGE)
        if not items.get("編集(H)") or not items.get("一覧(I)"):
            raise Failure("Page > Edit and List are not enabled for an album with pages: %s" % items)


def run_and_report(make_day, screenshots, what):
    """Runs the day that make_day makes, in an emptied screenshots folder, and says how it went: 0 when every
    step passed, 1 with a screenshot and the windows shown when one failed. The day is always cleaned up."""
    shutil.rmtree(screenshots, ignore_errors=True)
    os.makedirs(screenshots)
    day = make_day()
    try:
        day.run()
    except Failure as failure:
        if day.program:
            day.program.screenshot("failure")
            print("windows at the failure:", day.program.titles())
        print("FAIL:", failure)
        return 1
    finally:
        if day.program:
            day.program.stop()
        day.stop_printer()
        day.clean_up()
    print(what + ": every step passed; screenshots in", screenshots)
    return 0


def main(day_kind=Day, what="a whole day"):
    program, screenshots, testdata, private_cups = sys.argv[1:5]
    return run_and_report(lambda: day_kind(program, screenshots, testdata, private_cups), screenshots, what)


if __name__ == "__main__":
    sys.exit(main())
