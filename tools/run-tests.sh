#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, OpenGL,
# integration (each integration test starts its own virtual desktop), the
# fuzzers for a bounded time each, the Windows build with its tests under
# Wine, and the Windows package installed and run under Wine end to end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBALUNE_BUILD_DIR:-$root/build}
build_win=${ORBALUNE_BUILD_DIR_WIN:-$root/build-mingw}
jobs=${ORBALUNE_BUILD_JOBS:-$(nproc)}

bash "$root/tools/install-deps.sh"

echo "== native build"
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

echo "== package"
# The Debian package, checked and unpacked into a temporary root: the
# integration tests start the installed programs from there.
appstreamcli validate --no-net "$root/packaging/org.orbalune.Orbalune.metainfo.xml"
desktop-file-validate "$root/packaging/orbalune.desktop"
rm -f "$build"/orbalune_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
pkg_root=$(mktemp -d /tmp/orbalune-pkg.XXXXXX)
trap 'rm -rf "$pkg_root"' EXIT
dpkg-deb -x "$build"/orbalune_*.deb "$pkg_root"
export ORBALUNE_INSTALLED_ROOT=$pkg_root

echo "== native tests"
# Unit and OpenGL tests in parallel; the integration tests, which run whole
# desktops with real windows and processes, one at a time so that their
# timing does not depend on software rendering next door. They wait on what
# they look for, with budgets fit for a busy two-core machine, and run once:
# a failure fails the run.
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE "integration|windows_e2e"
ctest --test-dir "$build" --output-on-failure -L integration
rm -rf "$pkg_root"
unset ORBALUNE_INSTALLED_ROOT

if [ -x "$root/tools/run-fuzz.sh" ]; then
    echo "== fuzzing"
    "$root/tools/run-fuzz.sh" "$build/fuzz" 60
fi

echo "== Windows build and package"
# Both programs, the Windows tests and the fullscreen test program, built
# against the Windows SDK (unpacked from ../shared/windows-sdk into a cache
# folder), then the installer and the zip.
# Signed with a throwaway self-signed code-signing certificate made here,
# so that the signing path runs on every change; each signature is checked
# against that certificate.
windows_start=$SECONDS
mkdir -p "$build_win"
signing=$(mktemp -d /tmp/orbalune-signing.XXXXXX)
openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=Orbalune CI throwaway" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$signing/key.pem" -out "$signing/cert.pem" 2>/dev/null
ORBALUNE_BUILD_DIR_WIN="$build_win" ORBALUNE_WINDOWS_BUILD_ALL=1 \
    ORBALUNE_SIGN_CERT="$signing/cert.pem" ORBALUNE_SIGN_KEY="$signing/key.pem" \
    bash "$root/tools/windows-package.sh" "$build_win/packages" > "$build_win/packages.txt"
mapfile -t packages < "$build_win/packages.txt"
printf 'built %s\n' "${packages[@]}"
verify_signed() {
    osslsigncode verify -CAfile "$signing/cert.pem" -ignore-timestamp -in "$1" >/dev/null ||
        { echo "not signed by the CI certificate: $1" >&2; exit 1; }
    echo "signature verified: $(basename "$1")"
}
verify_signed "${packages[0]}"
unzipped=$(mktemp -d /tmp/orbalune-zip.XXXXXX)
(cd "$unzipped" && cmake -E tar xf "${packages[1]}")
for program in orbalune.exe orbalune-overlay.exe; do
    verify_signed "$(find "$unzipped" -name "$program" | head -1)"
done
rm -rf "$unzipped"

echo "== Windows tests under Wine"
# Wine needs an X display for windows: a private two-monitor desktop.
desktop=$("$root/tools/test-desktop" start --monitors 2)
eval "$desktop"
export WINEPREFIX; WINEPREFIX=$(mktemp -d /tmp/orbalune-wine.XXXXXX)
export WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    "$root/tools/test-desktop" stop "$TEST_DESKTOP_STATE" || true
    rm -rf "$WINEPREFIX" "$pkg_root" "$signing"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1 && wineserver -w
# Wine sees the desktop's two monitors through Xinerama, as a real machine
# would have them (its RandR path sees one output across both); its desktop
# process reads them when it starts.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -k >/dev/null 2>&1 || true
wineserver -w
# A persistent wineserver and a warm start keep each test from paying the
# start-up cost and from waiting on Wine's service processes.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
ctest --test-dir "$build_win" --output-on-failure
wineserver -k >/dev/null 2>&1 || true

echo "== Windows package under Wine, end to end"
# The installer into a fresh prefix on a 3-monitor desktop of its own.
# The installed programs and the uninstaller the installer wrote carry the
# CI certificate's signature too.
ORBALUNE_WINDOWS_INSTALLER="${packages[0]}" ORBALUNE_WINDOWS_TEST_PROGRAMS="$build_win/tests" \
    ORBALUNE_SIGN_VERIFY_CA="$signing/cert.pem" ctest --test-dir "$build" --output-on-failure -L windows_e2e
echo "== Windows part took $((SECONDS - windows_start)) s"
