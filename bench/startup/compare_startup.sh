#!/usr/bin/env bash
# Sets the program's start against a minimal Qt Quick window of the same size, in one virtual
# display, runs interleaved. Usage: bench/startup/compare_startup.sh [RUNS] (default 7).
# Each run of the program starts from a fresh home with the introduction already seen and is
# timed to its first frame and to the first frame that shows the home screen; the minimal
# window to its first frame. Also timed: the program started directly (paginor-host, without
# the launcher's allocator settings: it starts itself again to get them). Min and median.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$(dirname "$here")")"
build="${PAGINOR_BUILD:-$root/build}"
runs="${1:-7}"
if [[ -z "${DISPLAY:-}" ]]; then
  exec bash "$root/scripts/run-in-virtual-display.sh" bash "$0" "$@"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/paginor_startup_XXXXXX")"
trap 'rm -rf "$work"' EXIT
export QT_PLUGIN_PATH="$build/bench/startup/plugins" QT_QPA_GENERIC_PLUGINS=paginorstartupprobe

# One start of "$@" (UNTIL: frame or home): prints the probe's JSON line.
start() {
  local until="$1" home="$work/home-$RANDOM$RANDOM"
  shift
  mkdir -p "$home/.config/Paginor/Paginor" "$home/tmp"
  printf '[General]\nonboarding_complete=true\n' >"$home/.config/Paginor/Paginor/preferences.ini"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" TMPDIR="$home/tmp" PAGINOR_PROBE_UNTIL="$until" \
    PAGINOR_PROBE_START_NS="$(date +%s%N)" timeout 60 "$@" 2>/dev/null | tail -n 1
  rm -rf "$home"
}
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }
stats() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "{\"min\":%.0f,\"median\":%.0f,\"runs\":%d}", v[1], m, NR}'; }

minimal=() frame=() home=() direct_frame=() direct_home=()
for ((i = 0; i < runs; i++)); do
  minimal+=("$(start frame "$build/bench/startup/paginor-minimal-window" | field first_frame_ms)")
  line=$(start home "$build/Paginor")
  frame+=("$(field first_frame_ms <<<"$line")"); home+=("$(field home_ms <<<"$line")")
  line=$(start home env -u MALLOC_ARENA_MAX -u GLIBC_TUNABLES "$build/paginor-host")
  direct_frame+=("$(field first_frame_ms <<<"$line")"); direct_home+=("$(field home_ms <<<"$line")")
done
printf '{"minimal_first_frame_ms":%s,\n "first_frame_ms":%s,\n "home_ms":%s,\n "direct_first_frame_ms":%s,\n "direct_home_ms":%s}\n' \
  "$(stats "${minimal[@]}")" "$(stats "${frame[@]}")" "$(stats "${home[@]}")" \
  "$(stats "${direct_frame[@]}")" "$(stats "${direct_home[@]}")"
