#!/usr/bin/env bash
# Rewrites the #include lines ("..." and <...>) of headers that moved between units
# (tools/scripts/layer-moves.txt) in src/, tests/, bench/ and tools/, then lets clang-format re-sort
# the include blocks of the files it changed. Running it again changes nothing. Usage: tools/scripts/fix-layer-includes.sh [root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
moves="$root/tools/scripts/layer-moves.txt"
cd "$root"
script=""
while read -r old new; do
    [[ -z "$old" || "$old" == \#* ]] && continue
    script+="s|^\([ \t]*#[ \t]*include[ \t]*[\"<]\)${old//./\\.}\([\">]\)|\1${new}\2|;"
done <"$moves"
changed=()
while IFS= read -r -d '' file; do
    if ! sed "$script" "$file" | cmp -s - "$file"; then
        sed -i "$script" "$file"
        changed+=("$file")
    fi
done < <(find src tests bench tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)
if ((${#changed[@]})); then
    if command -v clang-format >/dev/null; then
        clang-format -i "${changed[@]}"
    fi
    printf 'fixed includes in %s\n' "${changed[@]}"
else
    echo "no include to fix"
fi
