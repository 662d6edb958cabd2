#!/usr/bin/env bash
# Installs every Debian package that building, running and testing ぽこぺり needs.
# Packages already present are skipped, so running it again is quick and changes nothing.
set -euo pipefail

packages=(
    # build tools
    build-essential cmake ninja-build pkg-config clang-format git
    # Qt 6 Widgets, PrintSupport, Concurrent and Test, with the X11 and offscreen platform plugins
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    # the Japanese Mincho font; the program also takes Noto Serif CJK or MS Mincho where installed
    fonts-ipafont-mincho fontconfig
    # picture decoding beyond what Qt reads itself, and password hashing
    libjpeg62-turbo-dev libwmf-dev fonts-urw-base35 libsodium-dev
    # what the metafile helper links beside libwmf: libwmf's pkg-config Libs name -lfreetype -lX11 -lexpat
    # -ljpeg -lpng -lz, and libwmf-dev does not bring every library's development package
    libfreetype-dev libx11-dev libexpat1-dev libpng-dev zlib1g-dev
    # tests under a real X server, screenshots, benchmarks
    xvfb xauth x11-apps x11-utils xdotool imagemagick libbenchmark-dev
    # the desktop tests also run under a window manager, as a desktop has one
    openbox
    # the crash-safety test reads the system calls of a write
    strace
    # printing tests: a private CUPS server with a PDF printer, and poppler's tools to read the PDFs
    cups printer-driver-cups-pdf poppler-utils
    # fuzzing: clang with libFuzzer and the sanitizer runtimes
    clang libclang-rt-14-dev
    # the installed program: menu entry and metainfo validators, the Debian package checker, and the desktop
    # test's accessibility bus on a session bus of its own
    desktop-file-utils appstream lintian python3-pyatspi at-spi2-core dbus-daemon
    # the manual pages, shown as man shows them
    man-db groff-base
    # the clean-machine check makes a minimal Debian 12 of its own
    debootstrap
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all packages are installed"
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
