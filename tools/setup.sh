#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when they are missing.
# Nothing is fetched from anywhere but the system's own package archive.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3
  libglm-dev libstb-dev nlohmann-json3-dev
  librecast-dev
  libsdl2-dev libglew-dev libimgui-dev fonts-dejavu-core libx11-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libgl1-mesa-dri jq
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The network tests' loopback servers run on node. A node that is already there (from any source)
# is kept: some ship npm inside the nodejs package, and Debian's npm package would clash with them.
if ! command -v node >/dev/null; then missing+=(nodejs); fi
if ! command -v npm >/dev/null; then missing+=(npm); fi

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
