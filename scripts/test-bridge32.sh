#!/usr/bin/env bash
# The 32-bit Windows bridge (kdxbridge32.exe) under wine32, which cannot be installed beside this
# machine's 64-bit packages: an i386 Debian chroot made once with debootstrap (about 4 minutes,
# 1.7 GB; reused when it is there) runs wine, and the program's own bridge client (bus_wine_bridge)
# starts the bridge there through KDX_WINE="chroot DIR wine" with the 32-bit test DLLs that export
# only Name@N and only _Name@N: a search and a window load, compared with the same library in the
# program, and a crash at call k. Needs root and the main build (build/). When the package
# archive cannot be reached it prints SKIPPED with the reason and succeeds; any other failure fails.
#   --prepare        only make the chroot (when it is not there yet)
#   KDX_I386_CHROOT  where the chroot lives (default /var/cache/kdxkonfig/i386-bookworm)
#   KDX_DEBIAN_MIRROR  the archive (default http://deb.debian.org/debian)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build=$repo/build
dir=${KDX_I386_CHROOT:-/var/cache/kdxkonfig/i386-bookworm}
mirror=${KDX_DEBIAN_MIRROR:-http://deb.debian.org/debian}

skip() {
    echo "SKIPPED: $*"
    exit 0
}

[ "$(id -u)" -eq 0 ] || skip "the chroot needs root"
prepare=0
[ "${1:-}" = --prepare ] && prepare=1
for f in kdxbridge32.exe kdxbus_fault32_at.dll kdxbus_fault32_underscore.dll bridge/bus_wine_bridge; do
    [ $prepare -eq 1 ] || [ -e "$build/$f" ] || { echo "missing $build/$f: build first (scripts/test.sh)"; exit 1; }
done

# A kernel without 32-bit support (IA32 emulation off) runs no i386 program, chroot or not: a
# 93-byte i386 program that only exits tells.
probe=$(mktemp)
printf '\177\105\114\106\001\001\001\000\000\000\000\000\000\000\000\000\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010\135\000\000\000\135\000\000\000\005\000\000\000\000\020\000\000\270\001\000\000\000\061\333\315\200' >"$probe"
chmod +x "$probe"
if ! "$probe" 2>/dev/null; then
    rm -f "$probe"
    skip "this kernel ($(uname -r)) runs no 32-bit programs (IA32 emulation is off), so wine32 cannot run here"
fi
rm -f "$probe"

# Mounts of this run, removed on every exit, failure included.
mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[$i]}" 2>/dev/null || umount -l "${mounts[$i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT TERM
bind() { # bind SOURCE TARGET-INSIDE
    mkdir -p "$dir$2"
    mount --bind "$1" "$dir$2"
    mounts+=("$dir$2")
}

if [ ! -x "$dir/usr/bin/wine" ]; then
    command -v debootstrap >/dev/null || scripts/deps.sh debootstrap
    # Only an archive that cannot be reached is a reason to skip.
    if ! timeout 20 bash -c "exec 3<>/dev/tcp/$(echo "$mirror" | sed -E 's#^[a-z]+://([^/:]+).*#\1#')/80" 2>/dev/null; then
        skip "the package archive $mirror cannot be reached"
    fi
    echo "Making the i386 chroot in $dir (once)"
    rm -rf "$dir.new"
    mkdir -p "$(dirname "$dir")"
    if ! debootstrap --arch=i386 --variant=minbase bookworm "$dir.new" "$mirror" >"$dir.log" 2>&1; then
        if grep -qiE "Failed getting release file|Temporary failure resolving|Could not resolve|Connection (refused|timed out)" "$dir.log"; then
            rm -rf "$dir.new"
            skip "the package archive $mirror cannot be reached (debootstrap: $(tail -1 "$dir.log"))"
        fi
        tail -20 "$dir.log"
        exit 1
    fi
    dir_final=$dir
    dir=$dir.new
    bind /proc /proc
    bind /dev /dev
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    chroot "$dir" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive chroot "$dir" apt-get install -y -qq --no-install-recommends wine wine32 >/dev/null
    cleanup
    mounts=()
    dir=$dir_final
    mv "$dir.new" "$dir"
fi

[ $prepare -eq 0 ] || exit 0

bind /proc /proc
bind /dev /dev
bind "$repo" "$repo" # every path the test names is the same inside
mkdir -p "$dir/tmp" && chmod 1777 "$dir/tmp"

export WINEPREFIX=$build/wineprefix32 WINEDEBUG=-all QT_QPA_PLATFORM=offscreen KDX_BUS_THREAD=1
export KDX_WINE="chroot $dir wine" KDX_WINE_TEST_BRIDGE=kdxbridge32.exe
status=0
for dll in kdxbus_fault32_at.dll kdxbus_fault32_underscore.dll; do
    echo "== kdxbridge32.exe with $dll"
    KDX_WINE_TEST_DLL=$build/$dll "$build/bridge/bus_wine_bridge" || status=1
done
chroot "$dir" wineserver -k 2>/dev/null || true
exit $status
