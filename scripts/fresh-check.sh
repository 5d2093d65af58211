#!/bin/bash
# Runs one of the README's commands on a fresh Debian 12 system: a minimal
# root made with debootstrap, holding a clean clone of this repository's
# HEAD, entered with chroot. Shows that the commands install everything they
# need. Needs root and debootstrap.
#
#   scripts/fresh-check.sh [COMMAND]    (default: scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-scripts/test.sh}

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: needs root (debootstrap, chroot, mount)" >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
fi

root=$(mktemp -d /tmp/fresh-root.XXXXXX)
cleanup() {
  # Processes still running inside the root (Wine's server lingers a few
  # seconds after its last program) keep its /dev busy.
  for signal in TERM KILL; do
    for proc in /proc/[0-9]*; do
      if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
        kill "-$signal" "${proc#/proc/}" 2>/dev/null || true
      fi
    done
    sleep 2
  done
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    umount -R "$root/dev" 2>/dev/null && break
    sleep 1
  done
  umount "$root/proc" 2>/dev/null || true
  if mountpoint -q "$root/dev" || mountpoint -q "$root/proc"; then
    echo "fresh-check: $root is still mounted; left in place" >&2
    return
  fi
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" \
  http://deb.debian.org/debian >/dev/null
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mkdir -p "$root/work"
git clone -q "$PWD" "$root/work/main"

start=$(date +%s)
chroot "$root" /usr/bin/env -i HOME=/root CI=true \
  PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c "cd /work/main && $command"
echo "fresh-check: '$command' passed in $(( $(date +%s) - start )) s on a fresh root"
