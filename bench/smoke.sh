#!/usr/bin/env bash
# The benchmarks' smoke test: runs share <index> of <count> of the benchmarks once each (every
# <count>-th in the program's order), so that CTest runs the shares side by side.
#   bench/smoke.sh <fd_bench> <index> <count>
set -euo pipefail
bench="$1"
index="$2"
count="$3"
exclude="-BM_CityScale|BM_StartUpCpu"
mapfile -t names < <("${bench}" --benchmark_list_tests "--benchmark_filter=${exclude}")
filter=""
for i in "${!names[@]}"; do
    if ((i % count == index)); then
        filter+="${filter:+|}^${names[i]}\$"
    fi
done
if [ -z "${filter}" ]; then
    echo "no benchmark in share ${index} of ${count}"
    exit 0
fi
exec "${bench}" "--benchmark_filter=${filter}" --benchmark_min_time=0.000001
