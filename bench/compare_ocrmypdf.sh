#!/usr/bin/env bash
# Sets our whole pipeline against OCRmyPDF on the same photos.
# Usage: bench/compare_ocrmypdf.sh DIR   (DIR: photos and words.txt, from `paginor-bench sample DIR N --text`)
# Ours: `paginor-bench session DIR OUT --import-only` as a whole process (import with corner
# detection and render, draft, compression, recognition with tesseract, PDF with cover, commit).
# Theirs: img2pdf's PDF of the same photos (not timed), then `ocrmypdf -j 1 -l por+eng`.
# Targets: our wall time at most 0.4 × OCRmyPDF's; of the words in words.txt, pdftotext
# finds at least as many in ours as in OCRmyPDF's output.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
dir="${1:?usage: compare_ocrmypdf.sh DIR}"
bench="${PAGINOR_BENCH:-$root/build/bench/paginor-bench}"
[ -x "$bench" ] || { echo "no driver at $bench: build first" >&2; exit 2; }
[ -f "$dir/words.txt" ] || { echo "no $dir/words.txt: make the photos with 'paginor-bench sample DIR N --text'" >&2; exit 2; }
"$root/scripts/install-bench-tools.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/paginor_ocrmypdf_XXXXXX")"
trap 'rm -rf "$work"' EXIT
mapfile -t photos < <(find "$dir" -maxdepth 1 -name '*.jpg' -printf '%f\n' | sort -V)
[ ${#photos[@]} -gt 0 ] || { echo "no photos in $dir" >&2; exit 1; }
paths=()
for f in "${photos[@]}"; do paths+=("$dir/$f"); done

now() { date +%s%N; }
found() { # words of words.txt found in the text file $1
  local count=0
  while IFS= read -r word; do
    [ -n "$word" ] || continue
    if grep -qFw -- "$word" "$1"; then count=$((count + 1)); fi
  done < "$dir/words.txt"
  echo "$count"
}

start=$(now)
"$bench" session "$dir" "$work/ours" --import-only > "$work/ours.jsonl"
ours_ms=$(( ($(now) - start) / 1000000 ))
: > "$work/ours.txt"
for pdf in "$work"/ours/*.pdf; do pdftotext "$pdf" - >> "$work/ours.txt"; done

img2pdf "${paths[@]}" -o "$work/input.pdf"
start=$(now)
ocrmypdf -q -j 1 -l por+eng "$work/input.pdf" "$work/theirs.pdf"
theirs_ms=$(( ($(now) - start) / 1000000 ))
pdftotext "$work/theirs.pdf" "$work/theirs.txt"

total=$(grep -c . "$dir/words.txt")
ours_found=$(found "$work/ours.txt")
theirs_found=$(found "$work/theirs.txt")
ratio=$(awk -v a="$ours_ms" -v b="$theirs_ms" 'BEGIN { printf "%.3f", a / b }')
echo "{\"photos\":${#photos[@]},\"ours_ms\":$ours_ms,\"ocrmypdf_ms\":$theirs_ms,\"ratio\":$ratio,\"words\":$total,\"ours_found\":$ours_found,\"ocrmypdf_found\":$theirs_found}"
grep -E '"stage":"(import|wait_renders|compression|compression_none|generate|recognition|write|save_commit)"' "$work/ours.jsonl" || true
awk -v r="$ratio" 'BEGIN { exit !(r <= 0.4) }' && time_ok=yes || time_ok=no
[ "$ours_found" -ge "$theirs_found" ] && words_ok=yes || words_ok=no
echo "target wall time <= 0.4 x ocrmypdf: $time_ok; words found >= ocrmypdf: $words_ok"
