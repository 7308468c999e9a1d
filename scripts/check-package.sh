#!/usr/bin/env bash
# check-package.sh [DEB]: lintian on Paginor's Debian package (by default a new one, made with
# `make package`). Fails on an error and on every warning but the ones named below, each with
# why it stays.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/apt-install-missing.sh lintian dpkg-dev
deb=${1:-}
if [[ -z $deb ]]; then
  make --no-print-directory package >/dev/null
  deb=$(ls -t "${BUILD_DIR:-build}"/paginor_*.deb | head -n1)
fi

# Warnings that stay, and why:
staying=(
)

suppress=()
[[ ${#staying[@]} -eq 0 ]] || suppress=(--suppress-tags "$(IFS=,; echo "${staying[*]}")")
echo "lintian $deb"
lintian --fail-on error,warning "${suppress[@]}" "$deb"
echo "lintian: no error, no warning but the ones named in $0"
