#!/usr/bin/env bash
# Installs the Debian packages the program needs to build and run, and with
# --tests also those its tests need. Only missing packages are installed.
set -euo pipefail

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-webengine-dev
          libgl-dev fonts-dejavu-core fonts-liberation xdg-utils)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(chromium xvfb xauth xdotool x11-utils
             desktop-file-utils appstream shared-mime-info dpkg-dev
             clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [[ $(id -u) -ne 0 ]] && as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
