#!/usr/bin/env bash
# Checks an installed tree (a scratch root or an unpacked package): check_files.sh ROOT [LIST...].
# The files are those of files.txt and of the further lists given (package_files.txt for the package), no
# more and no fewer; the menu entry and the metainfo pass their validators without a remark; every icon has
# the size its folder names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$1
shift
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
expected=$(cat "$here/files.txt" "$@" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    fail "installed files differ from files.txt:"
    diff <(echo "$expected") <(echo "$actual") || true
fi

desktop=$root/usr/share/applications/io.github.pokoperi.pokoperi.desktop
remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
grep -qx 'Name\[ja\]=ぽこぺり' "$desktop" || fail "the menu entry has no Japanese name"
grep -qx 'Name=Pokoperi' "$desktop" || fail "the menu entry has no English name"
grep -qx 'Categories=Graphics;Photography;' "$desktop" || fail "the menu entry is not under Graphics;Photography;"
grep -qx 'Exec=pokoperi' "$desktop" || fail "the menu entry does not start pokoperi"
grep -qx 'Icon=pokoperi' "$desktop" || fail "the menu entry does not name the icon"

metainfo=$root/usr/share/metainfo/io.github.pokoperi.pokoperi.metainfo.xml
remarks=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $remarks"

for icon in "$root"/usr/share/icons/hicolor/*/apps/pokoperi.png; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    size=$(identify -format '%wx%h' "$icon")
    [ "$size" = "$folder" ] || fail "$icon is $size, not $folder"
done

# The manual pages read without a warning: the English one in the C locale (as after su -), the Japanese one
# in a UTF-8 locale; the English one names the manual file the program installs.
for page in man/man1/pokoperi.1.gz:C man/ja/man1/pokoperi.1.gz:C.UTF-8; do
    file=$root/usr/share/${page%%:*}
    warnings=$(LANG=${page##*:} LC_ALL= MANWIDTH=80 man -l "$file" 2>&1 >/dev/null) || fail "man cannot show $file"
    [ -z "$warnings" ] || fail "man $file: $warnings"
done
LANG= LC_ALL= man -l "$root/usr/share/man/man1/pokoperi.1.gz" 2>/dev/null | grep -q '/usr/share/pokoperi/\*\.hlp' ||
    fail "the English manual page does not name the manual file"
[ -f "$root/usr/share/pokoperi/ぽこぺり.hlp" ] || fail "the manual file the page names is not installed"

[ -x "$root/usr/bin/pokoperi" ] || fail "the program is not executable"
[ $status -eq 0 ] && echo "installed files: all checks passed"
exit $status
