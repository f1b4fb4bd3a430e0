#!/usr/bin/env bash
# Builds and runs every test: the sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)
# with all unit and scenario tests, then the Release build with the executable's smoke tests, the
# balance tests (every campaign level and survival map played by the level report) and the
# benchmarks, whose figures are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

# Tests that open a window run on a virtual X display with Mesa's software OpenGL when there is
# no display of the user's; the end-to-end tests of the window (window.*) start a display of their
# own each, so their clicks never land in another test's window.
on_display=()
if [ -z "${DISPLAY:-}" ]; then on_display=(xvfb-run -a -s "-screen 0 1920x1080x24"); fi

cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORE_DEFENSE_WERROR=ON >/dev/null
# The network backends' tests talk to loopback stand-ins for the hosted services.
./tools/online-servers/install.sh build-debug
cmake --build build-debug
"${on_display[@]}" ctest --test-dir build-debug --output-on-failure -j "$jobs"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORE_DEFENSE_WERROR=ON >/dev/null
cmake --build build
"${on_display[@]}" ctest --test-dir build --output-on-failure -j "$jobs" -R '^(exe|balance)\.'
# The windowed-frame benchmark draws on the same virtual display (it is skipped without one).
"${on_display[@]}" ./build/bench/core-defense-bench --benchmark_min_time=0.2
