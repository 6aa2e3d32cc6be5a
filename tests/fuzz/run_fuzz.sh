#!/usr/bin/env bash
# Builds one libFuzzer target with clang (ASan + UBSan) into the build folder when it is missing
# or older than its sources, then runs it for a bounded number of inputs from its seed corpus.
#   tests/fuzz/run_fuzz.sh <target> <build dir> <source dir> [runs]
set -euo pipefail
target=$1
build=$2
src=$3
runs=${4:-20000}

clangxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clangxx" ]; then
  echo "clang++ not found: install the packages of scripts/deps" >&2
  exit 1
fi

common=(engine/log/Log.cpp engine/log/Text.cpp engine/data/Json.cpp engine/storage/AtomicFile.cpp
        engine/storage/FolderSync.cpp engine/storage/DataFolder.cpp)
case "$target" in
  save_loader) sources=("${common[@]}" game/save/PersitantDataUtils.cpp game/save/SavedData.cpp
                        game/items/SavedDataTU.cpp) ;;
  locale_loader) sources=("${common[@]}" game/toolkit/localization/LocaleDef.cpp
                          game/toolkit/localization/SystemLanguage.cpp) ;;
  input_script) sources=("${common[@]}" engine/input/InputFrame.cpp game/session/InputScript.cpp) ;;
  *) echo "unknown fuzz target $target" >&2; exit 1 ;;
esac
sources+=("tests/fuzz/fuzz_$target.cpp")

out="$build/fuzz"
bin="$out/fuzz_$target"
mkdir -p "$out"

stale=0
if [ ! -x "$bin" ]; then
  stale=1
else
  for f in "${sources[@]}"; do
    if [ "$src/$f" -nt "$bin" ]; then stale=1; fi
  done
  # Headers change as often as sources.
  if [ -n "$(find "$src/engine" "$src/game" -name '*.h' -newer "$bin" -print -quit)" ]; then stale=1; fi
fi

if [ "$stale" = 1 ]; then
  echo "building $bin"
  abs=()
  for f in "${sources[@]}"; do abs+=("$src/$f"); done
  # Serialised per target so parallel test runs do not build the same binary twice.
  (
    flock 9
    "$clangxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      -DGLM_FORCE_RADIANS -DGLM_ENABLE_EXPERIMENTAL \
      -I"$src" -I"$build/generated" "${abs[@]}" -o "$bin.tmp"
    mv "$bin.tmp" "$bin"
  ) 9>"$out/.lock-$target"
fi

work="$out/corpus_$target"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# New inputs go to the work folder; the seed corpus in the repository stays as it is.
exec "$bin" -runs="$runs" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -seed=1 \
  -artifact_prefix="$out/crash_$target-" "$work" "$src/tests/fuzz/corpus/$target"
