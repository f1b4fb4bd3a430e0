#!/usr/bin/env bash
# Listens to the game: the built-in player plays survival map 1 in a real window on a virtual X
# display of its own, SDL's disk audio driver writes what reaches the sound device to a file, and
# every whole second of it must be heard (the level's tune never stops under the play).
#   sound_test.sh GAME SOUND_PROBE WORK_DIR DISPLAY_NUMBER
# Exits 77 (skipped) when no virtual display can be had.
set -euo pipefail

game=$1
sound_probe=$2
work=$3
display_number=$4
readonly skipped=77
readonly play_seconds=5
readonly least_seconds=3     # of sound in the file: the run's device kept up with the game
readonly least_rms=0.005     # in every whole second: about -46 dB, far above silence

if [ -z "${SOUND_TEST_ON_OWN_DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "SKIP: xvfb-run is not installed; no virtual display to open the window on"
    exit "$skipped"
  fi
  exec env SOUND_TEST_ON_OWN_DISPLAY=1 xvfb-run -a -n "$display_number" -s "-screen 0 1280x720x24" "$0" "$@"
fi

# The display and OpenGL libraries keep memory until the process ends, on purpose; a sanitizer
# build would report that as a leak.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

rm -rf "$work"
mkdir -p "$work"
out=$work/stdout
err=$work/stderr
heard=$work/heard.raw

fail() {
  echo "FAIL: $*"
  echo "--- game's output (last lines):"; tail -n 20 "$out" 2>/dev/null || true
  echo "--- game's errors (last lines):"; tail -n 20 "$err" 2>/dev/null || true
  exit 1
}

status=0
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$heard \
  "$game" --scene 4 --seed 1 --autoplay --seconds "$play_seconds" --data-dir "$work/data" >"$out" 2>"$err" ||
  status=$?
if [ "$status" -eq 1 ] && grep -q 'cannot open a window' "$err"; then
  echo "SKIP: the virtual display could not be used: $(grep 'cannot open a window' "$err")"
  exit "$skipped"
fi
[ "$status" -eq 0 ] || fail "the game exited with status $status"
grep -q '^summary ' "$out" || fail "the game printed no summary"
! grep -q 'No sound device' "$out" "$err" || fail "the game found no sound device: $(grep -h 'No sound device' "$out" "$err")"

probe=$("$sound_probe" "$heard") || fail "the sound file could not be read"
echo "$probe"
awk -v least="$least_seconds" '/^seconds/ { exit !($2 >= least) }' <<<"$probe" ||
  fail "less than $least_seconds s of sound reached the device"
quiet=$(awk -v least="$least_rms" '/^second / && $4 < least { print $2 }' <<<"$probe" | tr '\n' ' ')
[ -z "$quiet" ] || fail "these seconds are silent: $quiet"
echo "PASS: every second of the windowed run is heard"
