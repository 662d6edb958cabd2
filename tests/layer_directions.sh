#!/bin/bash
# The layers point one way: each folder's sources include only what the folder itself and the layers below it
# hold. Linking already refuses a call against the direction; this refuses an include of a header alone.
set -euo pipefail
cd "$(dirname "$0")/.."
# The helper and the printer module are separate programs whose interface headers (the helper's protocol, the
# print function's type) both sides include; each carries its version with the note of the system layer.
declare -A may=(
    [app]="app album pages common record platform/system platform/layout platform/pictures platform/printing platform/windows"
    [album]="album common record platform/system platform/layout platform/pictures platform/printing platform/windows"
    [pages]="pages common record platform/system platform/layout platform/pictures platform/printing platform/windows"
    [common]="common record platform/system platform/layout platform/pictures platform/printing platform/windows"
    [record]="record platform/system"
    [platform/system]="platform/system"
    [platform/layout]="platform/layout"
    [platform/pictures]="platform/pictures platform/pictures/wmf_helper platform/system"
    [platform/pictures/wmf_helper]="platform/pictures/wmf_helper platform/system"
    [platform/printing]="platform/printing platform/printing/printer_module platform/layout platform/system"
    [platform/printing/printer_module]="platform/printing/printer_module platform/printing platform/system"
    [platform/windows]="platform/windows platform/pictures platform/printing platform/layout platform/system"
)
wrong=0
for folder in "${!may[@]}"; do
    for file in $(find "$folder" -maxdepth 1 -name '*.h' -o -maxdepth 1 -name '*.cpp'); do
        while read -r included; do
            target=$(dirname "$included")
            allowed=no
            for ok in ${may[$folder]}; do
                [[ $target == "$ok" ]] && allowed=yes
            done
            if [[ $allowed == no ]]; then
                echo "$file includes $included against the layers' direction"
                wrong=1
            fi
        done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    done
done
exit $wrong
