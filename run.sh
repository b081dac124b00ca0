#!/usr/bin/env bash
# Installs what is missing, builds, and starts the tester window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build tester
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRIL_BUILD_TESTS=OFF
cmake --build build -j "$(nproc)"
if [ -x build/tester/pendril-tester ]; then
  exec build/tester/pendril-tester
fi
echo "run.sh: the tester window is not part of this build yet" >&2
exit 1
