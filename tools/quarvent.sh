#!/usr/bin/env bash
# Starts the installed start program out/install/Quarvent at the terminal, on the install folder
# that tools/run.sh laid out and recorded, as tools/qv.sh starts the host: it checks the install
# record, offers the recorded host and replaces itself by it. Arguments are the start program's
# (DRAWING, /t TEMPLATE, /b SCRIPT, /p PROFILE, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
start=$root/out/install/Quarvent
if [ ! -x "$start" ] || [ ! -d "$root/out/registry" ]; then
  echo "quarvent.sh: no install folder yet: run bash tools/run.sh first" >&2
  exit 1
fi
export QV_REGISTRY="$root/out/registry"
export QV_WINDOWS_DIR="$root/out/windows"
exec "$start" "$@"
