#!/usr/bin/env bash
# Builds the test suite under AddressSanitizer and UndefinedBehaviorSanitizer and runs it.
# Warnings are errors here, so that none comes back.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=${QV_JOBS:-$(nproc)}
build=build/test
# An older build folder made with another generator is made again.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "CMAKE_GENERATOR:INTERNAL=Ninja" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BENCH=OFF \
  -DQV_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
cmake --build "$build" -j "$jobs"
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest -j "$jobs" --output-on-failure --timeout 600
