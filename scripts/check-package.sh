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
  # The fonts are links to the font packages' own files (the package depends on them), not
  # copies. Absolute, so that the same install rules give a tree that works where it lies: the
  # suite starts the program from a tree installed under a temporary DESTDIR, where a relative
  # link would point into that folder's missing /usr/share/fonts.
  absolute-symlink-in-top-level-folder
  # CPack calls ldconfig in postinst and postrm for any shared library under usr/lib, the
  # program's private ones in usr/lib/paginor too, and has no setting to leave it out; ldconfig
  # does not look there, so the call changes nothing.
  maintscript-calls-ldconfig
)

suppress=()
[[ ${#staying[@]} -eq 0 ]] || suppress=(--suppress-tags "$(IFS=,; echo "${staying[*]}")")
echo "lintian $deb"
lintian --fail-on error,warning "${suppress[@]}" "$deb"
echo "lintian: no error, no warning but the ones named in $0"
