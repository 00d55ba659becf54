#!/usr/bin/env bash
# Builds and runs the benchmarks in build-bench/ beside the sources, installing
# Google Benchmark and pugixml first when they are missing, then prints the
# table of the program's figures beside the pugixml reference, and the
# start-up against a bare window and a bare window shown after a splash
# (bench/startup.sh, on a virtual display).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${root}/build-bench"

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in libpugixml-dev libbenchmark-dev libxcb1-dev xvfb openbox x11-utils dbus-bin; do
  dpkg-query -W -f='${Status}' "${package}" 2>/dev/null | grep -q "install ok installed" || missing+=("${package}")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_if_needed apt-get update
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cmake -S "${root}" -B "${build}" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_BENCH=ON -DQUORVEL_BUILD_TESTS=OFF
cmake --build "${build}" -j2 --target quorvel_bench quorvel-tool quorvel_pugi_load
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "${build}/bin/quorvel_bench" --benchmark_color=false "$@"
bash "${root}/bench/startup.sh" "${build}"
