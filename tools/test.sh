#!/usr/bin/env bash
# Builds and runs every test: the sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)
# with all unit and scenario tests, then the Release build with the executable's smoke tests and
# the benchmarks, whose figures are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORE_DEFENSE_WERROR=ON >/dev/null
cmake --build build-debug
ctest --test-dir build-debug --output-on-failure -j "$jobs"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORE_DEFENSE_WERROR=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs" -R '^exe\.'
./build/bench/core-defense-bench --benchmark_min_time=0.2
