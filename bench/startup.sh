#!/usr/bin/env bash
# Start-up of the program against two baselines: a bare Qt window of the same
# size, and the same window shown after a small splash window, which is the
# least a program that must show a splash first can do. They are started in
# turn on a virtual X display with a window manager, and the time from launch
# to the main window being mapped is compared by its median. All run under one
# session bus of their own (dbus-run-session), as on a real desktop: Qt's
# accessibility bridge then connects to it instead of trying to launch one, so
# the figure is what a user sees.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default build-bench) is a build configured with
# -DQUORVEL_BUILD_BENCH=ON, as bench/run.sh makes it; RUNS defaults to 15.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${root}/build-bench}"
runs="${2:-15}"

cmake --build "${build}" -j2 --target quorvel quorvel_catalogues quorvel_bare_window quorvel_bare_window_with_splash \
  quorvel_startup_timer

# Settings of these runs go to a folder of their own, left behind by none.
scratch="$(mktemp -d)"
server=""
manager=""
cleanup() {
  [ -n "${manager}" ] && kill "${manager}" 2>/dev/null
  [ -n "${server}" ] && kill "${server}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "${scratch}"
}
trap cleanup EXIT

# The server picks a free display number and writes it once it is ready.
exec {displayfd}<> <(:)
Xvfb -displayfd "${displayfd}" -screen 0 1280x1024x24 -nolisten tcp >"${scratch}/xvfb.log" 2>&1 &
server=$!
read -r -t 10 -u "${displayfd}" number
export DISPLAY=":${number}"

openbox --sm-disable >"${scratch}/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -m 700 "${scratch}/runtime"
export XDG_CONFIG_HOME="${scratch}/config" XDG_CACHE_HOME="${scratch}/cache" XDG_RUNTIME_DIR="${scratch}/runtime"
dbus-run-session -- "${build}/bin/quorvel_startup_timer" "${runs}" "quorvel=${build}/bin/quorvel" \
  "1.2:bare window=${build}/bin/quorvel_bare_window" \
  "1.1:bare window with splash=${build}/bin/quorvel_bare_window_with_splash"
