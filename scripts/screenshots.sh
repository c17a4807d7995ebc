#!/usr/bin/env bash
# Takes screenshots of the window under Xvfb into shots/: the empty window and each picture
# set on a sample fleet. Needs a built tree (build/ by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/common.sh"
build=$(cd "${1:-$root/build}" && pwd)
out=$root/shots
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cmake -DDESTINATION="$work" -P "$root/cmake/PictureSets.cmake"
start_xvfb 94 800x600x24 /dev/null
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb
shoot() {  # name, command...
    local name=$1
    shift
    (cd "$work" && exec "$@") >/dev/null 2>&1 &
    local pid=$!
    # The shot is taken once the game's window is on the screen, however long that takes.
    if ! timeout 20 xdotool search --sync --onlyvisible --name '^Morenky' >/dev/null; then
        echo "no game window came up for $name" >&2
        exit 1
    fi
    import -window root -crop 510x470+210+105 "$out/$name.png"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
}
shoot empty "$build/app/morenky"
shoot klasik "$build/tests/sample_board" obr
shoot stara "$build/tests/sample_board" obr2
shoot starsia "$build/tests/sample_board" obr3
shoot battle "$build/tests/sample_board" obr hidden
echo "screenshots in $out"
