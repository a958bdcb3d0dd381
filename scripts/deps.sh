# Sourced by the other scripts: installs the Debian packages that are missing, and only those.

# What building and running the program needs.
LISTORA_RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-multimedia-dev libtag1-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
    gstreamer1.0-plugins-ugly gstreamer1.0-libav
)

# What the tests, the fuzz smoke and the benchmarks need on top.
LISTORA_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    python3 xvfb xauth x11-utils xdotool openbox imagemagick sox libsox-fmt-mp3 ffmpeg gstreamer1.0-tools
    dbus playerctl appstream desktop-file-utils man-db
)

# What building the Debian package needs on top of the build.
LISTORA_PACKAGE_PACKAGES=(
    dpkg-dev file
)

listora_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

LISTORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LISTORA_BUILD="${LISTORA_BUILD:-$LISTORA_ROOT/build}"

listora_build() {
    cmake -S "$LISTORA_ROOT" -B "$LISTORA_BUILD" -G Ninja "$@"
    cmake --build "$LISTORA_BUILD" --parallel "$(nproc)"
}
