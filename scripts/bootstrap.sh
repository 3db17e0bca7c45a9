#!/usr/bin/env bash
# Installs what the build and the tests need on Debian, when it is missing; with "release", only what
# building the shipped files needs. As root it installs; as anyone else it prints the apt commands and stops.
set -euo pipefail

packages=(cmake make g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 gettext)
[[ "${1:-}" == release ]] || packages+=(g++ libgtest-dev libbenchmark-dev wine wine32:i386 locales clang libclang-rt-14-dev
    xvfb x11-xkb-utils python3-jsonschema clang-format)

installed() {
    [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed" ]]
}

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
(( ${#missing[@]} == 0 )) && exit 0

need_i386=0
[[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386 && need_i386=1

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}"
    echo "Run these as root, then try again:"
    (( need_i386 )) && echo "  dpkg --add-architecture i386"
    echo "  apt-get update"
    echo "  apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
fi

echo "Installing: ${missing[*]}"
(( need_i386 )) && dpkg --add-architecture i386
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
