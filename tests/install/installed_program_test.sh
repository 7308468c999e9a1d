#!/usr/bin/env bash
# installed_program_test.sh BUILD SOURCE [hardened]: installs the build, stripped, into a
# temporary DESTDIR with the prefix /usr and checks the tree (the desktop entry and the AppStream
# metadata by their validators, the icons at their sizes, run paths, the assets, the binaries'
# sections and, for a hardened build, hardening-check where it is there), then starts the
# installed command in a virtual display with HOME in a temporary folder and the build and
# source folders hidden from it (an empty folder mounted over each, in a mount namespace of its
# own, so no other test sees it), until its window shows with the entry's class and the logo as
# its icon; then closes the window as a user would and expects the program to end cleanly.
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
hardened=${3:-}
id=app.paginor.Paginor
sizes=(16 22 24 32 48 64 128 256 512)

# Outside the build folder (the tests' TMPDIR is in it), which the run hides.
work=$(mktemp -d /tmp/paginor-installed.XXXXXX)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' TERM INT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

DESTDIR=$work/root cmake --install "$build" --prefix /usr --strip >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
usr=$work/root/usr

entry=$usr/share/applications/$id.desktop
[[ -f $entry ]] || fail "no desktop entry $entry"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -x $usr/bin/$exec_line ]] || fail "the entry's Exec ($exec_line) is not the installed command"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"

metainfo=$usr/share/metainfo/$id.metainfo.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metadata launches no $id.desktop"

for size in "${sizes[@]}"; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $icon ]] || fail "no ${size}x${size} icon"
  # A PNG's width and height: the first two big-endian words after its signature and header tag.
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
  [[ $dimensions == "${size}x${size}" ]] || fail "$icon is $dimensions"
done

# The program and its helper in libexec/paginor, the libraries in lib/paginor; the program alone
# searches a folder of its own for libraries, the one of its libraries.
[[ ! -e $usr/lib/paginor/paginor-host && ! -e $usr/lib/paginor/paginor-pdf-renderer ]] ||
  fail "a program lies in lib/paginor"
binaries=("$usr/bin/paginor" "$usr"/libexec/paginor/* "$usr"/lib/paginor/*)
for file in "${binaries[@]}"; do
  runpath=$(readelf -d "$file" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]/\1/p')
  allowed=
  [[ $file == */libexec/paginor/paginor-host ]] && allowed='$ORIGIN/../../lib/paginor'
  [[ $runpath == "$allowed" ]] || fail "$file searches ${runpath:-nothing} for libraries, not ${allowed:-nothing}"
  sections=$(readelf -S -W "$file" | grep -o ' \.\(comment\|note\|symtab\|debug_[a-z]*\) ' | tr -d ' ' | tr '\n' ' ') || true
  [[ -z $sections ]] || fail "$file is left with $sections"
done
# Hardened as Debian 12 builds its own: without control-flow protection, which its build flags
# do not give (its own binaries have none either). Fortified calls are looked for as lintian
# does: a memcpy, memmove or memset whose length the compiler cannot see stays unfortified,
# which hardening-check counts (paginor-host has no other) and lintian leaves out, as it does
# their wide forms.
if [[ $hardened == hardened ]] && command -v hardening-check >/dev/null; then
  report=$(hardening-check --nocfprotection --nofortify "${binaries[@]}") || fail "hardening-check: $report"
  fortifiable=$(hardening-check --find-libc-functions "${binaries[0]}" | sed -n "s/^ *'\([a-z0-9_]*\)'.*/\1/p" | grep -vxE 'w?mem(cpy|move|set)')
  for file in "${binaries[@]}"; do
    calls=$(nm -D --undefined-only "$file" | awk '{ sub(/@.*/, "", $2); print $2 }')
    unfortified=$(grep -xF "$fortifiable" <<<"$calls" | tr '\n' ' ') || true
    [[ -z $unfortified ]] || grep -q '_chk$' <<<"$calls" || fail "$file calls $unfortified and no fortified function"
  done
