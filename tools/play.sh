#!/usr/bin/env bash
# Builds the game as players get it (Release) and opens its window. With no arguments it starts on
# the main menu; arguments go to the game as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target core-defense
exec ./build/core-defense "$@"
