#!/usr/bin/env bash
# A subsystem may include only itself and the subsystems below it. Exits non-zero
# and names each offending line when one reaches upwards.
set -euo pipefail
src=${1:?usage: check_layers.sh <src folder>}
layers=(resources foundation phonelink keymapping online device panels editor shell)

# Each subsystem's place, looked up without a process per line: a loaded
# machine spends seconds on each fork of thousands.
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
include_re='^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([a-z]+)/'

bad=0
checked=0
for dir in "$src"/*/; do
  lib=$(basename "$dir")
  own=${rank[$lib]:--1}
  [ "$own" -ge 0 ] || { echo "unknown subsystem folder: $lib"; bad=1; continue; }
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    [[ $hit =~ $include_re ]] || continue
    target=${BASH_REMATCH[1]}
    other=${rank[$target]:--1}
    checked=$((checked + 1))
    if [ "$other" -gt "$own" ]; then
      echo "$lib reaches up to $target: $hit"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](resources|foundation|phonelink|keymapping|online|device|panels|editor|shell)/' "$dir" || true)
done
echo "checked $checked cross-subsystem includes"
exit $bad
