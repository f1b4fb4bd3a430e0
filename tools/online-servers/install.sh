#!/usr/bin/env bash
# Installs the loopback stand-ins for the hosted database and sign-in into a build folder
# (BUILD/online-servers), exactly as the lock file beside this script pins them. The network
# tests find them there; the source tree stays free of node_modules. Nothing is done when the
# installed copy already matches the lock file.
#   usage: tools/online-servers/install.sh BUILD_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: install.sh BUILD_FOLDER}"
target="$build/online-servers"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "online-servers: node and npm are missing (tools/setup.sh installs them)" >&2
  exit 1
fi

mkdir -p "$target"
if [ -f "$target/.installed-lock" ] && cmp -s "$here/package-lock.json" "$target/.installed-lock" &&
   [ -d "$target/node_modules" ]; then
  exit 0
fi

cp "$here/package.json" "$here/package-lock.json" "$target/"
echo "online-servers: installing the pinned npm packages into $target"
start=$(date +%s)
# No install scripts are needed by the servers (they run on plain node).
npm ci --prefix "$target" --no-audit --no-fund --ignore-scripts --loglevel=error
cp "$here/package-lock.json" "$target/.installed-lock"
echo "online-servers: installed in $(($(date +%s) - start)) s"
