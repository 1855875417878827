#!/usr/bin/env bash
# Checks every include of src/ (tests aside) against the layer graph CMake wrote from the
# orvane_layer() calls: a file of folder F may include the headers of F and of the folders
# F depends on, directly or through others, and nothing else. Lists each include against
# the order and fails; a folder of src/ that is no layer fails as well.
#
#   tests/check_layers.sh SRC_DIR LAYERS_TXT
set -euo pipefail
src=$1
graph=$2

declare -A direct
while IFS=: read -r name list; do
  [ -n "$name" ] && direct[$name]=$list
done <"$graph"

# Every folder a layer may use: its own and, transitively, its dependencies.
reachable() {
  local -A seen=([$1]=1)
  local queue=("$1") layer next
  while [ ${#queue[@]} -gt 0 ]; do
    layer=${queue[0]}
    queue=("${queue[@]:1}")
    for next in ${direct[$layer]:-}; do
      [ -n "${seen[$next]:-}" ] && continue
      seen[$next]=1
      queue+=("$next")
    done
  done
  echo "${!seen[@]}"
}

failed=0
for dir in "$src"/*/; do
  layer=$(basename "$dir")
  if [ -z "${direct[$layer]+set}" ]; then
    echo "src/$layer/ is not a layer: declare it with orvane_layer() in CMakeLists.txt"
    failed=1
    continue
  fi
  allowed=" $(reachable "$layer") "
  for file in "$dir"*.h "$dir"*.cc; do
    [ -e "$file" ] || continue
    case $file in *_test.cc) continue ;; esac
    while IFS= read -r folder; do
      case $allowed in *" $folder "*) continue ;; esac
      echo "src/$layer/$(basename "$file") includes $folder/, which $layer/ may not use"
      failed=1
    done < <(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)/.*|\1|p' "$file")
  done
done
[ $failed -eq 0 ] && echo "every include of src/ follows the layer order"
exit $failed
