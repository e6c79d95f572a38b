#!/usr/bin/env bash
# make web's build from this source tree into a build tree of its own: the
# page's folder holds index.html, host.js and twentyone.wasm and nothing
# else, and neither the page nor its script names another origin to fetch
# from.
#   build_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
web_dir=$build_dir/web

rm -rf "$build_dir"
cmake -S "$source_dir" -B "$build_dir/tree" -G Ninja --toolchain "$source_dir/cmake/wasm32-wasi.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DTWENTYONE_WEB_DIR="$web_dir" >/dev/null
cmake --build "$build_dir/tree" >/dev/null

listing=$(cd "$web_dir" && find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
if [ "$listing" != "host.js index.html twentyone.wasm " ]; then
  echo "build/web holds: $listing(not host.js index.html twentyone.wasm)" >&2
  exit 1
fi
if grep -nE '(https?:)?//[a-z0-9.-]+\.[a-z]{2,}' "$web_dir/index.html" "$web_dir/host.js"; then
  echo "the page names another origin (above)" >&2
  exit 1
fi
echo "build/web: $listing($(stat -c %s "$web_dir/twentyone.wasm") bytes of WebAssembly)"
