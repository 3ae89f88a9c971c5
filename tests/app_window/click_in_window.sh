#!/usr/bin/env bash
# Plays relaykick in a real X window under Xvfb and clicks at a window pixel through the X server's
# test extension, as a player's mouse arrives, until the game records a level start or time runs out.
# usage: click_in_window.sh RELAYKICK X Y OUTPUT   (X, Y from the window's top-left corner)
set -euo pipefail
relaykick=$1 x=$2 y=$3 output=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Inside the X server: start the game, find its window, click once a second, then end the run with SIGINT.
session='
  relaykick=$1 x=$2 y=$3 output=$4 data=$5
  # A real X window, whatever driver the test runner chose for offscreen rendering.
  SDL_VIDEODRIVER=x11 "$relaykick" --data-dir "$data" --frames 3600 >"$output" 2>&1 &
  game=$!
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --class relaykick 2>/dev/null | head -n1 || true)
    [ -z "$window" ] && window=$(xdotool search --onlyvisible --name "Relay Kick" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "click_in_window: no relaykick window appeared" >&2
    kill "$game" 2>/dev/null || true
    exit 1
  fi
  # The loading scene and the splash come first; the start button answers once they are gone. The game
  # records a level start in its analytics outbox as it happens, so the clicks stop soon after it: a click
  # a second, the record looked for four times a second, for two minutes at most on a busy machine.
  for tick in $(seq 1 480); do
    sleep 0.25
    kill -0 "$game" 2>/dev/null || break
    grep -qs "LevelStarted:" "$data/analytics/design.jsonl" && break
    [ $((tick % 4)) -eq 0 ] && xdotool mousemove --window "$window" "$x" "$y" click 1
  done
  kill -INT "$game" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$game" 2>/dev/null || true
  wait "$game" || true
'
# -noreset: an X server resets when its last client leaves, and refuses connections while it does; the
# game's display probe and xdotool's polls each leave, and the next connection would race the reset.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c "$session" click_in_window "$relaykick" "$x" "$y" "$output" "$data"
