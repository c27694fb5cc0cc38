#!/usr/bin/env bash
# Builds the benchmarks (release, no sanitizers) and prints their figures as one table (scripts/bench_table.sh):
#   ./scripts/bench.sh [name...]      (no names: every benchmark; "Blur" runs bench_Blur)
# The script exits with 1 when a goal is missed or anything failed: a benchmark that crashed, failed or ran past its
# time bound, a goal not judged, a row name given twice.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARSEL_BENCHMARKS=ON >/dev/null

# "name<TAB>program<TAB>seconds" for each benchmark this configuration builds (bench/CMakeLists.txt writes it).
declare -A programs=()
while IFS=$'\t' read -r target program _; do
    programs[${target#bench_}]=$program
done <"$build/bench/benchmarks.txt"

names=()
for name in "$@"; do
    name=${name#bench_}
    if [ -z "${programs[$name]+set}" ]; then
        echo "No benchmark named $name in this build; there are:" $(printf '%s\n' "${!programs[@]}" | sort)
        exit 2
    fi
    names+=("$name")
done
if [ ${#names[@]} -gt 0 ]; then
    targets=()
    for name in "${names[@]}"; do targets+=(--target "bench_$name"); done
    cmake --build "$build" --parallel "$jobs" "${targets[@]}"
else
    cmake --build "$build" --parallel "$jobs" --target benchmarks
    mapfile -t names < <(printf '%s\n' "${!programs[@]}" | sort)
fi

export QT_QPA_PLATFORM=offscreen
exec "$root/scripts/bench_table.sh" "$build/bench/benchmarks.txt" "${names[@]}"
