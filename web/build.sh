#!/usr/bin/env bash
# Builds the browser version into OUT (default build-web/): the libraries for the web (cached), the game
# module, its packed assets and the page. Usage: web/build.sh [OUT]; RK_WEB_JOBS caps the compile jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
bash "$root/scripts/install-web-deps"
bash "$root/scripts/build-web-deps" "$out/deps"
export NODE_PATH=/usr/share/nodejs
generator=()
command -v ninja >/dev/null && [ ! -f "$out/module/CMakeCache.txt" ] && generator=(-G Ninja)
emcmake cmake -S "$root/web" -B "$out/module" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DRK_WEB_DEPS="$out/deps" >/dev/null
cmake --build "$out/module" -j "${RK_WEB_JOBS:-$(nproc)}"
cp "$out/module/relaykick.js" "$out/module/relaykick.wasm" "$out/module/relaykick.data" "$out/"
cp "$root/web/index.html" "$root/web/page.css" "$root/web/page.js" "$out/"
echo "web: the page is in $out (make serve-web serves it)"
