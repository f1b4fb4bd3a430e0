#!/usr/bin/env bash
# End-to-end tests of the game's real window on a virtual X display of its own (Mesa's software
# OpenGL), driven with real X input.
#   window_test.sh CASE GAME PNG_PROBE CLOSE_WINDOW WORK_DIR DISPLAY_NUMBER
# CASE is one of: no_display, opens_and_screenshots, fullscreen_fills_the_screen, resize_follows,
# click_builds_turret, button_shields_world, autoplay_builds, drag_pans_and_wheel_zooms, zero_frames,
# record_replays_headless.
# Each case starts the game on survival map 1 with a fixed seed and a data folder under WORK_DIR.
# The game prints its build nodes' and buttons' window positions (--print-screen-points); the
# script clicks there. Waits are for lines of the game's output, never for a set time.
set -euo pipefail

case_name=$1
game=$2
png_probe=$3
close_window=$4
work=$5
display_number=$6
readonly screen_width=1280 screen_height=1024  # the virtual display's size

# Each test runs on a display of its own, so parallel tests never click into each other's window.
if [ "$case_name" != no_display ] && [ -z "${WINDOW_TEST_ON_OWN_DISPLAY:-}" ]; then
  exec env WINDOW_TEST_ON_OWN_DISPLAY=1 xvfb-run -a -n "$display_number" -s "-screen 0 ${screen_width}x${screen_height}x24" \
    "$0" "$@"
fi

# The display and OpenGL libraries keep memory until the process ends, on purpose; a sanitizer
# build would report that as a leak.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

rm -rf "$work"
mkdir -p "$work"
out=$work/stdout
err=$work/stderr
game_pid=

fail() {
  echo "FAIL: $*"
  echo "--- game's output:"; cat "$out" 2>/dev/null || true
  echo "--- game's errors (last lines):"; tail -n 20 "$err" 2>/dev/null || true
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  exit 1
}

start_game() {
  "$game" --scene 4 --seed 5 --data-dir "$work/data" "$@" >"$out" 2>"$err" &
  game_pid=$!
}

# Closes the game's window as a desktop's close button does and waits for the game to end; fails
# unless it exits with status 0.
stop_game() {
  "$close_window" "$window" || fail "the close request could not be sent"
  for _ in $(seq 1 600); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game went on after its window was closed"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
}

# Waits until the jq test holds for the game's latest screen points; fails if the game ends first.
# A generous limit keeps a broken run from hanging the test; it is not a speed check.
wait_for_points() { poll_points "$1" no; }

# Polls the game's latest screen points until the jq test holds. With `until_session_end` "yes",
# returns 1 if the session ends (its end screen shows) first.
poll_points() {
  local test=$1 until_session_end=$2
  for _ in $(seq 1 1200); do
    if latest_points | jq -e "$test" >/dev/null 2>&1; then return 0; fi
    if [ "$until_session_end" = yes ] && session_over; then return 1; fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its screen points showed: $test"
    sleep 0.1
  done
  fail "the screen points never showed: $test"
}

latest_points() { grep '^screen_points ' "$out" | tail -n 1 | cut -d' ' -f2-; }
every_points() { grep '^screen_points ' "$out" | cut -d' ' -f2-; }
summary() { grep '^summary ' "$out" | tail -n 1 | cut -d' ' -f2-; }

find_window() {
  window=$(timeout 60 xdotool search --sync --name '^Core Defense$' | head -n 1) || fail "no game window appeared"
}

# A left click at a point of the window (pixels from its top left); a short pause after it lets the
# release arrive in a later frame than the next click's press.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1 sleep 0.3
}

# jq: the centre of a shown button, and whether a point lies inside any shown button.
button_centre() { latest_points | jq -r ".buttons.$1.center | \"\(.[0]) \(.[1])\""; }
readonly jq_inside='def inside($p): . as $b | ($p[0] - $b.center[0] | fabs) < ($b.size[0] / 2 - 4)
                                           and ($p[1] - $b.center[1] | fabs) < ($b.size[1] / 2 - 4);'
