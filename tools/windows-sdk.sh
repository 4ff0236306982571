#!/usr/bin/env bash
# tools/windows-sdk.sh — makes sure the Windows SDK (Qt, SDL2, libepoxy built
# with mingw-w64 from Debian's source packages) is in the cache folder and
# prints that folder.
#
# The prebuilt archive beside the checkout (../shared/windows-sdk, or
# ORBALUNE_SDK_ARCHIVE_DIR) is checked against its SHA256SUMS and unpacked;
# an archive already unpacked with the same checksum is reused. Without the
# archive the SDK is built from source with tools/windows/build-sdk.sh (the
# same recipe; about 90 minutes on two cores, mostly Qt).
#
# The cache folder is ORBALUNE_SDK_CACHE, else ~/.cache/orbalune. The SDK
# appears there only once it is complete (built or unpacked in a temporary
# folder and renamed at the end).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archive_dir=${ORBALUNE_SDK_ARCHIVE_DIR:-$root/../shared/windows-sdk}
cache=${ORBALUNE_SDK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbalune}
sdk=$cache/orbalune-windows-sdk
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
sdk=$cache/orbalune-windows-sdk

if [ -f "$archive_dir/orbalune-windows-sdk.tar.xz" ]; then
    sum=$(cut -d' ' -f1 "$archive_dir/SHA256SUMS" 2>/dev/null || true)
    if [ -n "$sum" ] && [ -f "$sdk/.archive-sha256" ] && [ "$(cat "$sdk/.archive-sha256")" = "$sum" ]; then
        echo "$sdk"
        exit 0
    fi
    echo "windows-sdk: unpacking $archive_dir/orbalune-windows-sdk.tar.xz into $cache" >&2
    # unpack.sh checks the checksum first and renames the folder into place
    # only when the whole archive is out.
    if ! bash "$archive_dir/unpack.sh" "$cache" >/dev/null; then
        echo "windows-sdk: the archive in $archive_dir could not be unpacked (see above); nothing was changed in $cache" >&2
        exit 1
    fi
    echo "$sum" > "$sdk/.archive-sha256"
    echo "$sdk"
    exit 0
fi

if [ -f "$sdk/.built-from-source" ]; then
    echo "$sdk"
    exit 0
fi
echo "windows-sdk: no prebuilt archive at $archive_dir; building the SDK from Debian's sources." >&2
echo "windows-sdk: this takes long (about 90 minutes on two cores, mostly Qt); logs in $cache/sdk-build/logs" >&2
work=$cache/sdk-build
SDK=$work PACK=1 bash "$root/tools/windows/build-sdk.sh" >&2
tmp=$(mktemp -d "$cache/.unpack.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
xz -dc "$work/pack/orbalune-windows-sdk.tar.xz" | tar -C "$tmp" -xf -
grep -rlI '@SDK_PREFIX@' "$tmp/orbalune-windows-sdk" | xargs -r sed -i "s|@SDK_PREFIX@|$sdk|g"
touch "$tmp/orbalune-windows-sdk/.built-from-source"
rm -rf "$sdk"
mv "$tmp/orbalune-windows-sdk" "$sdk"
echo "$sdk"
