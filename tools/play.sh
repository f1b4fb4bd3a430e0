#!/usr/bin/env bash
# Builds the game as players get it (Release) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target core-defense
exec ./build/core-defense "$@"
