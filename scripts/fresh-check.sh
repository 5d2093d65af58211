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
  pkill -f "^$root" 2>/dev/null || true
  chroot "$root" wineserver -k 2>/dev/null || true
  umount -R "$root/dev" 2>/dev/null || true
  umount "$root/proc" 2>/dev/null || true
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
