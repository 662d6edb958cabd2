#!/usr/bin/env bash
# README's install section on a clean machine: a minimal Debian 12 made with debootstrap from the package
# archive this machine's apt uses, a user with sudo and no locale, and in it, as that user, the commands of
# "Installing and starting it" exactly as README writes them (read from README itself). Then the installed
# program is started under a virtual X server as that user and must show its main window.
#   scripts/clean_machine.sh [REVISION]
# The repository copied in is the working tree's tracked files, or with a revision that commit's (git
# archive), so that a commit of the past can be tried. Needs root (debootstrap, chroot, mounts), or sudo.
# Every mount it makes is in a mount namespace of its own and is unmounted on every way out, and the root
# is removed.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    exec sudo -- "$0" "$@"
fi
# The mounts below stay in a namespace of their own: none reaches the machine, whatever happens.
if [ "${1:-}" != --in-namespace ]; then
    exec unshare --mount --propagation private -- "$0" --in-namespace "$@"
fi
shift
revision=${1:-}
user=hanako
started=$SECONDS

step() {
    echo "== clean machine, $((SECONDS - started)) s: $*"
}

# The first archive apt's sources name for Debian 12, in either format of the sources files.
archive() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '$1 == "deb" && $0 ~ / bookworm / { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # One stanza at a time (separated by empty lines): its URIs when its Suites hold bookworm.
        awk 'BEGIN { RS = "" } /\nSuites:[^\n]*[ \t]bookworm([ \t]|\n|$)/ || /^Suites:[^\n]*[ \t]bookworm([ \t]|\n|$)/ {
                 if (match($0, /URIs:[ \t]*[^ \t\n]+/)) { uri = substr($0, RSTART, RLENGTH); sub(/URIs:[ \t]*/, "", uri); print uri }
             }' "$file"
    done
}
mirror=$(archive | head -n 1)
if [ -z "$mirror" ]; then
    echo "clean_machine.sh: apt's sources name no archive for bookworm" >&2
    exit 1
fi

root=$(mktemp -d /var/tmp/pokoperi-clean-machine.XXXXXX)
chmod 755 "$root" # the root folder of a machine
mounts=()
# Ends what still runs in the root, unmounts what was mounted there (the last first) and removes the root,
# never crossing into a mount that is somehow still there.
clean_up() {
    local status=$? link pid i
    for link in /proc/[0-9]*/root; do
        [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
        pid=${link#/proc/}
        kill -KILL "${pid%/root}" 2>/dev/null || true
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[$i]}" || umount --lazy "${mounts[$i]}" || status=1
    done
    if grep -q " $root[/ ]" /proc/self/mountinfo; then
        echo "clean_machine.sh: mounts left under $root; it is not removed" >&2
        status=1
    else
        rm -rf --one-file-system "$root"
    fi
    step "done"
    exit $status
}
trap clean_up EXIT
trap 'exit 1' INT TERM HUP

mount_in_root() {
    local target=$root/$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounts+=("$target")
}

step "debootstrap --variant=minbase bookworm from $mirror"
debootstrap --variant=minbase --include=sudo bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 30 "$root.debootstrap.log"
    rm -f "$root.debootstrap.log"
    exit 1
}
rm -f "$root.debootstrap.log"

# The machine's own sources (updates and security as well), its name server, and no services started by
# the packages installed: the root is a machine without a running system of its own.
rm -f "$root/etc/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && cp "$file" "$root$file"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "127.0.0.1 localhost $(hostname)" >"$root/etc/hosts"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mount_in_root proc -t proc proc
mount_in_root sys -t sysfs sysfs
mount_in_root dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
mount_in_root dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in_root tmp -t tmpfs -o mode=1777 tmpfs

step "a user with sudo and no locale"
chroot "$root" useradd --create-home --shell /bin/bash --groups sudo "$user"
echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
chmod 440 "$root/etc/sudoers.d/$user"

home=/home/$user
mkdir "$root$home/pokoperi"
if [ -n "$revision" ]; then
    git archive "$revision" | tar -x -C "$root$home/pokoperi"
else
    git ls-files -z | tar --null --files-from=- -c | tar -x -C "$root$home/pokoperi"
fi
chroot "$root" chown -R "$user:$user" "$home/pokoperi"

# as_user COMMAND: runs a shell command line in the copy of the repository as the user, with what a login
# gives and nothing of this machine's environment: no LANG, no LC_*.
as_user() {
    chroot "$root" runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
        PATH=/usr/local/bin:/usr/bin:/bin bash -c "cd ~/pokoperi && $1" </dev/null
}

# The commands of README's install section, one a line, as written in the copy: a past revision is tried
# with its own README.
commands=$(awk '/^## Installing and starting it/ { section = 1 }
                section && /^```sh/ { block = 1; next }
                block && /^```/ { exit }
                block { print }' "$root$home/pokoperi/README.md")
if [ -z "$commands" ]; then
    echo "clean_machine.sh: README.md has no commands under \"Installing and starting it\"" >&2
    exit 1
fi
while IFS= read -r command; do
    step "$user: $command"
    if ! as_user "$command" >"$root/tmp/step.log" 2>&1; then
        tail -n 40 "$root/tmp/step.log"
        echo "clean_machine.sh: FAILED: $command" >&2
        exit 1
    fi
done <<<"$commands"

step "$user: the installed program shows its main window"
# Found by its class, then its title read from _NET_WM_NAME, the title a desktop shows: without a locale
# Xlib cannot write the Japanese title into the old WM_NAME, which xdotool's name search reads.
cat >"$root/tmp/shows_main_window.sh" <<'END'
pokoperi 2>/tmp/pokoperi.log &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --limit 1 --class '^pokoperi$')
title=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype _NET_WM_NAME 2>&1)
kill $program
echo "$title"
[ "$title" = '_NET_WM_NAME = "ぽ・こ・ぺ・り => no file"' ] || { cat /tmp/pokoperi.log; exit 1; }
END
as_user 'tests/support/xvfb.sh bash /tmp/shows_main_window.sh' || {
    echo "clean_machine.sh: FAILED: the installed program did not show its main window" >&2
    exit 1
}
echo "clean machine: README's install section passed as $user, in $((SECONDS - started)) s"
