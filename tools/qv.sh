#!/usr/bin/env bash
# Starts the installed host at the terminal, on the install folder that tools/run.sh laid out and
# recorded: the host loads the whole product from the install's start-up list (2000/acad.rx), as
# it does when the start program out/install/Quarvent starts it. Type commands, answer dialogs,
# save with QSAVE. Arguments are handed to qvhost (--open plan.dxf, --view view.png, ...), taken
# from the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qvhost=$root/out/install/qvhost
if [ ! -x "$qvhost" ] || [ ! -d "$root/out/registry" ]; then
  echo "qv.sh: no install folder yet: run bash tools/run.sh first" >&2
  exit 1
fi
export QV_REGISTRY="$root/out/registry"
export QV_WINDOWS_DIR="$root/out/windows"
exec "$qvhost" "$@"
