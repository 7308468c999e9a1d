#!/usr/bin/env bash
# Runs a command the way a Linux screen reader meets it: a session bus of its own, the
# accessibility bus on it, Qt's accessibility switched on and a listener registered for every
# object and focus event, as Orca registers one. Used inside a virtual display
# (scripts/run-in-virtual-display.sh) by the walks that run under a listener.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-launch /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/install-deps.sh" >&2
    exit 1
  fi
done

runtime=$(mktemp -d)
cleanup() {
  [[ -n "${listener_pid:-}" ]] && kill "$listener_pid" 2>/dev/null || true
  [[ -n "${bus_pid:-}" ]] && kill "$bus_pid" 2>/dev/null || true
  [[ -n "${DBUS_SESSION_BUS_PID:-}" ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$runtime/bus.log" 2>&1 &
bus_pid=$!

# The listener says "listening" once it is registered; the command starts only then.
/usr/bin/python3 "$here/listen.py" >"$runtime/listener.log" 2>&1 &
listener_pid=$!
for _ in $(seq 100); do
  grep -q listening "$runtime/listener.log" 2>/dev/null && break
  sleep 0.1
done
if ! grep -q listening "$runtime/listener.log"; then
  cat "$runtime/bus.log" "$runtime/listener.log" >&2
  echo "the screen-reader listener did not start" >&2
  exit 1
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
"$@" || status=$?
if ! kill -0 "$listener_pid" 2>/dev/null; then
  echo "the screen-reader listener stopped during the run:" >&2
  cat "$runtime/listener.log" >&2
  status=1
fi
echo "screen-reader listener: $(grep -c . "$runtime/listener.log") lines of events" >&2
exit "$status"
