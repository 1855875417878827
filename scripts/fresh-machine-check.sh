#!/usr/bin/env bash
# Runs the README's two commands on a fresh Debian 12 machine, as a new user would meet them.
# A minimal bookworm root is made with `debootstrap --variant=minbase`; a clean clone of this
# repository's committed HEAD (with ../shared beside it, when there is one) is copied in; then,
# as root in a chroot of that root, with a time for each step:
#   setup-unprivileged  scripts/setup.sh as an ordinary user stops, naming the command to run
#   demo-batch          scripts/demo.sh --batch installs the packages, builds, writes a report
#   demo                scripts/demo.sh in tmux, keys as the README gives them: PC.CSV written,
#                       the batch run's files still there
#   test                scripts/test.sh (ORVANE_FUZZ_SECONDS is passed on when set)
#   package             cpack -G DEB in the demo's build, the package installed with apt-get
#                       in a second fresh root: orvane report and stavrik (in tmux) run there
#                       from a data directory
# A summary with every step's result and time ends the run; exit status 1 if a step failed.
# Needs root, debootstrap, and the Debian mirror apt uses here.
#
#   scripts/fresh-machine-check.sh [--reuse-base] [--skip-tests]
#     --reuse-base   keep the minbase root of an earlier run (the roots made from it are new)
#     --skip-tests   leave out scripts/test.sh
# Work directory: $ORVANE_FRESH_DIR (default /var/tmp/orvane-fresh); the roots stay there for
# a look afterwards. The mirror: $ORVANE_MIRROR, else the first Debian URI of apt's sources.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

reuse_base=no
run_tests=yes
for arg in "$@"; do
  case $arg in
    --reuse-base) reuse_base=yes ;;
    --skip-tests) run_tests=no ;;
    *) echo "usage: scripts/fresh-machine-check.sh [--reuse-base] [--skip-tests]" >&2; exit 2 ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine-check: needs root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null ||
  { echo "fresh-machine-check: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

work=${ORVANE_FRESH_DIR:-/var/tmp/orvane-fresh}
base=$work/base
root=$work/root
pkgroot=$work/pkgroot
mkdir -p "$work"

mirror() {
  if [ -n "${ORVANE_MIRROR:-}" ]; then echo "$ORVANE_MIRROR"; return; fi
  local uri
  uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
          2>/dev/null | grep -oE 'https?://[^ ]*/debian/?( |$)' | grep -v security | head -1 || true)
  echo "${uri:-http://deb.debian.org/debian}" | tr -d ' '
}

# Mounts a chroot needs, and their removal: nothing of the host's /dev is bound in, so a
# root can always be deleted safely once these are gone.
mount_root() {
  mount -t proc proc "$1/proc"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$1/dev/pts"
  mount -t tmpfs tmpfs "$1/dev/shm"
  cp /etc/resolv.conf "$1/etc/resolv.conf"
}
unmount_root() {
  [ -d "$1" ] || return 0
  chroot "$1" tmux kill-server >/dev/null 2>&1 || true
  local point
  for point in dev/shm dev/pts proc; do
    if mountpoint -q "$1/$point"; then umount "$1/$point" || umount -l "$1/$point"; fi
  done
}
remove_root() {
  unmount_root "$1"
  if findmnt -rno TARGET | grep -q "^$1/"; then
    echo "fresh-machine-check: $1 still has mounts; not removed" >&2
    return 1
  fi
  rm -rf "$1"
}
trap 'unmount_root "$root"; unmount_root "$pkgroot"' EXIT

# Commands inside a root: a clean environment, as root, in the clone.
in_root() {
  local dir=$1; shift
  chroot "$dir" /usr/bin/env -i HOME=/root TERM=xterm-256color LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ORVANE_FUZZ_SECONDS="${ORVANE_FUZZ_SECONDS:-}" \
    bash -c "cd /root/orvane 2>/dev/null || cd /root; $*"
}

# Waits until the tmux pane in a root shows the text; false after the given seconds.
wait_for() {
  local dir=$1 text=$2 seconds=${3:-30} i
  for ((i = 0; i < seconds * 5; i++)); do
    in_root "$dir" "tmux capture-pane -p -t check" 2>/dev/null | grep -qF -- "$text" && return 0
    sleep 0.2
  done
  echo "fresh-machine-check: the screen never showed \"$text\"; it shows:" >&2
  in_root "$dir" "tmux capture-pane -p -t check" >&2 || true
  return 1
}
keys() { in_root "$1" "tmux send-keys -t check $2"; }

results=()
failed=0
step() {
  local name=$1 start=$SECONDS status=0
  shift
  echo
  echo "======== $name"
  "$@" || status=$?
  local took=$((SECONDS - start))
  local verdict=passed
  [ $status -eq 0 ] || { verdict="FAILED (status $status)"; failed=1; }
  results+=("$(printf '%-20s %-20s %dm%02ds' "$name" "$verdict" $((took / 60)) $((took % 60)))")
  echo "======== $name: $verdict in ${took}s"
  return $status
}

make_base() {
  if [ "$reuse_base" = yes ] && [ -f "$base/.complete" ]; then
    echo "reusing $base"
    return 0
  fi
  remove_root "$base"
  debootstrap --variant=minbase bookworm "$base" "$(mirror)"
  touch "$base/.complete"
}

