#!/usr/bin/env bash
# Runs a command in a window of its own: a fresh virtual X display with a window manager, as
# a user's desktop would give it. Used by the end-to-end walk.
set -euo pipefail

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing: run scripts/install-deps.sh" >&2
  exit 1
fi

runtime=$(mktemp -d)
cleanup() {
  [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "${x_pid:-}" ]] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the given descriptor. The screen is
# 1280x900 unless PAGINOR_VIRTUAL_SCREEN names another size (1366x768, a laptop's).
exec 3>"$runtime/display"
Xvfb -displayfd 3 -screen 0 "${PAGINOR_VIRTUAL_SCREEN:-1280x900}x24" -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 100); do
  [[ -s "$runtime/display" ]] && break
  sleep 0.1
done
if [[ ! -s "$runtime/display" ]]; then
  cat "$runtime/xvfb.log" >&2
  echo "the virtual display did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$runtime/display")"

if command -v openbox >/dev/null; then
  openbox >"$runtime/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 0.5
fi

export QT_QPA_PLATFORM=xcb
"$@"
