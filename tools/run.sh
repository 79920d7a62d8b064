#!/usr/bin/env bash
# Builds the host and the modules, lays out an install folder and draws the example plan with a
# drafting script: out/plan.dxf, .svg, .png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=build/release
# An older build folder made with another generator is made again.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "CMAKE_GENERATOR:INTERNAL=Ninja" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=OFF
cmake --build "$build" -j "${QV_JOBS:-$(nproc)}"
mkdir -p out
# The install folder as a user gets it (cmake --install), recorded in a registry store of its
# own; the product's programs run from it.
rm -rf out/install out/registry out/windows
export QV_REGISTRY="$PWD/out/registry"
export QV_WINDOWS_DIR="$PWD/out/windows"
cmake --install "$build" --prefix out/install >/dev/null
# The drafting script draws the plan on a new drawing with the host's commands, the main
# module's LISP functions and the product's commands; the modules it uses are listed in
# examples/plan.modules (its test loads the same). It draws from an install of its own, so
# that what its dialogs keep (the lighting symbol settings of Info, the form list, ...) is not
# left in the install a person starts, which stays as cmake --install laid it out.
example=$(mktemp -d "$PWD/out/example.XXXXXX")
trap 'rm -rf "$example"' EXIT
(
  export QV_REGISTRY="$example/registry" QV_WINDOWS_DIR="$example/windows"
  cmake --install "$build" --prefix "$example/install" >/dev/null
  loads=()
  while read -r module; do loads+=(--load "$module"); done < examples/plan.modules
  "$example/install/qvhost" run examples/plan.scr --save out/plan.dxf -q "${loads[@]}"
)
qvhost=out/install/qvhost
"$qvhost" convert out/plan.dxf --svg out/plan.svg --png out/plan.png
"$qvhost" info out/plan.dxf
