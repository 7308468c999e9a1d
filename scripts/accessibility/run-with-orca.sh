#!/usr/bin/env bash
# Runs a command under Orca, the screen reader of Linux desktops, speaking Brazilian Portuguese
# to a null sound device: a session bus of its own, the accessibility bus, Qt's accessibility
# switched on and Orca listening. Orca's debug log records every phrase it speaks; the command
# finds it in PAGINOR_ORCA_LOG. Used inside a virtual display (scripts/run-in-virtual-display.sh)
# by the walks that listen to Orca. Orca allows one instance per user (it replaces any other):
# run one such walk at a time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for tool in orca speech-dispatcher dbus-launch localedef xdotool /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/install-deps.sh" >&2
    exit 1
  fi
done

runtime=$(mktemp -d)
cleanup() {
  [[ -n "${orca_pid:-}" ]] && kill "$orca_pid" 2>/dev/null || true
  # Orca starts the speech server, which writes its process id where it runs.
  local speech_pid
  speech_pid=$(cat "$runtime"/run/speech-dispatcher/pid/*.pid 2>/dev/null || true)
  [[ -n "$speech_pid" ]] && kill "$speech_pid" 2>/dev/null || true
  [[ -n "${bus_pid:-}" ]] && kill "$bus_pid" 2>/dev/null || true
  [[ -n "${DBUS_SESSION_BUS_PID:-}" ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Orca and its speech server live in a home of their own: sound to a null device, the espeak-ng
# voice in Portuguese, Orca's settings and the Portuguese locale its phrases are read in.
mkdir -p "$runtime"/{home,config/speech-dispatcher,data,cache,run,locale,orca}
chmod 700 "$runtime/run"
printf 'pcm.!default { type null }\n' >"$runtime/home/.asoundrc"
printf 'AudioOutputMethod "alsa"\nDefaultModule espeak-ng\nDefaultLanguage "pt-BR"\nInclude "clients/*.conf"\n' \
  >"$runtime/config/speech-dispatcher/speechd.conf"
cp "$here/orca/orca-customizations.py" "$runtime/orca/"
if ! localedef -i pt_BR -f UTF-8 "$runtime/locale/pt_BR.UTF-8" >/dev/null 2>&1 \
   && [[ ! -d "$runtime/locale/pt_BR.UTF-8" ]]; then
  echo "the pt_BR locale could not be made: run scripts/install-deps.sh (locales)" >&2
  exit 1
fi

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$runtime/bus.log" 2>&1 &
bus_pid=$!
sleep 0.5

log="$runtime/orca-debug.out"
env HOME="$runtime/home" XDG_CONFIG_HOME="$runtime/config" XDG_DATA_HOME="$runtime/data" \
  XDG_CACHE_HOME="$runtime/cache" XDG_RUNTIME_DIR="$runtime/run" \
  LOCPATH="$runtime/locale" LANG=pt_BR.UTF-8 LANGUAGE=pt_BR LC_ALL=pt_BR.UTF-8 \
  orca --replace -u "$runtime/orca" --debug-file="$log" >"$runtime/orca.out" 2>&1 &
orca_pid=$!
# Orca says it is on once it listens.
for _ in $(seq 120); do
  grep -qa 'SPEECH OUTPUT' "$log" 2>/dev/null && break
  kill -0 "$orca_pid" 2>/dev/null || break
  sleep 0.25
done
if ! grep -qa 'SPEECH OUTPUT' "$log" 2>/dev/null; then
  tail -n 30 "$runtime/orca.out" "$log" >&2 2>/dev/null || true
  echo "Orca did not start speaking" >&2
  exit 1
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PAGINOR_ORCA_LOG="$log"
status=0
"$@" || status=$?
if ! kill -0 "$orca_pid" 2>/dev/null; then
  echo "Orca stopped during the run:" >&2
  tail -n 30 "$runtime/orca.out" >&2 || true
  status=1
fi
echo "Orca spoke $(grep -ac 'SPEECH OUTPUT' "$log") phrases" >&2
exit "$status"
