#!/usr/bin/env bash
# check-package.sh [DEB]: lintian on Paginor's Debian package (by default a new one, made with
# `make package`). Fails on an error, a warning, or a binary not hardened or stripped as
# Debian's own are.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/apt-install-missing.sh lintian dpkg-dev
deb=${1:-}
if [[ -z $deb ]]; then
  make --no-print-directory package >/dev/null
  deb=$(ls -t "${BUILD_DIR:-build}"/paginor_*.deb | head -n1)
fi

# Debian builds its own packages hardened and strips them as dh_strip does: lintian tells of a
# binary that is not, or keeps the compilers' names, only as information, so those tags are
# looked for among its informations too.
echo "lintian $deb"
status=0
report=$(lintian --display-info --fail-on error,warning "$deb") || status=$?
[[ -z $report ]] || echo "$report"
[[ $status -eq 0 ]] || { echo "lintian: an error or a warning" >&2; exit 1; }
if grep -qE '^I: [^ ]+: (hardening-|binary-has-unneeded-section)' <<<"$report"; then
  echo "lintian: a binary is not hardened or not stripped as Debian's are" >&2
  exit 1
fi
echo "lintian: no error, no warning, no hardening or stripping information"
