#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compiles zlib and libpng for WebAssembly from Debian's own sources (unpacked
# by scripts/install-deps.sh web), so that the WebAssembly PNG writer gives the
# bytes of the native one. Writes OUT/include and OUT/lib/{libz,libpng}.a.
#
#   web/build-deps.sh OUT
set -euo pipefail
out=$1
src=${PENDRIL_WEB_SOURCES:-/opt/pendril-web/src}
zlib=$src/zlib
png=$src/libpng1.6
[ -f "$zlib/deflate.c" ] && [ -f "$png/pngwrite.c" ] || {
  echo "build-deps: no zlib and libpng sources in $src: run scripts/install-deps.sh web" >&2
  exit 1
}
stamp=$out/.sources
want="$(cat "$zlib/debian/changelog" "$png/debian/changelog" | sha256sum)"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -f "$out/lib/libpng.a" ] && exit 0

rm -rf "$out"
mkdir -p "$out/include" "$out/lib" "$out/obj/z" "$out/obj/png"
cp "$zlib/zlib.h" "$zlib/zconf.h" "$out/include/"
cp "$png/png.h" "$png/pngconf.h" "$out/include/"
# libpng's default configuration, with the zlib it is built against.
vernum=$(sed -n 's/^#define ZLIB_VERNUM \(0x[0-9a-fA-F]*\).*/\1/p' "$zlib/zlib.h")
sed "s/^#define PNG_ZLIB_VERNUM .*/#define PNG_ZLIB_VERNUM $vernum/" "$png/scripts/pnglibconf.h.prebuilt" \
  >"$out/include/pnglibconf.h"

flags=(-O2 -ffp-contract=off)
zlib_files=(adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
png_files=(png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite
           pngwtran pngwutil)
jobs=${JOBS:-$(nproc)}
printf '%s\n' "${zlib_files[@]}" |
  xargs -P "$jobs" -I{} emcc "${flags[@]}" -I"$zlib" -c "$zlib/{}.c" -o "$out/obj/z/{}.o"
printf '%s\n' "${png_files[@]}" |
  xargs -P "$jobs" -I{} emcc "${flags[@]}" -I"$out/include" -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0 \
    -c "$png/{}.c" -o "$out/obj/png/{}.o"
emar rcs "$out/lib/libz.a" "$out"/obj/z/*.o
emar rcs "$out/lib/libpng.a" "$out"/obj/png/*.o
echo "$want" >"$stamp"
