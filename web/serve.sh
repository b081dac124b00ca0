#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the WebAssembly module and the playground, and serves the playground
# on this machine only: http://127.0.0.1:PORT/ (default 8329). Ctrl-C stops it.
#
#   web/serve.sh [PORT]
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
"$(dirname "$web")/scripts/install-deps.sh" web
"$web/build.sh"
node "$web/playground/build.mjs" "$web/playground-dist"
exec node "$web/serve.mjs" "$web/playground-dist" "${1:-8329}"
