#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing. Runs unattended (CI runs as
# root without standard input); asks for sudo only when not root.
set -euo pipefail

# libclang-rt-14-dev holds libFuzzer and the sanitizer runtimes of clang (the fuzz preset); lld is
# the linker; lld-16 links the release game (its packed relocations and its order of functions,
# see src/app/CMakeLists.txt); libmimalloc-dev is the release game's allocator; libboost-dev holds
# Beast and Asio, which the HTTP client is built on; time measures the
# links for the CI log. The desktop renderer needs SDL2, SDL2_ttf,
# libpng and DejaVu Sans; xvfb (with xauth, which xvfb-run uses) gives CI a display for its window.
packages=(g++ clang-14 cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsimdjson-dev
          libboost-dev zlib1g-dev libssl-dev nettle-dev libcpp-httplib-dev ccache clang-format
          libclang-rt-14-dev lld lld-16 libmimalloc-dev time libsdl2-dev libsdl2-ttf-dev libpng-dev fonts-dejavu-core xvfb xauth)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q < /dev/null
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" < /dev/null
