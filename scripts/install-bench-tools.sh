#!/usr/bin/env bash
# Tools the whole-program comparisons in bench/ measure against (not needed by the tests).
set -euo pipefail
exec bash "$(dirname "$0")/apt-install-missing.sh" img2pdf ocrmypdf
