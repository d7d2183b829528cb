#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; fast when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev clang-format
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  qtwebengine5-dev qtdeclarative5-dev libqt5webchannel5-dev qttools5-dev qttools5-dev-tools
  libavcodec-dev libavutil-dev libswscale-dev libavformat-dev ffmpeg
  libssl-dev openssl libx11-dev libxi-dev libxcb1-dev libqt5x11extras5-dev
  libxtst-dev             # bench_player presses keys through XTest
  xvfb xauth libgl1-mesa-dri mesa-utils x11-utils x11-xkb-utils xkb-data xdotool imagemagick
  openbox xcompmgr        # window manager and compositor for the device-window tests
  fluxbox                 # a window manager that leaves the frame extents request unanswered, for the window geometry test
  pulseaudio pulseaudio-utils adb
  fonts-wqy-microhei      # the forms' font (WenQuanYi Micro Hei); also the Chinese, Japanese and Korean language names
  fonts-dejavu-core       # the Arabic and Vietnamese language names in the settings
  librsvg2-bin qrencode   # scripts/make-images.py
  desktop-file-utils      # the install test validates the menu entry
  lintian gdb             # the install test checks the Debian package and reads the programs' debug information
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
