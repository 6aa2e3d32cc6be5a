#!/usr/bin/env bash
# Runs the content loader's fuzz target for a bounded number of inputs. The seed corpus is the
# content folder itself: for the i-th JSON file in sorted path order, byte i followed by the
# file's text (the target's own input format); then the hand-made cases of
# tests/fuzz/corpus/content_loader, each named "<content path>.<case>" and aimed at that file,
# and a file nested far past the reader's limit in place of the rifle's template.
#   tests/fuzz/run_content_fuzz.sh <fuzz_content_loader> <work dir> <content dir> [runs]
set -euo pipefail
bin=$1
out=$2
content=$3
runs=${4:-150}
cases="$(cd "$(dirname "$0")" && pwd)/corpus/content_loader"

seeds="$out/seed_content_loader"
work="$out/corpus_content_loader"
rm -rf "$seeds"
mkdir -p "$seeds" "$work"
files=()
while IFS= read -r f; do files+=("$f"); done < <(cd "$content" && find . -name '*.json' | sed 's|^\./||' | LC_ALL=C sort)
index_of() {
  local i
  for i in "${!files[@]}"; do
    if [ "${files[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
  echo "no content file $1 for a fuzz case" >&2
  exit 1
}
seed() { # <index> <file with the text>
  { printf "\\$(printf '%03o' $(($1 % 256)))"; cat "$2"; } >"$seeds/$3"
}
for i in "${!files[@]}"; do
  seed "$i" "$content/${files[$i]}" "$i"
done
if [ -d "$cases" ]; then
  for c in "$cases"/*; do
    name=$(basename "$c")
    target=${name%.*}
    seed "$(index_of "${target//__//}")" "$c" "case-$name"
  done
fi
deep="$out/deep_rifle.json"
{
  printf '{"root": {"components": [{"type": "MeshRenderer", "fields": {"color": '
  head -c 20000 /dev/zero | tr '\0' '['
  head -c 20000 /dev/zero | tr '\0' ']'
  printf '}}]}}'
} >"$deep"
seed "$(index_of weapons/templates/rifle.json)" "$deep" case-deep-rifle

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# New inputs go to the work folder; the seeds are made afresh from the content each run.
exec "$bin" -runs="$runs" -max_len=65536 -len_control=0 -timeout=30 -rss_limit_mb=4096 -seed=1 \
  -artifact_prefix="$out/crash_content_loader-" "$work" "$seeds"
