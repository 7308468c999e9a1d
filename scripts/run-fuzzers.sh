#!/usr/bin/env bash
# run-fuzzers.sh [SECONDS] [TARGET...]: runs the fuzz targets built by `make fuzz`, each for
# SECONDS (default 300), one after the other, starting from its seed corpus. New inputs go to
# build-fuzz/corpus/<name>, findings to build-fuzz/findings/<name>; the seed corpus in the
# repository is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
fi
for name in "${targets[@]}"; do
  binary="$build/fuzz-${name//_/-}"
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  echo "== $name (${seconds}s)"
  "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" "fuzz/corpus/$name" 2>&1 \
    | grep -E "^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|property broken|SUMMARY)" || true
done
