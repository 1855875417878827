#!/usr/bin/env bash
# Installs the Debian packages that building, testing, fuzzing and packaging Orvane need.
# This is the project's one list of packages: scripts/demo.sh, scripts/test.sh and .ci/run
# all call it. Each package is checked with dpkg-query and only the missing ones are
# installed, by apt-get as root or through sudo when it needs no password; otherwise the
# command to run is printed and the script stops.
#
#   scripts/setup.sh           install what is missing
#   scripts/setup.sh --list    print the list, one package a line
#   scripts/setup.sh --check   name the missing packages; exit 1 if there are any
set -euo pipefail

packages=(
  # the build, and the Debian package it makes (file: its library dependencies)
  build-essential cmake ninja-build pkg-config git file
  # the terminal screen, stored results, structured output
  libncurses-dev libsqlite3-dev nlohmann-json3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing: clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # the terminal tests and the demo
  tmux locales procps
  # the fault tests: peak memory of a run (GNU time)
  time
  # checking the databases, documents and pages that orvane writes
  sqlite3 jq chromium fonts-dejavu-core
)

mode=${1:-}
case "$mode" in
  "" | --check) ;;
  --list) printf '%s\n' "${packages[@]}"; exit 0 ;;
  *) echo "usage: scripts/setup.sh [--list | --check]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null; then
  echo "setup: this is not a Debian system (no dpkg-query); install these packages or" \
    "their equivalents by hand: ${packages[*]}" >&2
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  [ "${status:0:2}" = ii ] || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ "$mode" = --check ] && echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi
if [ "$mode" = --check ]; then
  echo "setup: missing: ${missing[*]}"
  exit 1
fi

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  {
    echo "setup: these Debian packages are missing: ${missing[*]}"
    echo "setup: installing them needs root; run this, then start again:"
    if command -v sudo >/dev/null; then
      echo "    sudo ${install[*]}"
    else
      echo "    su -c '${install[*]}'"
    fi
  } >&2
  exit 1
fi

echo "== setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet, or old ones naming files the mirror no
# longer has: on a failure the lists are brought up to date and the install is tried again.
if ! "${as_root[@]}" "${install[@]}"; then
  echo "== setup: updating the package lists and trying again"
  "${as_root[@]}" apt-get update
  "${as_root[@]}" "${install[@]}"
fi
