#!/bin/sh
# The players' command lines as a person meets them: what each binary says and the exit code it
# gives for a bad set-up (before any window opens, so no display is needed), the bench under
# both spellings, the end of a script, and two players on one data folder.
# usage: command_line.sh ZORBELWICK ZORBELWICK_HEADLESS ASSETS
set -u
win=$1
headless=$2
assets=$3

work=$(mktemp -d)
bg=""
cleanup() {
  [ -n "$bg" ] && kill "$bg" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $1"
  [ -f "$work/err" ] && sed 's/^/  stderr: /' "$work/err" | head -n 5
  [ -f "$work/out" ] && sed 's/^/  stdout: /' "$work/out" | head -n 5
  failures=$((failures + 1))
}

# expect CODE TEXT [ONE] -- COMMAND...: exit code CODE and TEXT in what it printed (ONE: in a
# single line on stderr, nothing else).
expect() {
  code=$1 text=$2 one=$3
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$@" \
    >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq "$code" ] || { fail "$* exited $rc, not $code"; return; }
  grep -qF -- "$text" "$work/err" "$work/out" || { fail "$* did not say: $text"; return; }
  if [ "$one" = one ] && [ "$(wc -l <"$work/err")" -ne 1 ]; then
    fail "$* said more than one line"
  fi
}

mkdir -p "$work/empty" "$work/data"
for bin in "$win" "$headless --headless" "$headless"; do
  # shellcheck disable=SC2086
  set -- $bin
  expect 2 "is not an asset pack: it has no MS_TaiTal.png" one -- "$@" --assets "$work/empty"
  expect 2 "no asset folder at $work/missing" one -- "$@" --assets "$work/missing"
  expect 2 "--assets needs a value" any -- "$@" --assets ""
  expect 2 "there is no folder $work/nowhere" one -- "$@" --trace "$work/nowhere/t.jsonl"
  expect 2 "--seed wants a whole number, not negative (got -1)" any -- "$@" --seed -1
  expect 2 "unknown option --writable" any -- "$@" --writable "$work/data"
  expect 0 "--data DIR" any -- "$@" --help
done
expect 2 "unknown option --fullscreen" any -- "$headless" --bench --fullscreen
expect 2 "--script is not an option of the bench" any -- "$win" --headless --bench --script x

# The bench's own child is the player binary again: both spellings reach every figure.
expect 0 '"figure":"round_trips"' any -- sh -c "cd '$work' && '$win' --headless --bench --short \
  --assets '$assets'"
[ "$(grep -c '"figure"' "$work/out")" -ge 9 ] || fail "zorbelwick --headless --bench: figures missing"
ls "$work" | grep -q writable && fail "the bench left a writable folder in the current directory"

# A script that ends says so.
printf 'wait 0.5\ntap 550 472\nwait 0.2\n' >"$work/short.txt"
expect 0 "the script ended after 0.72 s of play" any -- \
  "$headless" --script "$work/short.txt" --assets "$assets" --data "$work/data"

# Two players on one data folder: the second says so and writes nothing there.
printf 'wait 60\n' >"$work/long.txt"
"$headless" --script "$work/long.txt" --assets "$assets" --data "$work/data" \
  >"$work/first.out" 2>&1 &
bg=$!
for _ in $(seq 100); do
  [ "$(cat "$work/data/zorbelwick.lock" 2>/dev/null)" = "$bg" ] && break
  sleep 0.1
done
before=$(ls -l --time-style=full-iso "$work/data")
expect 0 "the data folder $work/data is in use by another player (process $bg)" any -- \
  "$headless" --script "$work/short.txt" --assets "$assets" --data "$work/data"
[ "$(ls -l --time-style=full-iso "$work/data")" = "$before" ] ||
  fail "the second player wrote into the folder in use"
kill "$bg" && wait "$bg" 2>/dev/null
bg=""

# The window: a script that ends says so, and the window stays open.
if command -v xvfb-run >/dev/null 2>&1; then
  # shellcheck disable=SC2016
  SDL_AUDIODRIVER=dummy HOME="$work/home" XDG_DATA_HOME="$work/xdg" xvfb-run -a \
    -s "-screen 0 800x1000x24" sh -c '"$1" --script "$2" --assets "$3" --data "$4" &
      pid=$!; sleep 6; kill -0 $pid && echo "still open"; kill $pid; wait $pid' \
    sh "$win" "$work/short.txt" "$assets" "$work/window-data" >"$work/out" 2>"$work/err"
  grep -q "the script ended after .* s of play; the window stays open" "$work/out" ||
    fail "the window did not say that its script ended"
  grep -q "still open" "$work/out" || fail "the window closed when its script ended"
else
  echo "note: no xvfb-run; the window's script end was not checked"
fi

[ "$failures" -eq 0 ] || exit 1
echo "command lines: all as expected"
