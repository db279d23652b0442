#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Orvel need.
# Packages already present are skipped, so a prepared machine does no apt work.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config lld
    qt6-base-dev libgl-dev libxkbcommon-dev
    libsqlite3-dev libpq-dev postgresql
    libsodium-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils zbar-tools
    libzint-dev libxlsxwriter-dev libzip-dev libxml2-dev libfreexl-dev fonts-liberation
    adwaita-icon-theme qt6-translations-l10n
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

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
