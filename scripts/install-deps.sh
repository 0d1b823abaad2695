#!/usr/bin/env bash
# Installs every Debian package the product needs to build, run and test, and nothing that is
# already there. Safe to run again; works as root or through sudo.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkgconf clang-format ccache
  # fuzzing: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Qt 6 and music playback through GStreamer
  qt6-base-dev qt6-multimedia-dev
  # drawing on the X root window and reading the size of windows other programs own
  libxcb1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  # the encoders of video export; the tests play music with their own plugin set whatever else
  # is installed, so these change nothing there
  gstreamer1.0-libav gstreamer1.0-plugins-ugly
  libwildmidi-config freepats libmpg123-dev
  # GIF writing, the product's default face
  libgif-dev fonts-wine
  # the Debian package and its checks
  dpkg-dev lintian desktop-file-utils
  # launchers started as the desktop starts them
  libglib2.0-bin
  # headless screenshots and test media
  xvfb xauth imagemagick lame
  # the desktop opener the help menu uses (xdg-open)
  xdg-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: every package is installed"
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
