#!/usr/bin/env bash
# clang with libFuzzer and the sanitizer run-times, for the fuzz targets in fuzz/ (not needed
# to build or test the program).
set -euo pipefail
exec bash "$(dirname "$0")/apt-install-missing.sh" clang libclang-rt-14-dev
