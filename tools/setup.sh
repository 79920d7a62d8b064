#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for building, testing and running QUARVENT.
set -euo pipefail
packages=(cmake g++ make ninja-build lld ccache clang libgtest-dev libgmock-dev libbenchmark-dev
          libboost-dev python3-ezdxf librsvg2-bin libcli11-dev fonts-nanum libfontconfig-dev
          libfreetype-dev pkgconf libedit-dev xdg-utils tmux)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
  { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