# The first node (by name) that no shown button covers, and the first that one does.
free_node() { latest_points | jq -r "$jq_inside"' .buttons as $b | .nodes | to_entries
  | map(select(.value as $p | [$b[] | inside($p)] | any | not)) | sort_by(.key) | .[0].key // empty'; }
covered_node() { latest_points | jq -r "$jq_inside"' .buttons as $b | .nodes | to_entries
  | map(select(.value as $p | [$b[] | inside($p)] | any)) | sort_by(.key) | .[0].key // empty'; }
node_point() { latest_points | jq -r ".nodes.$1 | \"\(.[0]) \(.[1])\""; }

# The shop opens with the first frame and its start closes it: wait until the game stands ready.
wait_until_ready() { wait_for_points '.buttons | has("MachineGunButton") | not'; }

case_no_display() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" --scene 4 --frames 3 --data-dir "$work/data" >"$out" 2>"$err" || status=$?
  [ "$status" -eq 1 ] || fail "expected status 1 without a display, got $status"
  grep -q '^core-defense: cannot open a window (.*); use --headless to run without one$' "$err" ||
    fail "no one-line message naming the missing window"
}

# Pixel checks of the 1024 x 576 screenshot: "x,y r,g,b" with each channel within 40 (the grass's
# two tones are both within it): open ground, the road into the Core, and the Core.
readonly screenshot_pixels=("330,330 82,105,63" "512,400 112,100,86" "512,455 51,141,220")
# At least this many colours: the scene and the interface are drawn.
readonly screenshot_min_colours=2

case_opens_and_screenshots() {
  local shot=$work/shot.png
  start_game --screen 1024x576 --seconds 3 --screenshot "$shot"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
  summary | jq -e '.scene == "Level_Survival_01" and .frames > 0 and (.draw_calls | has("last"))' >/dev/null ||
    fail "no windowed summary"
  local probe
  probe=$("$png_probe" "$shot" $(for check in "${screenshot_pixels[@]}"; do echo "${check% *}"; done)) ||
    fail "the screenshot is not a readable PNG"
  grep -qx 'size 1024 576' <<<"$probe" || fail "the screenshot is not the window's size: $probe"
  local colours
  colours=$(awk '/^colours/ {print $2}' <<<"$probe")
  [ "$colours" -ge "$screenshot_min_colours" ] || fail "the screenshot holds $colours colours"
  local i=0
  for check in "${screenshot_pixels[@]}"; do
    local want=${check#* } got
    got=$(grep '^pixel' <<<"$probe" | sed -n "$((i + 1))p" | awk '{print $4","$5","$6}')
    awk -v a="$got" -v b="$want" 'BEGIN { split(a, x, ","); split(b, y, ",");
      for (k = 1; k <= 3; ++k) if (x[k] - y[k] > 40 || y[k] - x[k] > 40) exit 1 }' ||
      fail "pixel ${check% *} is $got, not near $want"
    i=$((i + 1))
  done
}

# The virtual display has no window manager to grow the window: it must open at the screen's size.
case_fullscreen_fills_the_screen() {
  local shot=$work/shot.png
  start_game --fullscreen --frames 30 --screenshot "$shot"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
  summary | jq -e '.frames == 30' >/dev/null || fail "the run did not end after its 30 frames"
  local right=$((screen_width - 1)) bottom=$((screen_height - 1)) probe
  probe=$("$png_probe" "$shot" 0,0 "$right,0" "0,$bottom" "$right,$bottom") || fail "the screenshot is not a readable PNG"
  grep -qx "size $screen_width $screen_height" <<<"$probe" || fail "the screenshot is not the screen's size: $probe"
  ! grep -q '^pixel .* 0 0 0$' <<<"$probe" || fail "a corner of the screen was not drawn: $probe"
}

# The game follows a resized window: the map is projected onto the new size, and the last frame
# is a picture of it.
case_resize_follows() {
  local shot=$work/shot.png
  start_game --print-screen-points --seconds 600 --screenshot "$shot"
  find_window
  wait_until_ready
  local before
  before=$(node_point Node1)
  xdotool windowsize "$window" 800 600
  wait_for_points ".nodes.Node1 | \"\\(.[0]) \\(.[1])\" != \"$before\""
  stop_game
  local probe
  probe=$("$png_probe" "$shot") || fail "the screenshot is not a readable PNG"
  grep -qx 'size 800 600' <<<"$probe" || fail "the last frame is not the resized window's: $probe"
}

case_click_builds_turret() {
  start_game --print-screen-points --seconds 600 --screenshot "$work/shot.png"
  find_window
  wait_until_ready
  build_machine_gun
  stop_game
  summary | jq -e '.turrets == 1' >/dev/null || fail "the summary reports no turret built"
}

# At this size the buy-slot button lies over a build node.
case_button_shields_world() {
  start_game --screen 1024x768 --print-screen-points --seconds 600
  find_window
  wait_until_ready
  local covered free
  covered=$(covered_node)
  free=$(free_node)
  [ -n "$covered" ] || fail "no button lies over a node at this size"
  click_at $(node_point "$covered")
  # A click on a free node afterwards shows that clicks arrive; the covered one never opened the shop.
  click_at $(node_point "$free")
  wait_for_points ".shop_node == \"$free\""
  stop_game
  if every_points | jq -e -s --arg n "$covered" 'any(.[]; .shop_node == $n)' >/dev/null; then
    fail "the click on the button reached $covered behind it"
  fi
}

# The built-in player's taps reach the game in the window as they do headless.
case_autoplay_builds() {
  start_game --autoplay --seconds 6
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
  summary | jq -e '(.built | length) > 0 and .turrets == ([.built[]] | add)' >/dev/null ||
    fail "the built-in player built nothing in the window"
}

# jq: the camera's position and field of view in the latest screen points.
camera_x() { latest_points | jq -r '.camera.position[0]'; }
camera_z() { latest_points | jq -r '.camera.position[2]'; }
camera_fov() { latest_points | jq -r '.camera.fov'; }

# A left-button drag right and down across open ground moves the camera towards -x and +z (the map
# follows the mouse); the wheel turned away from the player narrows the view, towards the player
# widens it.
# With no turret built, the Core falls about two minutes into the session, and the end screen
# stops the camera. On a heavily loaded machine the window can take most of that to start, so a
# session that ends before the camera is checked is played again from the start, at most three
# times.
session_over() { latest_points | jq -e '.buttons | has("RetryButton")' >/dev/null 2>&1; }

# As wait_for_points, but returns 1 when the session ends first.
wait_for_points_in_session() { poll_points "$1" yes; }

case_drag_pans_and_wheel_zooms() {
  for attempt in 1 2 3; do
    if drag_and_wheel_once; then return 0; fi
    echo "the session ended before the camera was checked (attempt $attempt); playing it again"
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  done
  fail "every session ended before the camera could be checked"
}

# One session: a drag pans the camera and the wheel zooms it. Returns 1 if the session ends first.
drag_and_wheel_once() {
  start_game --print-screen-points --seconds 600
  find_window
  wait_until_ready
  wait_for_points_in_session '.camera.movable' || return 1
  # The drag starts between the nodes and buttons, so it neither opens the shop nor presses a button.
  local from_x=900 from_y=300
  if latest_points | jq -e "$jq_inside"' [.buttons[] | inside(['"$from_x,$from_y"'])] | any' >/dev/null; then
    fail "a button lies where the drag starts"
  fi
  local near_start="[.nodes[] | (.[0] - $from_x) * (.[0] - $from_x) + (.[1] - $from_y) * (.[1] - $from_y) < 3600] | any"
  if latest_points | jq -e "$near_start" >/dev/null; then
    fail "a build node lies where the drag starts"
  fi
  local x0 z0 fov0
  x0=$(camera_x) z0=$(camera_z) fov0=$(camera_fov)
  xdotool mousemove --window "$window" "$from_x" "$from_y" sleep 0.2 mousedown 1 sleep 0.2
  for step in $(seq 1 8); do
    xdotool mousemove --window "$window" $((from_x + 20 * step)) $((from_y + 10 * step)) sleep 0.1
  done
  xdotool mouseup 1 sleep 0.2
  # 160 pixels of the 1280 across are 2.5 world units; 80 of the 720 down are 2.22.
  wait_for_points_in_session "(.camera.position[0] - ($x0 - 2.5) | fabs) < 0.01 and
                   (.camera.position[2] - ($z0 + 2.2222) | fabs) < 0.01" || return 1
  ! latest_points | jq -e 'has("shop_node")' >/dev/null || fail "the drag opened the turret shop"
  # A notch is 0.1 of the wheel's axis, 2 degrees of view.
  xdotool click --repeat 2 --delay 150 4
  wait_for_points_in_session "(.camera.fov - ($fov0 - 4) | fabs) < 0.01" || return 1
  local fov1
  fov1=$(camera_fov)
  xdotool click --repeat 4 --delay 150 5
  wait_for_points_in_session "(.camera.fov - ($fov1 + 8) | fabs) < 0.01" || return 1
  echo "camera before: x $x0, z $z0, fov $fov0; after the drag: x $(camera_x), z $(camera_z);" \
    "after the wheel: fov $fov1, then $(camera_fov)"
  stop_game
}

# Clicks a free node, then the shop's machine gun, and waits for the shop to close.
build_machine_gun() {
  local node
  node=$(free_node)
  [ -n "$node" ] || fail "every node lies under a button"
  click_at $(node_point "$node")
  wait_for_points "(.buttons | has(\"MachineGunButton\")) and .shop_node == \"$node\""
  click_at $(button_centre MachineGunButton)
  wait_for_points '.buttons | has("MachineGunButton") | not'
}

# A session played in the window with real clicks and recorded replays headless to the same
# session summary, on the recorded course frame by frame; the window is resized between the two
# turrets, so the second clicks land right only on the resized screen.
case_record_replays_headless() {
  local recording=$work/session.rec
  start_game --print-screen-points --seconds 600 --record "$recording"
  find_window
  wait_until_ready
  build_machine_gun
  local before
  before=$(node_point Node1)
  xdotool windowsize "$window" 800 600
  wait_for_points ".nodes.Node1 | \"\\(.[0]) \\(.[1])\" != \"$before\""
  build_machine_gun
  stop_game
  summary | jq -e '.turrets == 2' >/dev/null || fail "the clicks did not build two turrets"
  grep -q '^recording ' "$out" || fail "the run did not say it wrote its recording"
  local status=0
  "$game" --headless --replay "$recording" >"$work/replay.out" 2>"$work/replay.err" || status=$?
  [ "$status" -eq 0 ] || fail "the replay exited with status $status: $(tail -n 3 "$work/replay.err")"
  local recorded replayed
  recorded=$(summary | jq -S -c 'del(.draw_calls, .drawing_ms, .simulation_ms, .turrets)')
  replayed=$(grep '^summary ' "$work/replay.out" | tail -n 1 | cut -d' ' -f2- | jq -S -c .)
  [ "$recorded" = "$replayed" ] || fail "the replay's summary differs: $replayed, recorded $recorded"
  grep '^replay ' "$work/replay.out" | cut -d' ' -f2- |
    jq -e '.summary == "same" and .first_divergence == null and .digests_checked > 0' >/dev/null ||
    fail "the replay left the recorded course: $(grep '^replay ' "$work/replay.out")"
  echo "recorded: $(grep '^recording ' "$out")"
  echo "replayed: $replayed"
}

# A limit already reached runs no frame, as it does headless.
case_zero_frames() {
  start_game --frames 0
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
  summary | jq -e '.frames == 0' >/dev/null || fail "a run limited to 0 frames ran some"
}

"case_$case_name"
echo "PASS: $case_name"
