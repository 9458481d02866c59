#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages named on the command line that are missing.
set -euo pipefail
# One query for all of them: the quick test loop runs this every time.
declare -A installed=()
while IFS=$'\t' read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "$@" 2>/dev/null || true)
missing=()
for p in "$@"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# Another package manager may hold apt's locks: on a fresh machine the daily
# apt job runs at boot. apt waits for dpkg's lock itself (DPkg::Lock::Timeout)
# and says so; the package lists' lock it does not wait for, so a run that
# failed on it is tried again. Both waits end after this many seconds.
lock_wait=${QUORVEL_APT_LOCK_WAIT:-600}
apt_get() {
  local log deadline=$((SECONDS + lock_wait))
  log=$(mktemp)
  while :; do
    # Errors are shown as they come and kept to be read.
    if { $SUDO apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>&1 1>&3 | tee "$log" >&2; } 3>&1; then
      rm -f "$log"
      return 0
    fi
    if ! grep -q 'Could not get lock' "$log"; then
      rm -f "$log"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      rm -f "$log"
      echo "apt's lock was still held after $lock_wait s: run this again once the other package manager has finished." >&2
      return 1
    fi
    echo "Another package manager holds apt's lock; waiting for it ($((deadline - SECONDS)) s left) ..." >&2
    sleep 10
  done
}
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
