#!/usr/bin/env bash
# tools/windows-package.sh [OUT_DIR] — builds Orbalune for 64-bit Windows and
# writes its installer (Orbalune-<version>-win64.exe) and portable zip
# (Orbalune-<version>-win64.zip) into OUT_DIR (default: packages/ in the
# Windows build folder), printing their paths.
#
# Installs what is missing (mingw-w64, NSIS), makes sure the Windows SDK is
# there (tools/windows-sdk.sh) and cross-builds in ORBALUNE_BUILD_DIR_WIN
# (default build-mingw). Set ORBALUNE_WINDOWS_BUILD_ALL=1 to build the Windows
# tests too (tools/run-tests.sh does).
#
# Signing (Authenticode, osslsigncode): with ORBALUNE_SIGN_CERT and
# ORBALUNE_SIGN_KEY (PEM), or ORBALUNE_SIGN_PKCS12, and optionally
# ORBALUNE_SIGN_PASSWORD_FILE and ORBALUNE_SIGN_TIMESTAMP_URL (see
# tools/windows-sign.sh), both programs, the uninstaller and the installer
# are signed and each signature verified; the zip holds the signed programs.
# A missing or unusable certificate stops the script before anything is
# built; without these variables nothing is signed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_win=${ORBALUNE_BUILD_DIR_WIN:-$root/build-mingw}
out=${1:-$build_win/packages}
jobs=${ORBALUNE_BUILD_JOBS:-$(nproc)}

bash "$root/tools/install-deps.sh" >&2

sign=0
if [ -n "${ORBALUNE_SIGN_CERT:-}${ORBALUNE_SIGN_KEY:-}${ORBALUNE_SIGN_PKCS12:-}" ]; then
    sign=1
    export ORBALUNE_SIGN_CERT ORBALUNE_SIGN_KEY ORBALUNE_SIGN_PKCS12 ORBALUNE_SIGN_PASSWORD_FILE \
        ORBALUNE_SIGN_TIMESTAMP_URL ORBALUNE_SIGN_CAFILE
    "$root/tools/windows-sign.sh" check || { echo "windows-package: no signed package" >&2; exit 1; }
fi
sdk=$("$root/tools/windows-sdk.sh")

# The cross build sees only nlohmann/json, spdlog and fmt (both used
# header-only there) of the build machine's headers, never /usr/include.
mkdir -p "$build_win/include"
rm -rf "$build_win/include/nlohmann" "$build_win/include/spdlog" "$build_win/include/fmt"
cp -r /usr/include/nlohmann /usr/include/spdlog /usr/include/fmt "$build_win/include/"
cmake -G Ninja -S "$root" -B "$build_win" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DORBALUNE_WINDOWS_SDK="$sdk" \
    -DORBALUNE_BUILD_BENCH=OFF \
    -DNLOHMANN_JSON_INCLUDE="$build_win/include" -DSPDLOG_INCLUDE="$build_win/include" >&2
if [ "${ORBALUNE_WINDOWS_BUILD_ALL:-0}" = 1 ]; then
    cmake --build "$build_win" -j "$jobs" >&2
else
    cmake --build "$build_win" -j "$jobs" --target orbalune orbalune-overlay >&2
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(sed -n 's/^project(Orbalune VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=Orbalune-$version-win64
rm -f "$out/$name.exe" "$out/$name.zip"
stage=$(mktemp -d "$build_win/.cpack.XXXXXX")
trap 'rm -rf "$stage"' EXIT
# What the installer's script includes: the uninstaller's signing, or nothing.
signing_nsh=$build_win/nsis-signing.nsh
if [ "$sign" = 1 ]; then
    export ORBALUNE_SIGN_TOOL=$root/tools/windows-sign.sh
    printf '!uninstfinalize '"'"'"%s" "%%1"'"'"' = 0\n' "$ORBALUNE_SIGN_TOOL" >"$signing_nsh"
else
    unset ORBALUNE_SIGN_TOOL
    : >"$signing_nsh"
fi
(cd "$build_win" && cpack -B "$stage" >&2)
# The zip is the portable copy: it ships portable.txt in its top folder (the
# installer does not, so an installed copy keeps its settings in AppData).
python3 - "$stage/$name.zip" "$root/packaging/windows/portable.txt" <<'PY_ZIP'
import sys, zipfile
archive, note = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive) as z:
    top = z.namelist()[0].split("/")[0]
with zipfile.ZipFile(archive, "a", zipfile.ZIP_DEFLATED) as z:
    z.write(note, top + "/portable.txt")
PY_ZIP
[ "$sign" = 0 ] || "$ORBALUNE_SIGN_TOOL" "$stage/$name.exe"
mv "$stage/$name.exe" "$stage/$name.zip" "$out/"
echo "$out/$name.exe"
echo "$out/$name.zip"
