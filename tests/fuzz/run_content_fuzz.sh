#!/usr/bin/env bash
# Runs the content loader's fuzz target for a bounded number of inputs. The seed corpus is the
# content folder itself: for the i-th JSON file in sorted path order, byte i followed by the
# file's text (the target's own input format).
#   tests/fuzz/run_content_fuzz.sh <fuzz_content_loader> <work dir> <content dir> [runs]
set -euo pipefail
bin=$1
out=$2
content=$3
runs=${4:-150}

seeds="$out/seed_content_loader"
work="$out/corpus_content_loader"
rm -rf "$seeds"
mkdir -p "$seeds" "$work"
i=0
while IFS= read -r f; do
  { printf "\\$(printf '%03o' $((i % 256)))"; cat "$content/$f"; } >"$seeds/$i"
  i=$((i + 1))
done < <(cd "$content" && find . -name '*.json' | sed 's|^\./||' | LC_ALL=C sort)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# New inputs go to the work folder; the seeds are made afresh from the content each run.
exec "$bin" -runs="$runs" -max_len=65536 -len_control=0 -timeout=30 -rss_limit_mb=4096 -seed=1 \
  -artifact_prefix="$out/crash_content_loader-" "$work" "$seeds"
