#!/usr/bin/env bash
# Installs every Debian package the build, the application and the tests need.
# Safe to run again: it asks apt only for packages that are missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # libraries
  qt6-base-dev libgl-dev libegl-dev libgles-dev libepoxy-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  nlohmann-json3-dev libpulse-dev libspdlog-dev libfmt-dev
  libx11-dev libxrandr-dev libxtst-dev libxext-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # fonts used when the Windows ones are missing
  fontconfig fonts-dejavu-core fonts-open-sans
  # the test desktop
  xvfb xauth x11-xserver-utils x11-utils openbox xcompmgr tint2 wmctrl xdotool
  imagemagick libgl1-mesa-dri mesa-utils
  # the second kind of test desktop (Xorg with real RandR outputs) and the
  # window managers the integration tests run under besides openbox
  xserver-xorg-core xserver-xorg-video-dummy mutter xfwm4
  # settings window tests through the accessibility bus
  at-spi2-core python3-pyatspi dbus-x11
  # the audio fixture
  pulseaudio pulseaudio-utils sox
  # whole-process benchmark figures (/usr/bin/time -v)
  time
  # the Debian package and the checks of its desktop entry and metainfo
  dpkg-dev appstream desktop-file-utils
  # the Windows cross build (Qt's host tools run the Windows SDK's moc/rcc),
  # its installer and zip, and Wine to run the tests and the installed programs
  g++-mingw-w64-x86-64 qt6-base-dev-tools xz-utils nsis wine wine64
  # Authenticode signing of the Windows package (and openssl for CI's
  # throwaway certificate)
  osslsigncode openssl
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
