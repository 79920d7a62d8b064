#!/usr/bin/env bash
# Builds the host and draws the example plan: out/plan.dxf, out/plan.svg and out/plan.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target qvhost example_plan
mkdir -p out
build/release/examples/example_plan out/plan-raw.dxf
build/release/apps/qvhost/qvhost convert out/plan-raw.dxf --dxf out/plan.dxf --svg out/plan.svg --png out/plan.png
build/release/apps/qvhost/qvhost info out/plan.dxf
