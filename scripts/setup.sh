#!/usr/bin/env bash
# Installs what building, running and testing Varlen needs, from Debian's
# packages, only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  libwxgtk3.2-dev libgtk-3-dev libjpeg62-turbo-dev libglib2.0-dev libgdk-pixbuf-2.0-dev
  libgtest-dev libbenchmark-dev
  libexif-dev libexiv2-dev
  xvfb xauth xdg-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
