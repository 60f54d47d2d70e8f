#!/bin/sh
# Starts the desktop player's real window under Xvfb with an automatic script and checks the
# trace it wrote. Exit 77 (skip) when Xvfb cannot start.
#   visit: the title (a tap between pixels reaching it as written), play, the character
#          selection, the back key back to the title, minimise and restore (the sound pauses and
#          resumes), and the back key on the title reaching the host's exit prompt, which the back
#          key answers no;
#   share: into the spa, open the settings panel, share: the picture lands in ~/Pictures;
#   dialogs: the grown-up check over the title takes every tap while up and locks after two
#            wrong answers; nothing reaches the game, during it or after;
#   quit: with the exit prompt up (and no automatic answer), SIGTERM ends the player at once,
#         its store whole;
#   fullscreen: under a window manager, F11 fills the display and F11 again gives the window
#               back at its size (skipped without openbox and xdotool).
# usage: smoke.sh ZORBELWICK [visit|share|dialogs|quit|fullscreen] [KEEP_DIR]
#        (KEEP_DIR: keep shots, trace, output)
set -u
bin=$1
mode=${2:-visit}
keep=${3:-${ZW_SMOKE_KEEP:-}}

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed"
  exit 77
fi

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"

# How the player runs under Xvfb: as it is, or (quit) sent SIGTERM once its exit prompt is up.
launch='"$@"'
case "$mode" in
  visit) args="--autotest" ;;
  share) args="--autotest --offline --no-parental-gate --script $here/share.script" ;;
  dialogs) args="--autotest --script $here/dialogs.script" ;;
  quit)
    args="--script $here/quit.script"
    # shellcheck disable=SC2016
    launch='"$@" & pid=$!
      for _ in $(seq 300); do grep -q "popup1" "$ZW_TRACE" 2>/dev/null && break; sleep 0.1; done
      sleep 0.5
      kill -TERM $pid
      for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
      kill -0 $pid 2>/dev/null && { echo "still running 5 s after SIGTERM"; kill -KILL $pid; }
      wait $pid'
    ;;
  fullscreen)
    for tool in openbox xdotool; do
      command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    args=""
    # Full screen is the window manager's to grant. Keys go in as a person's would (XTEST, to
    # the focused window).
    # shellcheck disable=SC2016
    launch='openbox >/dev/null 2>&1 & wm=$!
      sleep 1
      "$@" & pid=$!
      for _ in $(seq 100); do
        wid=$(xdotool search --pid $pid 2>/dev/null | tail -n 1)
        [ -n "$wid" ] && break
        sleep 0.1
      done
      size() {
        xdotool getwindowgeometry --shell "$wid" | sed -n -e "s/^WIDTH=//p" -e "s/^HEIGHT=//p" |
          paste -sd x
      }
      sleep 2
      echo "window: $(size)"
      xdotool windowactivate --sync "$wid"
      xdotool key F11
      sleep 1.5
      echo "F11: $(size)"
      xdotool key F11
      sleep 1.5
      echo "F11 again: $(size)"
      kill -TERM $pid
      wait $pid
      rc=$?
      kill $wm
      exit $rc'
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac

# The X, D-Bus and GL driver libraries keep allocations to the end of the process (and unload
# the driver first, so they cannot be named in a suppression): leak checks of the game's own
# code run in the unit and game tests; here a sanitizer build still checks every access.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

# A private home, so the run writes nothing of the user's; no sound card needed.
# shellcheck disable=SC2086
HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  SDL_AUDIODRIVER=dummy ZW_TRACE="$work/trace.jsonl" \
  xvfb-run -a -s "-screen 0 800x1000x24" sh -c "$launch" sh \
  "$bin" $args --trace "$work/trace.jsonl" --shots "$work/shots" \
  >"$work/out.txt" 2>&1
rc=$?

if grep -q "Xvfb failed to start\|xvfb-run: error" "$work/out.txt"; then
  echo "SKIP: Xvfb cannot start here"
  cat "$work/out.txt"
  exit 77
fi
if [ -n "$keep" ]; then
  mkdir -p "$keep" && cp -r "$work/shots" "$work/trace.jsonl" "$work/out.txt" "$keep/" 2>/dev/null
  [ -d "$work/home/Pictures" ] && cp -r "$work/home/Pictures" "$keep/"
