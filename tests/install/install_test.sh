#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR
# Installs BUILD_DIR into a scratch prefix, checks the desktop entry and the icons, then
# starts the installed launcher the way a desktop does, from a folder without pictures,
# with a fresh home, and looks at where the game ended up.
set -euo pipefail

cmake_command=$1
build=$2

scratch=$(mktemp -d)
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -- "-$game_pid" 2>/dev/null
    rm -rf -- "$scratch"
}
trap cleanup EXIT
# The game reads the player's settings at its start: the ones of these runs stay in the
# scratch folder, never the real ones.
export XDG_CONFIG_HOME=$scratch/config

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$scratch/prefix
"$cmake_command" --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

desktop-file-validate "$prefix/share/applications/morenky.desktop" ||
    fail "the desktop entry is not valid"
grep -qx 'Exec=morenky' "$prefix/share/applications/morenky.desktop" ||
    fail "the desktop entry does not start the launcher"
[ -x "$prefix/bin/morenky" ] || fail "no launcher in bin/"

# Width and height from a PNG's header.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ' ' ')
    set -- $bytes
    echo "$(($1 << 24 | $2 << 16 | $3 << 8 | $4))x$(($5 << 24 | $6 << 16 | $7 << 8 | $8))"
}
for size in 32 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/morenky.png
    [ -f "$icon" ] || fail "no $icon"
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is $(png_size "$icon"), not ${size}x$size"
done

for file in man/man6/morenky.6.gz man/sk/man6/morenky.6.gz \
    metainfo/invalid.morenky.morenky.metainfo.xml doc/morenky/copyright; do
    [ -f "$prefix/share/$file" ] || fail "no share/$file"
done
# The Debian package's layout is for the package alone.
[ ! -e "$prefix/games" ] && [ ! -e "$prefix/share/games" ] && [ ! -e "$prefix/share/doc/morenky/changelog.gz" ] ||
    fail "a plain install holds files of the Debian package's layout"

# run_game FOLDER [VAR=VALUE...]: starts the installed launcher in FOLDER with the given
# environment, lets it run, makes sure it is still running, and leaves the folder the
# game works in as $game_cwd.
run_game() {
    local folder=$1
    shift
    # In a session of its own, so that ending it also ends anything it started.
    (cd "$folder" && exec setsid env -u XDG_DATA_HOME QT_QPA_PLATFORM=offscreen "$@" "$prefix/bin/morenky") \
        >"$scratch/game.log" 2>&1 &
    game_pid=$!
    sleep 1.5
    kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log" >&2; fail "the game did not keep running"; }
    [ "$(readlink -f "/proc/$game_pid/exe")" = "$(readlink -f "$prefix/libexec/morenky/morenky")" ] ||
        fail "the launcher did not hand over to the installed program"
    game_cwd=$(readlink -f "/proc/$game_pid/cwd")
    kill -- "-$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

expect_picture_sets() {
    local folder=$1 set count
    for set in obr obr2 obr3; do
        count=$(find -L "$folder/$set" -maxdepth 1 -type f -name '*.bmp' 2>/dev/null | wc -l)
        [ "$count" -eq 10 ] || fail "$folder/$set holds $count pictures, not 10"
    done
}

home=$scratch/home
elsewhere=$scratch/elsewhere
mkdir -p "$home" "$elsewhere"
game_folder=$home/.local/share/morenky

# A first start from a folder without pictures: the game folder is made and filled.
run_game "$elsewhere" HOME="$home" XDG_DATA_HOME="$home/.local/share"
[ -d "$game_folder" ] || fail "no game folder $game_folder"
[ "$game_cwd" = "$(readlink -f "$game_folder")" ] || fail "the game runs in $game_cwd, not in its game folder"
expect_picture_sets "$game_folder"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game left files in the folder it was started from"

# Sets that went missing or whose links lost their target are put back; without
# XDG_DATA_HOME the same folder under HOME is used.
rm "$game_folder/obr2"
rm "$game_folder/obr3"
ln -s "$scratch/gone" "$game_folder/obr3"
run_game "$elsewhere" HOME="$home"
[ "$game_cwd" = "$(readlink -f "$game_folder")" ] || fail "without XDG_DATA_HOME the game runs in $game_cwd"
expect_picture_sets "$game_folder"

# A folder with pictures of its own is played in as it is.
own=$scratch/own
mkdir -p "$own"
cp -r "$prefix/share/morenky/obr" "$prefix/share/morenky/obr2" "$prefix/share/morenky/obr3" "$own/"
run_game "$own" HOME="$scratch/other-home"
[ "$game_cwd" = "$(readlink -f "$own")" ] || fail "the game ignored the pictures in the folder it was started from"
[ ! -e "$scratch/other-home/.local/share/morenky" ] || fail "a game folder was made although the pictures were at hand"

echo "installed game starts in its game folder"
