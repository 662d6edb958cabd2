#!/usr/bin/env bash
# Every library the build links beyond Qt comes from a package that scripts/setup.sh installs, or that one of
# those depends on: check_packages.sh SETUP_SCRIPT PKG-CONFIG-MODULE... The libraries are those the modules'
# pkg-config files name (Libs, and those of the modules they require), each found where the linker looks and
# traced to its Debian package, so that a library a machine happens to have through other packages is caught.
set -euo pipefail
setup=$1
shift
status=0

listed=$(sed -n '/^packages=(/,/^)/p' "$setup" | sed 's/#.*//' | tr -s ' \t()' '\n\n' | grep -v '^packages=$' | grep .)
brought=$listed
for package in $listed; do
    brought+=$'\n'$(dpkg-query -W -f='${Depends}' "$package" 2>/dev/null | tr ',|' '\n\n' | sed 's/(.*)//; s/:any//; s/ //g')
done

for library in $(pkg-config --libs "$@" | tr ' ' '\n' | sed -n 's/^-l//p' | sort -u); do
    file=$(gcc -print-file-name="lib$library.so")
    if [ "$file" = "lib$library.so" ]; then
        echo "FAIL: -l$library: the linker finds no lib$library.so"
        status=1
        continue
    fi
    package=$(dpkg -S "$(realpath -s "$file")" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
    if [ -z "$package" ]; then
        echo "FAIL: -l$library: $file belongs to no package"
        status=1
    elif ! grep -qx "$package" <<<"$brought"; then
        echo "FAIL: -l$library: $file comes from $package, which $setup does not install"
        status=1
    fi
done
[ $status -eq 0 ] && echo "setup packages: every library linked comes from a package setup installs"
exit $status