fi
fail() {
  echo "FAIL ($mode): $1"
  echo "--- output"
  tail -n 40 "$work/out.txt"
  echo "--- scenes"
  grep '"kind":"scene"' "$work/trace.jsonl" 2>/dev/null
  exit 1
}
has() { grep -q "$1" "$work/trace.jsonl"; }

[ "$rc" -eq 0 ] || fail "the player exited with $rc"
[ -s "$work/trace.jsonl" ] || fail "no trace was written"
# The screens in the order they went on stage.
scenes=$(sed -n 's/.*"kind":"scene","screen":"\([^"]*\)".*/\1/p' "$work/trace.jsonl" | tr '\n' ' ')
has '"kind":"music","file":"QVTL_BG.mp3"' || fail "no background music"

if [ "$mode" = visit ]; then
  [ "$scenes" = "Main_Screen Character_Selection Main_Screen " ] ||
    fail "expected the title, the character selection and the title again, got: $scenes"
  has '"kind":"host","method":"popup1","args":\[\],"found":true' ||
    fail "the back key on the title did not reach the host's exit prompt"
  has 'Leave the game? -> No' || fail "the exit prompt was not asked, or the back key did not answer no"
  has 'Vec2(POSX\*385,POSY\*161)' ||
    fail "the script's tap at 384.6 160.6 did not reach the game as written (rounded to pixels?)"
  has 'sound paused in the background' && has 'sound resumed' ||
    fail "the sound was not paused while minimised and resumed after"
  for shot in autotest-title.png autotest-characters.png autotest-title-again.png \
    autotest-exit-prompt.png; do
    [ -s "$work/shots/$shot" ] || fail "no screenshot $shot"
  done
  has '"kind":"file","path":"[^"]*autotest-title.png","ok":true' ||
    fail "the title screenshot was not reported saved"
elif [ "$mode" = quit ]; then
  has '"kind":"host","method":"popup1"' || fail "the back key on the title did not reach the exit prompt"
  grep -q "still running" "$work/out.txt" && fail "SIGTERM did not end the player"
  has 'Leave the game? ->' && fail "the exit prompt was answered, so it was not up at the end"
  grep -q "^First" "$work/data/zorbelwick/UserDefault.txt" || fail "the store was not kept whole"
elif [ "$mode" = fullscreen ]; then
  grep -q "^window: 576x768$" "$work/out.txt" || fail "the window did not open at 576x768"
  grep -q "^F11: 800x1000$" "$work/out.txt" || fail "F11 did not fill the 800x1000 display"
  grep -q "^F11 again: 576x768$" "$work/out.txt" || fail "F11 again did not give the window back"
elif [ "$mode" = dialogs ]; then
  [ "$scenes" = "Main_Screen " ] || fail "the taps during the check reached the game: $scenes"
  [ "$(grep -c '"kind":"url"' "$work/trace.jsonl")" -eq 1 ] ||
    fail "more apps was asked for more than once"
  [ "$(grep -c '"kind":"volume"' "$work/trace.jsonl")" -eq 1 ] || fail "the sound button was reached"
  has '"kind":"review","call":"show"' && fail "the rate button was reached"
  has 'parental gate: wrong answer' || fail "the first wrong answer was not told"
  has 'parental gate: wrong again, locked for 60 s' || fail "the second wrong answer did not lock"
  has 'parental gate not passed' || fail "the check did not close unpassed"
  for shot in dialogs-gate.png dialogs-wrong.png dialogs-locked.png dialogs-closed.png; do
    [ -s "$work/shots/$shot" ] || fail "no screenshot $shot"
  done
else
  case "$scenes" in
    *Spa_View*) ;;
    *) fail "the spa was not reached: $scenes" ;;
  esac
  has '"kind":"host","method":"ShareImageAndroidJNI","args":\["ScreenShot.png"\],"found":true' ||
    fail "the share did not reach the host"
  pictures=$(ls "$work/home/Pictures" 2>/dev/null)
  case "$pictures" in
    ScreenShot-*.png) ;;
    *) fail "expected one shared picture in ~/Pictures, found: $pictures" ;;
  esac
  magic=$(head -c 8 "$work/home/Pictures/$pictures" | od -An -tx1 | tr -d ' \n')
  [ "$magic" = 89504e470d0a1a0a ] || fail "the shared picture is not a PNG"
  grep -q "saved the picture to $work/home/Pictures/$pictures" "$work/out.txt" ||
    fail "the player did not say where the picture is"
fi
echo "desktop smoke ($mode): $scenes"
exit 0
