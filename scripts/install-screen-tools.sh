#!/usr/bin/env bash
# Tools for running Paginor in a virtual display and taking screenshots of it.
set -euo pipefail
exec bash "$(dirname "$0")/apt-install-missing.sh" xvfb xauth xdotool wmctrl openbox imagemagick
