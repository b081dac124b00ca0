#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web part's tests: builds the WebAssembly module, runs the package's
# tests under Node (the API, the conformance kit as the wasm32 cell, npm pack
# into an empty project), then the tests that need tools from npm (web/browser:
# the playground in headless Chromium against the native pendril-render, whose
# path is PENDRIL_RENDER, by default build/render/pendril-render, built when
# missing; the TypeScript declarations under tsc).
#
#   web/test.sh            (installs what it needs: scripts/install-deps.sh web browser)
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
"$root/scripts/install-deps.sh" web browser

"$web/build.sh"
node --test "$web/test/"

render="${PENDRIL_RENDER:-$root/build/render/pendril-render}"
if [ ! -x "$render" ]; then
  render="$root/build-web-native/render/pendril-render"
  cmake -S "$root" -B "$root/build-web-native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRIL_BUILD_TESTS=OFF \
    -DPENDRIL_BUILD_TESTER=OFF -DPENDRIL_BUILD_PYTHON=OFF -DPENDRIL_BUILD_CONFORMANCE=OFF >/dev/null
  cmake --build "$root/build-web-native" --target pendril-render
fi
# puppeteer-core and typescript at the versions package-lock.json names;
# puppeteer-core drives the machine's Chromium and downloads no browser.
(cd "$web/browser" && npm ci --no-audit --no-fund --loglevel=error)
PENDRIL_RENDER="$render" node --test "$web/browser/"
