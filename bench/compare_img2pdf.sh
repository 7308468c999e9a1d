#!/usr/bin/env bash
# Sets the PDF writer against img2pdf on the same prepared JPEG pages.
# Usage: bench/compare_img2pdf.sh DIR [RUNS]   (DIR: photos, e.g. from `paginor-bench sample`)
# The pages are rendered once (filter "original"); then each writer makes its PDF RUNS times
# (default 5) and the median is taken, both as whole-process wall time and as the time spent
# inside the process (ours: read + write + save; img2pdf: convert + save, without Python's
# start-up; the Debian python3 that has the module). Target: ours within 1.2 × img2pdf, bytes within img2pdf's + 60 KB a part.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
dir="${1:?usage: compare_img2pdf.sh DIR [RUNS]}"
runs="${2:-5}"
bench="${PAGINOR_BENCH:-$root/build/bench/paginor-bench}"
[ -x "$bench" ] || { echo "no driver at $bench: build first" >&2; exit 2; }
"$root/scripts/install-bench-tools.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/paginor_compare_XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$bench" render "$dir" "$work/prep" --filter original >/dev/null
mapfile -t jpegs < <(find "$work/prep" -maxdepth 1 -name '*.jpg' -printf '%f\n' | sort -V)
[ ${#jpegs[@]} -gt 0 ] || { echo "no pages rendered from $dir" >&2; exit 1; }
paths=()
for f in "${jpegs[@]}"; do paths+=("$work/prep/$f"); done

now() { date +%s%N; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }

ours_wall=() ours_inner=() theirs_wall=() theirs_inner=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/ours" "$work/theirs"; mkdir -p "$work/theirs"
  t0=$(now)
  summary=$("$bench" pdf-jpegs "$work/prep" "$work/ours" | tail -n 1)
  t1=$(now)
  ours_wall+=("$(( (t1 - t0) / 1000 ))")
  ours_inner+=("$(awk -v ms="$(field total_ms <<<"$summary")" 'BEGIN {printf "%d", ms * 1000}')")
  ours_bytes=$(field bytes <<<"$summary")
  ours_parts=$(field parts <<<"$summary")

  t0=$(now)
  inner=$(/usr/bin/python3 - "$work/theirs/img2pdf.pdf" "${paths[@]}" <<'PY'
import sys, time, img2pdf
start = time.perf_counter()
with open(sys.argv[1], "wb") as out:
    out.write(img2pdf.convert(sys.argv[2:], layout_fun=img2pdf.get_layout_fun((img2pdf.mm_to_pt(210), img2pdf.mm_to_pt(297)))))
print(int((time.perf_counter() - start) * 1e6))
PY
)
  theirs_inner+=("$inner")
  rm -f "$work/theirs/img2pdf.pdf"
  t1=$(now)
  img2pdf --pagesize A4 -o "$work/theirs/img2pdf.pdf" "${paths[@]}"
  t2=$(now)
  theirs_wall+=("$(( (t2 - t1) / 1000 ))")
  theirs_bytes=$(stat -c %s "$work/theirs/img2pdf.pdf")
done

jpeg_bytes=$(cat "${paths[@]}" | wc -c)
ow=$(median "${ours_wall[@]}"); oi=$(median "${ours_inner[@]}")
tw=$(median "${theirs_wall[@]}"); ti=$(median "${theirs_inner[@]}")
awk -v n="${#paths[@]}" -v runs="$runs" -v jb="$jpeg_bytes" -v ow="$ow" -v oi="$oi" -v tw="$tw" -v ti="$ti" \
    -v ob="$ours_bytes" -v tb="$theirs_bytes" -v parts="$ours_parts" 'BEGIN {
  allowance = tb + 60000 * parts
  printf "{\"pages\":%d,\"runs\":%d,\"jpeg_bytes\":%d,\"parts\":%d,", n, runs, jb, parts
  printf "\"ours_wall_ms\":%.1f,\"img2pdf_wall_ms\":%.1f,\"wall_ratio\":%.3f,", ow / 1000, tw / 1000, ow / tw
  printf "\"ours_inner_ms\":%.1f,\"img2pdf_inner_ms\":%.1f,\"inner_ratio\":%.3f,", oi / 1000, ti / 1000, oi / ti
  printf "\"ours_bytes\":%d,\"img2pdf_bytes\":%d,\"extra_bytes\":%d,\"bytes_allowance\":%d,", ob, tb, ob - tb, allowance
  printf "\"time_ok\":%s,\"bytes_ok\":%s}\n", (ow <= 1.2 * tw && oi <= 1.2 * ti) ? "true" : "false", (ob <= allowance) ? "true" : "false"
}'
