#!/usr/bin/env bash
# Builds the plugin and says where the files to install are.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
cmake --preset windows
cmake --build --preset windows -j "$(nproc)"

echo
echo "Built. To install, copy these two files beside the engine's plugins in the game folder:"
echo "  $PWD/build/windows/velbrook.asi"
echo "  $PWD/examples/velbrook.ini"
