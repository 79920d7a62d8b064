#!/usr/bin/env bash
# Starts the host at the terminal on the install folder that tools/run.sh laid out, with the
# product's modules loaded: type commands, answer dialogs, save with QSAVE. Arguments are
# handed to qvhost (--open plan.dxf, --view view.png, ...), taken from the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qvhost=$root/build/release/apps/qvhost/qvhost
if [ ! -x "$qvhost" ] || [ ! -d "$root/out/install/2000" ]; then
  echo "qv.sh: no install folder yet: run bash tools/run.sh first" >&2
  exit 1
fi
export QV_REGISTRY="$root/out/registry"
export QV_WINDOWS_DIR="$root/out/windows"
export QV_SUPPORT_DIR="$root/out/install/Support"
# The drafting modules the example plan loads, then the modules that edit what they drew.
modules=$(paste -sd, "$root/examples/plan.modules")
modules+=,Qv90Wall,Qv90Open,Qv90Modify1,Qv90Modify2,Qv90Modify3,Qv90CenLine
exec "$qvhost" --module-dir "$root/out/install/2000" --load "$modules" "$@"