fi
for file in libexec/paginor/paginor-host libexec/paginor/paginor-pdf-renderer lib/paginor/libpaginor-app.so \
  lib/paginor/libpaginor-codecs.so; do
  [[ -f $usr/$file ]] || fail "no $file"
done
for image in logo32.png logo256.png logo512.png; do
  [[ -f $usr/share/paginor/assets/images/$image ]] || fail "no share/paginor/assets/images/$image"
done
# The fonts: relative links that reach the font packages' files from where the tree is installed.
fonts=/usr/share/paginor/assets/fonts
for font in Roboto-Regular.ttf Roboto-Bold.ttf MaterialIcons-Regular.ttf; do
  target=$(readlink "$work/root$fonts/$font") || fail "$fonts/$font is not a link"
  [[ $target != /* ]] || fail "$fonts/$font is an absolute link to $target"
  [[ -f $(realpath -m "$fonts/$target") ]] || fail "$fonts/$font reaches no font at $target"
done

# The run, inside the mount namespace.
mkdir -p "$work/home" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/run.sh" <<'RUN'
set -euo pipefail
fail() {
  echo "FAILED: $*" >&2
  [[ -s $WORK/program.log ]] && sed 's/^/  program: /' "$WORK/program.log" >&2
  exit 1
}
for folder in "$BUILD" "$SOURCE"; do
  if [[ -d $folder ]]; then
    mount -t tmpfs -o size=64k,mode=0 paginor-hidden "$folder"
  fi
done
[[ ! -e $BUILD/CMakeCache.txt ]] || fail "the build folder is still there"
# The system's fonts where the tree's relative links look for them.
mkdir -p "$USR/share/fonts"
mount --bind /usr/share/fonts "$USR/share/fonts"

# A plain environment, but for the sanitizers' settings of a sanitized build (make sanitize).
env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 HOME="$WORK/home" TMPDIR="$WORK/tmp" \
  XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
  XDG_CACHE_HOME="$WORK/home/.cache" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
  ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$USR/bin/$EXEC" >"$WORK/program.log" 2>&1 &
program=$!

# Asked again until it answers: a search stops at an X error when a window it lists (a
# short-lived one of the toolkit's) is gone before it is read.
window=
for _ in $(seq 400); do
  window=$(xdotool search --onlyvisible --class "$WM_CLASS" 2>/dev/null | head -n1) || true
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || fail "no window of class $WM_CLASS"
class=$(xprop -id "$window" WM_CLASS)
[[ $class == *"\"$WM_CLASS\""* ]] || fail "the window's class is $class"
icons=$(xprop -len 100000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[[ $icons == *"Icon (32 x 32)"*"Icon (256 x 256)"*"Icon (512 x 512)"* ]] || fail "the window's icons are: ${icons:-none}"
# The codec module is loaded from the install once the first frame is out.
for _ in $(seq 100); do
  grep -q "$USR/lib/paginor/libpaginor-codecs.so" "/proc/$program/maps" 2>/dev/null && break
  sleep 0.1
done
grep -q "$USR/lib/paginor/libpaginor-codecs.so" "/proc/$program/maps" || fail "the codec module did not load"

wmctrl -i -c "$window"
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
  kill "$program"
  fail "the program did not end when its window closed"
fi
wait "$program" || fail "the program ended with status $?"
echo "the installed program's window showed (class $WM_CLASS, $icons) and closed"
RUN

namespace=(unshare --mount)
[[ $(id -u) -eq 0 ]] || namespace=(unshare --mount --map-root-user)
WORK=$work BUILD=$build SOURCE=$source USR=$usr EXEC=$exec_line WM_CLASS=$wm_class \
  bash "$source/scripts/run-in-virtual-display.sh" "${namespace[@]}" bash "$work/run.sh"
