#!/usr/bin/env bash
# speech.sh LIST OUTDIR -- the synthesised speech of the sound list's "speech" lines: OUTDIR/PATH.wav
# from espeak-ng with the line's voice and text; wzsoundset then takes them into the kit's format.
# Without espeak-ng nothing is made (wzsoundset then puts chimes in their place).
set -euo pipefail
list=$1
out=$2
mkdir -p "$out"
if ! command -v espeak-ng >/dev/null; then
  echo "speech.sh: no espeak-ng; the voice lines stand as chimes" >&2
  exit 0
fi
awk '$1 == "speech" { text = $0; sub(/^[ \t]*speech[ \t]+[^ \t]+[ \t]+[^ \t]+[ \t]+/, "", text);
                      printf "%s\t%s\t%s\n", $2, $3, text }' "$list" |
while IFS=$'\t' read -r path voice text; do
  mkdir -p "$out/$(dirname "$path")"
  espeak-ng -v "$voice" -s 150 -w "$out/$path.wav" -- "$text"
done
