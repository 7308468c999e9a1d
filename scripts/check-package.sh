#!/usr/bin/env bash
# check-package.sh [DEB]: checks Paginor's Debian package (by default a new one, made with
# `make package`): lintian, its pedantic and experimental tags included, fails on an error, a
# warning, a pedantic tag, or a binary not hardened or stripped as Debian's own are; the package
# asks for the exact Qt ABI it was built against; the programs lie in /usr/libexec/paginor, none
# in /usr/lib; and the installed command answers --version on the console, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/apt-install-missing.sh lintian dpkg-dev
deb=${1:-}
if [[ -z $deb ]]; then
  make --no-print-directory package >/dev/null
  deb=$(ls -t "${BUILD_DIR:-build}"/paginor_*.deb | head -n1)
fi
fail() {
  echo "$deb: $*" >&2
  exit 1
}

# Debian builds its own packages hardened and strips them as dh_strip does: lintian tells of a
# binary that is not, or keeps the compilers' names, only as information, so those tags are
# looked for among its informations too.
echo "lintian $deb"
status=0
report=$(lintian --pedantic --display-experimental --display-info --fail-on error,warning,pedantic "$deb") || status=$?
[[ -z $report ]] || echo "$report"
[[ $status -eq 0 ]] || fail "lintian: an error, a warning or a pedantic tag"
if grep -qE '^I: [^ ]+: (hardening-|binary-has-unneeded-section)' <<<"$report"; then
  fail "lintian: a binary is not hardened or not stripped as Debian's are"
fi
echo "lintian: no error, no warning, no pedantic tag, no hardening or stripping information"

# The App library uses Qt's private API: the package depends on the exact ABI of the Qt it was
# built with, the one installed here (its libraries provide it).
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6core6 libqt6qml6; do
  abi=$(dpkg-query --show --showformat='${Provides}' "$library" | grep -oE 'qt6-[a-z]+-abi \(= [^)]+\)') ||
    fail "$library provides no Qt ABI"
  [[ ", $depends," == *", $abi,"* ]] || fail "Depends has no $abi: $depends"
done
echo "depends on $(grep -oE 'qt6-[a-z]+-abi \(= [^)]+\)' <<<"$depends" | paste -sd' ')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work"
for program in paginor-host paginor-pdf-renderer; do
  [[ -x $work/usr/libexec/paginor/$program ]] || fail "no /usr/libexec/paginor/$program"
done
executables=$(find "$work/usr/lib" -type f -perm -u+x ! -name '*.so' -printf '/usr/lib/%P\n')
[[ -z $executables ]] || fail "programs in /usr/lib: $executables"
echo "programs in /usr/libexec/paginor, none in /usr/lib"

# No display and no toolkit setting: the window could not open, so an answer shows it did not try.
version=$(dpkg-deb --field "$deb" Version)
answer=$(env -i PATH=/usr/bin:/bin HOME="$work" timeout 30 "$work/usr/bin/paginor" --version) ||
  fail "paginor --version ended with status $?"
[[ $answer == "Paginor ${version%-*}" ]] || fail "paginor --version says \"$answer\", the package is $version"
echo "paginor --version: $answer"
