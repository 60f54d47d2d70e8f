#!/bin/sh
# Starts the desktop player's window under Xvfb, plays from the title to the character selection
# and leaves with the back key, then checks the trace. Exit 77 (skip) when Xvfb cannot start.
# usage: smoke.sh ZORBELWICK [KEEP_DIR]   (KEEP_DIR: where to copy the shots and the trace)
set -u
bin=$1
keep=${2:-${ZW_SMOKE_KEEP:-}}

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"

# The X, D-Bus and GL driver libraries keep allocations to the end of the process (and unload
# the driver first, so they cannot be named in a suppression): leak checks of the game's own
# code run in the unit and game tests; here a sanitizer build still checks every access.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

# A private home, so the run writes nothing of the user's; no sound card needed.
HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 800x1000x24" \
  "$bin" --autotest --trace "$work/trace.jsonl" --shots "$work/shots" \
  >"$work/out.txt" 2>&1
rc=$?

if grep -q "Xvfb failed to start\|xvfb-run: error" "$work/out.txt"; then
  echo "SKIP: Xvfb cannot start here"
  cat "$work/out.txt"
  exit 77
fi
if [ -n "$keep" ]; then
  mkdir -p "$keep" && cp -r "$work/shots" "$work/trace.jsonl" "$work/out.txt" "$keep/" 2>/dev/null
fi
fail() {
  echo "FAIL: $1"
  echo "--- output"
  tail -n 40 "$work/out.txt"
  echo "--- scenes"
  grep '"kind":"scene"' "$work/trace.jsonl" 2>/dev/null
  exit 1
}

[ "$rc" -eq 0 ] || fail "the player exited with $rc"
[ -s "$work/trace.jsonl" ] || fail "no trace was written"

# The screens in the order they went on stage.
scenes=$(sed -n 's/.*"kind":"scene","screen":"\([^"]*\)".*/\1/p' "$work/trace.jsonl" | tr '\n' ' ')
case "$scenes" in
  "Main_Screen Character_Selection Main_Screen ") ;;
  *) fail "expected the title, the character selection and the title again, got: $scenes" ;;
esac
grep -q '"kind":"music","file":"QVTL_BG.mp3"' "$work/trace.jsonl" || fail "no background music"
grep -q '"kind":"host","method":"popup1","args":\[\],"found":true' "$work/trace.jsonl" ||
  fail "the back key on the title did not reach the host's exit prompt"
grep -q 'Leave the game? -> dismissed' "$work/trace.jsonl" || fail "the exit prompt was not asked"

for shot in autotest-title.png autotest-characters.png autotest-title-again.png; do
  [ -s "$work/shots/$shot" ] || fail "no screenshot $shot"
done
grep -q '"kind":"file","path":"[^"]*autotest-title.png","ok":true' "$work/trace.jsonl" ||
  fail "the title screenshot was not reported saved"
echo "desktop smoke: $scenes"
exit 0
