#!/usr/bin/env bash
# package_test.sh CPACK BUILD_DIR VERSION WINDOW_WATCH
# Builds the Debian package from BUILD_DIR, checks its control fields and its file list,
# unpacks it into a scratch root, validates the desktop entry, the AppStream metainfo and
# the manual pages it holds, runs lintian on it, and starts the unpacked launcher from a
# folder without pictures, headless and, without a home to make its game folder in, under
# Xvfb: WINDOW_WATCH, preloaded into the game, reports the window and its boxes and loads
# each of its picture sets.
set -euo pipefail

cpack_command=$1
build=$2
version=$3
window_watch=$4

# CTest reads this status as "skipped".
if ! command -v dpkg-deb >/dev/null; then
    echo "SKIP: dpkg-deb is not installed (package dpkg-dev): no Debian package can be built or unpacked"
    exit 77
fi

scratch=$(mktemp -d)
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid"; rm -rf -- "$scratch"' EXIT
# The game reads the player's settings at its start: the ones of these runs stay in the
# scratch folder, never the real ones.
export XDG_CONFIG_HOME=$scratch/config

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

arch=$(dpkg --print-architecture)
deb=$scratch/out/morenky_${version}_$arch.deb
"$cpack_command" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(cd "$scratch/out" && echo *.deb)"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morenky ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
[[ "$(field Maintainer)" == "Morenky <"*">" ]] || fail "Maintainer is '$(field Maintainer)'"
# The window's captions are laid out for Liberation Sans.
[ "$(field Recommends)" = "fonts-liberation, qt6-translations-l10n" ] ||
    fail "Recommends is '$(field Recommends)', not fonts-liberation, qt6-translations-l10n"
# The libraries the program links, with the versions dpkg-shlibdeps reads from them.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks $library with a version: $depends"
done

# The file list: every file and link, with its mode and owner.
expected=$scratch/expected-files
{
    echo "-rwxr-xr-x root/root ./usr/games/morenky"
    echo "-rwxr-xr-x root/root ./usr/libexec/morenky/morenky"
    for set in obr obr2 obr3; do
        for code in -2 -1 0 1 2 3 4 5 6 7; do
            echo "-rw-r--r-- root/root ./usr/share/games/morenky/$set/$code.bmp"
        done
    done
    for file in applications/morenky.desktop \
        doc/morenky/changelog.gz doc/morenky/copyright \
        icons/hicolor/256x256/apps/morenky.png icons/hicolor/32x32/apps/morenky.png \
        man/man6/morenky.6.gz man/sk/man6/morenky.6.gz \
        metainfo/invalid.morenky.morenky.metainfo.xml; do
        echo "-rw-r--r-- root/root ./usr/share/$file"
    done
} | sort >"$expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$scratch/files"
diff -u "$expected" "$scratch/files" >&2 || fail "the package's files differ from the list above (- expected, + packaged)"
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { bad = bad " " $6 } END { if (bad) { print bad; exit 1 } }' ||
    fail "directories not root's 0755"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
file -b "$root/usr/libexec/morenky/morenky" | grep -q ', stripped' || fail "the program is not stripped"

# What the menu and the software centre read.
desktop-file-validate "$share/applications/morenky.desktop" || fail "the desktop entry is not valid"
metainfo=$share/metainfo/invalid.morenky.morenky.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli does not accept the metainfo"
grep -q '<launchable type="desktop-id">morenky.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the packaged desktop entry"
grep -q '<binary>morenky</binary>' "$metainfo" || fail "the metainfo does not provide the binary morenky"

# The manual pages read without a warning from man or groff, and point at the pictures
# where the package put them.
for page in "$share/man/man6/morenky.6.gz" "$share/man/sk/man6/morenky.6.gz"; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings -E UTF-8 "$page" >"$scratch/page.txt" 2>"$scratch/page.err" ||
        { cat "$scratch/page.err" >&2; fail "man cannot show $page"; }
    [ ! -s "$scratch/page.err" ] || { cat "$scratch/page.err" >&2; fail "man warns about $page"; }
    grep -q '/usr/share/games/morenky/obr/' "$scratch/page.txt" || fail "$page does not name the installed picture sets"
