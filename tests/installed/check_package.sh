#!/usr/bin/env bash
# Builds the Debian package of a build folder and checks it as a packager would: check_package.sh BUILD.
# lintian reports nothing (errors, warnings, nor pedantic remarks that have a fix), the package holds exactly the
# installed files and declares the libraries and the fonts it needs (libwmf only recommends the ones it draws
# a metafile's text with, and apt without recommendations leaves them out), apt could install it, and the program
# unpacked from it starts and shows its main window with its settings kept per user.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# The package builds as README says, whatever the locale: without one (a fresh machine, or after su -), in C,
# and in UTF-8; each holds the same files, the manual with its Japanese name among them.
first=
for locale in none C C.UTF-8; do
    environment=(env -u LC_ALL -u LC_CTYPE -u LANGUAGE -u LANG)
    [ "$locale" = none ] || environment+=(LANG="$locale")
    "${environment[@]}" "$here/../../scripts/package.sh" "$build" "$work/out-$locale" >"$work/cpack.log" 2>&1 ||
        { fail "the package does not build with LANG $locale:"; cat "$work/cpack.log"; continue; }
    # tar shows the names as they are only in a UTF-8 locale.
    contents=$(LC_ALL=C.UTF-8 dpkg-deb -c "$work"/out-"$locale"/pokoperi_*.deb | awk '{ print $NF }' | LC_ALL=C sort)
    grep -qx './usr/share/pokoperi/ぽこぺり.hlp' <<<"$contents" || fail "the package built with LANG $locale lacks the manual"
    [ -n "$first" ] || first=$contents
    [ "$contents" = "$first" ] || fail "the package built with LANG $locale holds other files than without a locale"
done
[ $status -eq 0 ] || exit 1
deb=$(ls "$work"/out-none/pokoperi_*.deb)

lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian fails the package"
# lintian notes that it runs as root; that is the machine, not the package.
remarks=$(grep -v 'running with root privileges' "$work/lintian.log" || true)
[ -z "$remarks" ] || fail "lintian: $remarks"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libsodium23 libjpeg62-turbo libwmf-0.2-7 fonts-ipafont-mincho fonts-urw-base35; do
    [[ ", $depends" == *", $needed"* || "$depends" == *"| $needed"* ]] || fail "Depends lacks $needed: $depends"
done
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { fail "apt could not install the package:"; cat "$work/apt.log"; }

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
"$here/check_files.sh" "$work/root" "$here/package_files.txt" || fail "the unpacked package differs from an installation"

# The unpacked program starts from its folder without writing there: the settings folder is the user's.
mkdir "$work/home"
before=$(cd "$work/root" && find . | LC_ALL=C sort)
HOME=$work/home XDG_DATA_HOME= XDG_CACHE_HOME= QT_QPA_PLATFORM=xcb timeout 60 "$here/../support/xvfb.sh" bash -c '
    "$1" & program=$!
    xdotool search --sync --limit 1 --name "^ぽ・こ・ぺ・り => no file$" >/dev/null; shown=$?
    kill $program
    exit $shown' _ "$work/root/usr/bin/pokoperi" || fail "the unpacked program did not show its main window"
[ -d "$work/home/.local/share/pokoperi" ] || fail "the program did not make its per-user folder"
after=$(cd "$work/root" && find . | LC_ALL=C sort)
[ "$before" = "$after" ] || fail "the program wrote beside itself"

[ $status -eq 0 ] && echo "package $(basename "$deb"): all checks passed"
exit $status
