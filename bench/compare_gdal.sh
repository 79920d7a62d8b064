#!/bin/bash
# Opens the generated 1,000,000-entity plan with qvhost and with GDAL's reader, on all the
# machine's cores and on two (taskset -c 0,1), saves it with qvhost, and prints in one run the
# times, the ratios (goals: qvhost 30x GDAL on all cores, 15x on two), qvhost's peak memory, the
# save and the round trip (to a new file, and over the last one saved) beside what the disk takes
# to store the file's bytes, with the machine's load. qvhost's times are the best of three.
# Runs only when GDAL's ogrinfo is installed; the build never needs it.
#   bash bench/compare_gdal.sh [BUILD_DIR]      (default build/bench, a Release build)
set -euo pipefail
build=${1:-build/bench}
if ! command -v ogrinfo > /dev/null; then
  echo "ogrinfo not found (apt-get install gdal-bin): nothing compared"
  exit 0
fi
for t in bench/bench_plan_dxf apps/qvhost/qvhost; do
  [[ -x "$build/$t" ]] || { echo "$build/$t missing: build bench_plan_dxf and qvhost" >&2; exit 1; }
done
qvhost=$build/apps/qvhost/qvhost
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
plan="$dir/plan.dxf"
"$build/bench/bench_plan_dxf" "$plan" 1000000
size=$(stat -c %s "$plan")
# Warm the page cache so that both readers find the file in memory.
cat "$plan" > /dev/null
all="0-$(($(nproc) - 1))"
two="0,1"
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
# The best of three; with BEFORE set, that command runs untimed before each (a save then
# writes a new file each time: replacing one also removes the old, which the disk charges for).
best() {
  local b="" t
  for _ in 1 2 3; do
    if [[ -n "${BEFORE:-}" ]]; then eval "$BEFORE"; fi
    t=$(seconds "$@")
    b=$(awk -v b="$b" -v t="$t" 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$b"
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
open_all=$(best taskset -c "$all" "$qvhost" convert "$plan")
open_two=$(best taskset -c "$two" "$qvhost" convert "$plan")
fresh="rm -f '$dir/saved.dxf' '$dir/copy.dxf'"
round_all=$(BEFORE=$fresh best taskset -c "$all" "$qvhost" convert "$plan" --dxf "$dir/saved.dxf")
round_two=$(BEFORE=$fresh best taskset -c "$two" "$qvhost" convert "$plan" --dxf "$dir/saved.dxf")
# A save over the file the last one wrote.
replace_all=$(best taskset -c "$all" "$qvhost" convert "$plan" --dxf "$dir/saved.dxf")
# What the disk allows a save: the file's bytes copied beside it and flushed, as a save flushes.
disk=$(BEFORE=$fresh best dd if="$plan" of="$dir/copy.dxf" bs=1M conv=fsync status=none)
gdal_all=$(seconds taskset -c "$all" ogrinfo -so -al "$plan")
gdal_two=$(seconds taskset -c "$two" ogrinfo -so -al "$plan")
printf 'machine load (1, 5, 15 min): %s before, %s after; %s cores\n' "$load_before" \
  "$(cut -d' ' -f1-3 /proc/loadavg)" "$(nproc)"
printf 'file: %.1f MB\n' "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')"
ratio() { awk -v g="$1" -v q="$2" 'BEGIN { printf "%.1f", g / q }'; }
printf 'open (qvhost convert): %.2f s on %s cores, %.2f s on 2\n' "$open_all" "$(nproc)" "$open_two"
printf 'ogrinfo -so -al: %.2f s on %s cores, %.2f s on 2\n' "$gdal_all" "$(nproc)" "$gdal_two"
printf 'ratio: %sx on %s cores, %sx on 2\n' "$(ratio "$gdal_all" "$open_all")" "$(nproc)" \
  "$(ratio "$gdal_two" "$open_two")"
save_all=$(awk -v r="$round_all" -v o="$open_all" 'BEGIN { print r - o }')
save_two=$(awk -v r="$round_two" -v o="$open_two" 'BEGIN { print r - o }')
printf 'save (convert --dxf less the open): %.2f s on %s cores, %.2f s on 2\n' "$save_all" \
  "$(nproc)" "$save_two"
printf 'round trip (open and save): %.2f s on %s cores, %.2f s on 2\n' "$round_all" "$(nproc)" \
  "$round_two"
printf 'round trip over the file the last one saved: %.2f s on %s cores\n' "$replace_all" "$(nproc)"
printf 'the file copied and flushed to disk (dd conv=fsync): %.2f s\n' "$disk"
# Peak memory of qvhost's open, in a run of its own (GNU time, when installed).
if [[ -x /usr/bin/time ]]; then
  peak=$(/usr/bin/time -f %M "$qvhost" convert "$plan" 2>&1 > /dev/null | tail -1)
  printf 'qvhost peak memory: %.1f MB = %.2fx the file\n' \
    "$(awk -v k="$peak" 'BEGIN { print k * 1024 / 1e6 }')" \
    "$(awk -v k="$peak" -v s="$size" 'BEGIN { print k * 1024 / s }')"
fi
