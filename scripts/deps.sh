#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing. Further package names given
# as arguments are installed as well (the sanitizer run asks for its build tools this way).
set -euo pipefail
# MinGW and wine64: the Windows bridges are cross-built and tested under wine64.
packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev libboost-dev xvfb xauth
          gcc-mingw-w64-i686-win32 gcc-mingw-w64-x86-64-win32 wine64 wine "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
