#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (screenshot tests under a virtual display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" "$build_dir" "$@"
cd "$build_dir"
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" ctest --output-on-failure --parallel "$(nproc)" ${CTEST_ARGS:-}
fi
exec ctest --output-on-failure --parallel "$(nproc)" ${CTEST_ARGS:-}
