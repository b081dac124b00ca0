#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that a purpose needs, only those missing.
# Usage: scripts/install-deps.sh PURPOSE...   (build, tester, test, bench, fuzz, matrix, docs, python, web, browser)
#
# The matrix purpose installs cross compilers and qemu-user, and adds foreign
# package architectures (dpkg --add-architecture) for their libpng. Where a
# foreign library cannot be installed beside the host's (s390x: Debian's
# security updates do not cover it, and multiarch needs equal versions), its
# packages are unpacked into /opt/pendril-cross/TRIPLE instead, which the
# cross toolchain files look in.
set -euo pipefail

packages_for() {
  case "$1" in
    build)  echo cmake ninja-build g++ pkg-config libpng-dev hershey-fonts-data ;;
    tester) echo qt6-base-dev qt6-qpa-plugins fonts-liberation ;;
    test)   echo libgtest-dev xvfb xdotool imagemagick ;;
    bench)  echo libbenchmark-dev libcairo2-dev ;;
    fuzz)   echo clang libclang-rt-14-dev ;;
    # scripts/matrix.sh; riscv64 has no Debian 12 packages, so its renderer has no PNG.
    matrix) echo clang qemu-user g++-aarch64-linux-gnu libpng-dev:arm64 g++-i686-linux-gnu libpng-dev:i386 \
                 g++-arm-linux-gnueabihf libpng-dev:armhf g++-powerpc64le-linux-gnu libpng-dev:ppc64el \
                 g++-riscv64-linux-gnu g++-s390x-linux-gnu ;;
    docs)   echo doxygen ;;
    python) echo pybind11-dev python3-dev python3-numpy python3-pytest python3-pip python3-setuptools python3-wheel python3-venv python3-distributed ;;  # python/ (python3-distributed: pendril.tiles on a Dask cluster)
    # web/: the WebAssembly build (Debian's emscripten; Node and npm are the machine's), and
    # the playground's tests in a real browser.
    web)     echo emscripten dpkg-dev ;;
    browser) echo chromium ;;
    *) echo "install-deps: unknown purpose '$1'" >&2; exit 2 ;;
  esac
}

# Packages unpacked for a cross build, not installed: "triple arch package...".
unpacked_for() {
  case "$1" in
    matrix) echo "s390x-linux-gnu s390x libpng16-16 libpng-dev zlib1g zlib1g-dev" ;;
  esac
}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
updated=

# Adds the architectures not yet known to dpkg, then refreshes the package
# lists unless they are fresh and no architecture was added.
add_architectures_and_update() {
  local added=
  for arch in "$@"; do
    if [ "$arch" != "$(dpkg --print-architecture)" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      "${as_root[@]}" dpkg --add-architecture "$arch"
      added=yes
    fi
  done
  if [ -z "$updated" ] || [ -n "$added" ]; then
    "${as_root[@]}" apt-get update -qq
    updated=yes
  fi
}

unpack() {
  local triple=$1 arch=$2
  shift 2
  local dest=/opt/pendril-cross/$triple
  [ -f "$dest/.complete" ] && return 0
  add_architectures_and_update "$arch"
  local debs
  debs=$(mktemp -d)
  echo "Unpacking for $triple: $*"
  (cd "$debs" && "${as_root[@]}" apt-get download -qq "${@/%/:$arch}")
  "${as_root[@]}" mkdir -p "$dest"
  for deb in "$debs"/*.deb; do "${as_root[@]}" dpkg-deb -x "$deb" "$dest"; done
  "${as_root[@]}" touch "$dest/.complete"
  rm -rf "$debs"
}

# Debian source packages unpacked for a build from source: "destination package...".
# The WebAssembly build compiles zlib and libpng from Debian's own sources, so
# that its PNG files are byte for byte those of the native build.
sources_for() {
  case "$1" in
    web) echo "/opt/pendril-web/src zlib libpng1.6" ;;
  esac
}

# apt-get source with a private list of deb-src entries: the machine's own
# apt configuration is left as it is.
unpack_sources() {
  local dest=$1
  shift
  [ -f "$dest/.complete" ] && return 0
  local apt_dir
  apt_dir=$(mktemp -d)
  chmod 755 "$apt_dir"  # apt's download user reads the lists there
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'deb-src http://deb.debian.org/debian %s main\ndeb-src http://deb.debian.org/debian-security %s-security main\n' \
    "$codename" "$codename" >"$apt_dir/sources.list"
  mkdir -p "$apt_dir/lists/partial"
  local opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
              -o "Dir::State::Lists=$apt_dir/lists")
  echo "Unpacking Debian sources into $dest: $*"
  "${as_root[@]}" apt-get "${opts[@]}" update -qq
  "${as_root[@]}" mkdir -p "$dest"
  (cd "$apt_dir" && "${as_root[@]}" apt-get "${opts[@]}" source --download-only -qq "$@")
  for package in "$@"; do
    "${as_root[@]}" rm -rf "$dest/$package"
    "${as_root[@]}" dpkg-source --no-check -x "$apt_dir/${package}"_*.dsc "$dest/$package" >/dev/null
  done
  "${as_root[@]}" rm -f "$dest"/*.orig.tar.*  # the links dpkg-source leaves beside the trees
  "${as_root[@]}" touch "$dest/.complete"
  "${as_root[@]}" rm -rf "$apt_dir"
}

wanted=()
for purpose in "$@"; do
  for p in $(packages_for "$purpose"); do wanted+=("$p"); done
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # Packages of another architecture (name:arch) come from Debian's multiarch.
  archs=()
  for p in "${missing[@]}"; do
    case "$p" in *:*) archs+=("${p#*:}") ;; esac
  done
  add_architectures_and_update "${archs[@]}"
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for purpose in "$@"; do
  while read -r triple arch packages; do
    [ -n "$triple" ] || continue
    # shellcheck disable=SC2086
    unpack "$triple" "$arch" $packages
  done <<<"$(unpacked_for "$purpose")"
done

for purpose in "$@"; do
  read -r dest packages <<<"$(sources_for "$purpose")"
  # shellcheck disable=SC2086
  [ -z "${dest:-}" ] || unpack_sources "$dest" $packages
done
