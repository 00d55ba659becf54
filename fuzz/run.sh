#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a bounded time,
# starting from the test fixtures, the catalogues, a few generated surveys
# and, for the targets that read scripts, generated scripts.
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_TARGETS   which targets (default: all of them)
#   FUZZ_BUILD_DIR build folder (default: build-fuzz in the source tree)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$repo/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"reader survey_checks save_idempotency catalogue completion_check row_markup session deep_writer tool_command_line survey_merge"}
jobs=$(nproc 2>/dev/null || echo 2)

install_missing() {
    local missing=()
    command -v clang++ >/dev/null || missing+=(clang)
    dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || missing+=(libclang-rt-14-dev)
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
        $sudo apt-get update
        $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

make_seeds() {
    local seeds=$1
    rm -rf "$seeds"
    mkdir -p "$seeds"
    local n=0
    while IFS= read -r -d '' file; do
        cp "$file" "$seeds/seed-$((n++))-$(basename "$file")"
    done < <(find "$repo/tests/fixtures" "$repo/catalogues" -type f \
                 \( -name '*.xml' -o -name '*.dnfg' -o -path '*/fixtures/fuzz/*' \) -print0)
    python3 "$repo/fuzz/make_seed_surveys.py" "$seeds"
}

# The seeds and the dictionary of a target: documents for the targets that
# read files, generated scripts (and the kept findings) for the others.
seeds_for() {
    case $1 in
        completion_check|row_markup|session|deep_writer|tool_command_line) echo "$build/fuzz-seeds-$1" ;;
        *) echo "$build/fuzz-seeds" ;;
    esac
}
dict_for() {
    case $1 in
        row_markup) echo "-dict=$repo/fuzz/markup.dict" ;;
        deep_writer) ;;
        *) echo "-dict=$repo/fuzz/xml.dict" ;;
    esac
}
make_script_seeds() {
    local target=$1 seeds=$build/fuzz-seeds-$1
    rm -rf "$seeds"
    python3 "$repo/fuzz/make_seed_scripts.py" "$seeds" "$target"
    if [ -d "$repo/tests/fixtures/fuzz/$target" ]; then
        cp "$repo/tests/fixtures/fuzz/$target"/* "$seeds"/
    fi
}

install_missing
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVEL_BUILD_FUZZ=ON -DQUORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target $(printf 'fuzz_%s ' $targets)

make_seeds "$build/fuzz-seeds"
for target in completion_check row_markup session deep_writer tool_command_line; do
    make_script_seeds "$target"
done

summary=()
for target in $targets; do
    corpus=$build/fuzz-corpus/$target
    artifacts=$build/fuzz-artifacts/$target/
    log=$build/fuzz-$target.log
    mkdir -p "$corpus" "$artifacts"
    echo "== fuzz_$target for ${seconds}s (log: $log)"
    status=0
    # shellcheck disable=SC2046 # the dictionary option is one word or none
    "$build/bin/fuzz_$target" "$corpus" "$(seeds_for "$target")" $(dict_for "$target") \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1 || status=$?
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    summary+=("fuzz_$target: ${last:-no stats} (exit $status)")
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log"
        echo "fuzz_$target found a failure; the input is in $artifacts" >&2
    fi
done

echo
printf '%s\n' "${summary[@]}"
for line in "${summary[@]}"; do
    case $line in *"(exit 0)") ;; *) exit 1 ;; esac
done
