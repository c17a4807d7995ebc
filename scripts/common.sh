# Shared by ./play, ./test and ./bench: installs the Debian packages that are missing,
# then configures and builds one build tree. Sourced, not run.

morenky_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Every package the project's scripts use, on a fresh Debian 12.
morenky_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    fonts-liberation
    xvfb xauth imagemagick x11-utils libx11-dev xdotool
    libbenchmark-dev hyperfine valgrind
    clang libfuzzer-14-dev libclang-rt-14-dev
    desktop-file-utils
    dpkg-dev lintian appstream man-db groff-base file
    e2fsprogs mount
)

install_missing_packages() {
    local missing=()
    local p
    for p in "${morenky_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# build_tree DIR [cmake options...]: configures DIR once, then builds it incrementally.
build_tree() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$morenky_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
    fi
    cmake --build "$dir" --parallel "$(nproc)" || return 1
}

# start_xvfb FIRST SCREEN LOG: starts Xvfb on the first display number from FIRST on that
# nobody uses, with SCREEN (e.g. 800x600x24), logging to LOG; sets xvfb_display (":N") and
# xvfb_pid, and returns once the server takes connections (non-zero when it never does).
start_xvfb() {
    local number=$1
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    xvfb_display=:$number
    Xvfb "$xvfb_display" -screen 0 "$2" -nolisten tcp >"$3" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        xdpyinfo -display "$xvfb_display" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
