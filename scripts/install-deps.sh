#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, only those missing.
# Usage: scripts/install-deps.sh PURPOSE...   (build, tester, test, bench, fuzz, matrix, python)
set -euo pipefail

packages_for() {
  case "$1" in
    build)  echo cmake ninja-build g++ pkg-config libpng-dev ;;
    tester) echo qt6-base-dev qt6-qpa-plugins fonts-liberation ;;
    test)   echo libgtest-dev xvfb xdotool imagemagick ;;
    bench)  echo libbenchmark-dev libcairo2-dev ;;
    fuzz)   echo clang libclang-rt-14-dev ;;
    matrix) echo clang g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 ;;  # scripts/matrix.sh
    python) echo pybind11-dev python3-dev python3-numpy python3-pytest python3-pip python3-setuptools python3-wheel python3-venv ;;  # python/
    *) echo "install-deps: unknown purpose '$1'" >&2; exit 2 ;;
  esac
}

wanted=()
for purpose in "$@"; do
  for p in $(packages_for "$purpose"); do wanted+=("$p"); done
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Packages of another architecture (name:arch) come from Debian's multiarch.
for p in "${missing[@]}"; do
  case "$p" in *:*) "${as_root[@]}" dpkg --add-architecture "${p#*:}" ;; esac
done
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
