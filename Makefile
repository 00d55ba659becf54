# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages that are missing, configure and build.

SHELL := /bin/bash
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
# WERROR=1 turns every compiler warning into an error (the CI build does).
WERROR ?= 0
WERROR_FLAG := $(if $(filter 1,$(WERROR)),-DQUORVEL_WERROR=ON,-DQUORVEL_WERROR=OFF)

PACKAGES := cmake g++ make pkg-config git qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev xvfb xauth openbox x11-utils qt6-gtk-platformtheme libglib2.0-bin dbus dbus-bin at-spi2-core libxcb1-dev \
            dpkg-dev file desktop-file-utils appstream libxml2-utils shared-mime-info \
            qt6-l10n-tools qt6-tools-dev qt6-translations-l10n

.PHONY: all deps build run test test-plain test-sanitize package bench fuzz clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Quorvel is a desktop program and needs a display, but none is set (DISPLAY is empty)."; \
	  echo "Start it from a desktop session, or under a virtual display:"; \
	  echo "  xvfb-run -a $(BUILD_DIR)/bin/quorvel"; \
	  exit 1; \
	fi
	$(BUILD_DIR)/bin/quorvel

test: test-plain test-sanitize

test-plain: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

$(SANITIZE_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON $(WERROR_FLAG)

test-sanitize: deps $(SANITIZE_DIR)/CMakeCache.txt
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# A Debian package of the installed files (quorvel_VERSION_ARCH.deb in the build folder);
# its dependencies are read from the linked libraries by dpkg-shlibdeps (dpkg-dev).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Performance figures against a reference parser (installs what it needs).
bench:
	bash bench/run.sh

# Every fuzz target for a bounded time (FUZZ_SECONDS per target, default 60).
fuzz:
	bash fuzz/run.sh

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-bench build-fuzz
