#!/usr/bin/env bash
# Builds the host and draws the example plan with a drafting script: out/plan.dxf, .svg, .png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target qvhost example_plan
mkdir -p out
qvhost=build/release/apps/qvhost/qvhost
# The generator lays out the plan; the drafting script draws on it through the host's commands.
build/release/examples/example_plan out/plan-base.dxf
"$qvhost" run examples/plan.scr --open out/plan-base.dxf --save out/plan.dxf -q
"$qvhost" convert out/plan.dxf --svg out/plan.svg --png out/plan.png
"$qvhost" info out/plan.dxf
