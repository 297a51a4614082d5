#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing,
# so that a second run costs nothing. Sourced by run.sh and test.sh.
set -euo pipefail

OndulorPackages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev
    googletest libgtest-dev libbenchmark-dev
    fonts-liberation2
    xvfb xdotool x11-utils imagemagick openbox
    wmctrl strace
    libcups2-dev
    desktop-file-utils appstream
    libgtk-3-bin
    clang libclang-rt-14-dev
    cups printer-driver-cups-pdf poppler-utils
    at-spi2-core dbus python3-gi gir1.2-atspi-2.0
    orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng libasound2
    dpkg-dev lintian python3-debian
    weston xwayland qt6-wayland
    mutter xfwm4 kwin-x11 kwin-style-breeze libkf5globalaccel-bin
    marco mate-settings-daemon-common metacity fluxbox
    sway x11-xserver-utils
    xclip librsvg2-bin python3-icalendar orca
)

missing=()
for package in "${OndulorPackages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Configures and builds into build/ (or $ONDULOR_BUILD_DIR).
ondulor_build() {
    local source_dir build_dir
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    build_dir=${ONDULOR_BUILD_DIR:-$source_dir/build}
    # CI builds without debug information, which makes its build quicker.
    local build_type=RelWithDebInfo
    [[ ${CI:-} == true ]] && build_type=Release
    if [[ ! -f $build_dir/CMakeCache.txt ]]; then
        cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=$build_type
    fi
    cmake --build "$build_dir" --parallel "$(nproc)"
    ONDULOR_BUILT_DIR=$build_dir
}