make_root() {
  remove_root "$root"
  remove_root "$pkgroot"
  cp -a "$base" "$root"
  cp -a "$base" "$pkgroot"
  rm -f "$root/.complete" "$pkgroot/.complete"
  mount_root "$root"
  mount_root "$pkgroot"
  git clone --quiet --no-hardlinks "$repo" "$root/root/orvane"
  git -C "$root/root/orvane" checkout --quiet --detach "$(git -C "$repo" rev-parse HEAD)"
  if [ -d "$repo/../shared" ]; then cp -a "$repo/../shared" "$root/root/shared"; fi
  echo "clone of $(git -C "$repo" rev-parse --short HEAD) in $root/root/orvane"
}

setup_unprivileged() {
  local out
  cp "$root/root/orvane/scripts/setup.sh" "$root/tmp/setup.sh"
  if out=$(in_root "$root" "cd /tmp && setpriv --reuid=65534 --regid=65534 --clear-groups -- \
             env HOME=/tmp bash /tmp/setup.sh" 2>&1); then
    echo "setup.sh succeeded without root on a fresh machine"; return 1
  fi
  echo "$out"
  grep -q "apt-get install" <<<"$out"
}

demo_batch() {
  in_root "$root" "scripts/demo.sh --batch" && [ -s "$root/root/orvane/demo-batch/PC.TXT" ]
}

# The README's walk-through: F2 picks the data file at the first question, Enter takes each
# default, Y confirms, N leaves the periods as given, any key leaves.
demo() {
  in_root "$root" "tmux new-session -d -s check -x 80 -y 25 \
    'scripts/demo.sh; echo demo-exit-\$?; sleep 600'"
  wait_for "$root" "Specify source file" 600
  keys "$root" F2
  wait_for "$root" "Specify ADDITIONAL source file"
  local prompt
  for prompt in "Output format: U=by user" "Output format: P=plain text" "Give output file" \
      "Give start date" "Give end date" "Working days in period" "START of normal" \
      "END of normal" "All parameters entered correctly"; do
    keys "$root" Enter
    wait_for "$root" "$prompt"
  done
  keys "$root" y
  wait_for "$root" "Do you want periods adjusted" 120
  keys "$root" n
  wait_for "$root" "Hit any key to EXIT" 120
  keys "$root" x
  wait_for "$root" "demo-exit-0"
  in_root "$root" "tmux kill-session -t check"
  [ -s "$root/root/orvane/demo/PC.CSV" ] && [ -s "$root/root/orvane/demo-batch/PC.TXT" ]
}

run_tests() {
  in_root "$root" "scripts/test.sh"
}

# The Debian package, built from the demo's build, installed where nothing else was.
package() {
  in_root "$root" "cd build && rm -f orvane_*.deb && cpack -G DEB" || return 1
  local deb
  deb=$(cd "$root/root/orvane/build" && ls orvane_*.deb | head -1)
  [ -n "$deb" ] || { echo "no package was made"; return 1; }
  cp "$root/root/orvane/build/$deb" "$pkgroot/root/"
  # The package alone first, so that its own dependencies must carry orvane; tmux after.
  in_root "$pkgroot" "export DEBIAN_FRONTEND=noninteractive; apt-get update -q &&
    apt-get install -y --no-install-recommends ./$deb" || return 1
  in_root "$pkgroot" "set -e; mkdir -p /root/data; cd /root/data;
    orvane generate --seed 7 --stations 5 --days 7 --start 03/04/96 -o WEEK.DAT;
    orvane report WEEK.DAT --end 03/10/96 --format text; test -s PC.TXT;
    ls /usr/share/man/man1/stavrik.1* /usr/share/man/man1/orvane.1* \
      /usr/share/bash-completion/completions/orvane /usr/share/orvane/velt.hlp" || return 1
  in_root "$pkgroot" "DEBIAN_FRONTEND=noninteractive apt-get install -y -q tmux" || return 1
  in_root "$pkgroot" "cd /root/data && tmux new-session -d -s check -x 80 -y 25 \
    'stavrik; echo stavrik-exit-\$?; sleep 600'"
  wait_for "$pkgroot" "Specify source file"
  keys "$pkgroot" F1
  wait_for "$pkgroot" "SOURCE FILE" 10
  in_root "$pkgroot" "tmux capture-pane -p -t check"
  keys "$pkgroot" x
  sleep 1
  keys "$pkgroot" End
  wait_for "$pkgroot" "Hit any key to EXIT" 10
  keys "$pkgroot" x
  wait_for "$pkgroot" "stavrik-exit-0" 10
  in_root "$pkgroot" "tmux kill-server" || true
}

started=$SECONDS
step debootstrap make_base || exit 1
step fresh-root make_root || exit 1
step setup-unprivileged setup_unprivileged || true
step demo-batch demo_batch || true
step demo demo || true
if [ "$run_tests" = yes ]; then step test run_tests || true; fi
step package package || true
total=$((SECONDS - started))

echo
echo "======== fresh-machine check of $(git -C "$repo" rev-parse --short HEAD)," \
  "$(date -u +%Y-%m-%d), $(nproc) cores"
printf '%s\n' "${results[@]}"
printf '%-20s %-20s %dm%02ds\n' total "$([ $failed -eq 0 ] && echo passed || echo FAILED)" \
  $((total / 60)) $((total % 60))
exit $failed