done

lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian reports errors"; }
cat "$scratch/lintian.log"

# The game from the package, started as the menu starts it: from a folder without
# pictures, with a fresh home.
home=$scratch/home
elsewhere=$scratch/elsewhere
mkdir -p "$home" "$elsewhere"
game_folder=$home/.local/share/morenky
status=0
(cd "$elsewhere" && exec env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
    LD_PRELOAD="$window_watch" timeout 60 "$root/usr/games/morenky") \
    >"$scratch/watch.txt" 2>"$scratch/game.err" || status=$?
printf '%s\n' "window Morenky" "folder $game_folder" \
    "pictures Klasik" "pictures Stará" "pictures Staršia" >"$scratch/watch.expected"
diff -u "$scratch/watch.expected" "$scratch/watch.txt" >&2 ||
    { cat "$scratch/game.err" >&2; fail "the packaged game did not come up with its three picture sets (status $status)"; }
[ "$status" -eq 0 ] || fail "the game ended with status $status"
for set in obr obr2 obr3; do
    [ "$(readlink -f "$game_folder/$set")" = "$(readlink -f "$share/games/morenky/$set")" ] ||
        fail "$game_folder/$set does not lead to the packaged pictures"
done
[ -z "$(ls -A "$elsewhere")" ] || fail "the game left files in the folder it was started from"

# Without a game folder of the player's own, as a desktop may start the game (no HOME, or a
# home under which no folder can be made), the game starts all the same on a real display,
# in a private folder of its own under TMPDIR that keeps the saves, and its one box names
# that folder and the one it could not make.
source "$(dirname -- "$0")/../../scripts/common.sh"
start_xvfb 91 800x600x24 "$scratch/xvfb.log" || { cat "$scratch/xvfb.log" >&2; fail "Xvfb did not start"; }
for home in unset /dev/null; do
    temporary=$scratch/tmp-${home//\//}
    mkdir "$temporary"
    if [ "$home" = unset ]; then
        without_home=(-u HOME)
        wanted='~/.local/share/morenky'
    else
        without_home=(HOME="$home")
        wanted=$home/.local/share/morenky
    fi
    status=0
    (cd "$elsewhere" && exec env -u XDG_DATA_HOME "${without_home[@]}" TMPDIR="$temporary" \
        QT_QPA_PLATFORM=xcb DISPLAY="$xvfb_display" \
        LD_PRELOAD="$window_watch" timeout 60 "$root/usr/games/morenky") \
        >"$scratch/watch.txt" 2>"$scratch/game.err" || status=$?
    made=("$temporary"/morenky.*)
    [ "${#made[@]}" -eq 1 ] && [ -d "${made[0]}" ] ||
        { cat "$scratch/game.err" >&2; fail "HOME $home: not one game folder in TMPDIR but: ${made[*]}"; }
    fallback=${made[0]}
    printf '%s\n' "box morenky: Uložené hry budú v priečinku $fallback, lebo priečinok $wanted sa nedá vytvoriť." \
        "window Morenky" "folder $fallback" \
        "pictures Klasik" "pictures Stará" "pictures Staršia" >"$scratch/watch.expected"
    diff -u "$scratch/watch.expected" "$scratch/watch.txt" >&2 ||
        { cat "$scratch/game.err" >&2; fail "HOME $home: the game did not come up in $fallback with its box (status $status)"; }
    [ "$status" -eq 0 ] || fail "HOME $home: the game ended with status $status"
    [ "$(stat -c %a "$fallback")" = 700 ] || fail "HOME $home: $fallback is open to others ($(stat -c %a "$fallback"))"
    for set in obr obr2 obr3; do
        [ "$(readlink -f "$fallback/$set")" = "$(readlink -f "$share/games/morenky/$set")" ] ||
            fail "HOME $home: $fallback/$set does not lead to the packaged pictures"
    done
done
[ -z "$(ls -A "$elsewhere")" ] || fail "the game left files in the folder it was started from"

echo "package $(basename "$deb") builds, validates and starts the game"
