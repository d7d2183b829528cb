#!/usr/bin/env bash
# A subsystem may include only itself and the subsystems below it. Exits non-zero
# and names each offending line when one reaches upwards.
set -euo pipefail
src=${1:?usage: check_layers.sh <src folder>}
layers=(resources foundation phonelink keymapping online device panels editor shell)

rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

bad=0
checked=0
for dir in "$src"/*/; do
  lib=$(basename "$dir")
  own=$(rank "$lib")
  [ "$own" -ge 0 ] || { echo "unknown subsystem folder: $lib"; bad=1; continue; }
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*[<"]([a-z]+)\/.*/\1/' <<<"$hit")
    other=$(rank "$target")
    checked=$((checked + 1))
    if [ "$other" -gt "$own" ]; then
      echo "$lib reaches up to $target: $hit"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](resources|foundation|phonelink|keymapping|online|device|panels|editor|shell)/' "$dir" || true)
done
echo "checked $checked cross-subsystem includes"
exit $bad
