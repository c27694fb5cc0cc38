#!/usr/bin/env bash
# Runs benchmarks and prints their figures as one table (scripts/bench.sh builds them and calls this):
#   ./scripts/bench_table.sh LIST [name...]
# LIST has a line "target<TAB>program<TAB>seconds" per benchmark (bench/CMakeLists.txt writes it); no names runs
# every one. Each benchmark judges its own goals on the exact values; the last column says whether a row with a goal
# met it. A benchmark that crashes, fails, or runs past its seconds (it is ended then), a goal that is not judged and
# a row name given twice each get a FAILED row; the rows a benchmark printed before it ended are kept, and the others
# run all the same. The count of missed goals comes last; the exit status is 1 when a goal is missed or anything
# failed.
set -euo pipefail

list=$1
shift
declare -A programs=() bounds=()
while IFS=$'\t' read -r target program seconds; do
    programs[${target#bench_}]=$program
    bounds[${target#bench_}]=$seconds
done <"$list"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    mapfile -t names < <(printf '%s\n' "${!programs[@]}" | sort)
fi

home=$(mktemp -d)
rows=$(mktemp)
output=$(mktemp)
trap 'rm -rf "$home" "$rows" "$output"' EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"

# Each benchmark prints rows "measure<TAB>value<TAB>unit<TAB>goal[<TAB>met]"; a row without a goal ("-") has no
# verdict, and one with a goal must have "yes" or "MISSED".
for name in "${names[@]}"; do
    seconds=${bounds[$name]}
    status=0
    started=$SECONDS
    # Line-buffered into a file, so that the rows printed before a crash or a hang are there to read; ended at its
    # bound, and killed ten seconds later if it does not end then.
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
        XDG_RUNTIME_DIR="$home/runtime" timeout --kill-after=10 "$seconds" stdbuf -oL -eL "${programs[$name]}" \
        >"$output" || status=$?
    awk -F'\t' -v OFS='\t' -v name="bench_$name" '
        NF >= 4 {
            met = NF >= 5 ? $5 : ""
            if ($4 != "-" && met != "yes" && met != "MISSED")
                met = "FAILED: goal not judged"
            print name, $1, $2, $3, $4, met
            if (seen[$1]++)
                print name, $1, "-", "-", "-", "FAILED: row name given twice"
        }' "$output" >>"$rows"
    # timeout says 124 when its signal ended the program, 137 when it had to kill it, as the system's killer would.
    if [ "$status" -eq 124 ] || { [ "$status" -eq 137 ] && [ $((SECONDS - started)) -ge "$seconds" ]; }; then
        printf 'bench_%s\tended at its time bound\t%s\ts\t-\tFAILED\n' "$name" "$seconds" >>"$rows"
    elif [ "$status" -gt 128 ]; then
        printf 'bench_%s\tthe benchmark crashed\t%d\tsignal\t-\tFAILED\n' "$name" "$((status - 128))" >>"$rows"
    elif [ "$status" -ne 0 ]; then
        printf 'bench_%s\tthe benchmark failed\t%d\texit status\t-\tFAILED\n' "$name" "$status" >>"$rows"
    fi
done
{ printf 'benchmark\tmeasure\tvalue\tunit\tgoal\tmet\n'; cat "$rows"; } | column -t -s $'\t'
failed=$(awk -F'\t' '$6 ~ /^FAILED/' "$rows" | wc -l)
missed=$(awk -F'\t' '$6 == "MISSED"' "$rows" | wc -l)
[ "$failed" -eq 0 ] || echo "$failed row(s) FAILED"
echo "$missed goal(s) missed"
[ "$missed" -eq 0 ] && [ "$failed" -eq 0 ]
