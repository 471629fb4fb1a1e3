# The two user commands (run, test) and the checks around them, and the Windows build.
BUILD ?= build
SAN_ASAN ?= build-asan
SAN_TSAN ?= build-tsan
FUZZ_BUILD ?= build-fuzz
WIN_BUILD ?= build-windows
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test package check-sanitizers fuzz bench windows windows-configure windows-package clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/program/vindrel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package, in $(BUILD): both programs, desktop entry, icon, man page, completions.
package: build
	cmake --build $(BUILD) --target package

check-sanitizers: deps
	cmake -S . -B $(SAN_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINDREL_SANITIZE=address,undefined -DVINDREL_BUILD_BENCH=OFF -DVINDREL_BUILD_UI=OFF
	cmake --build $(SAN_ASAN) -j $(JOBS)
	cd $(SAN_ASAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L 'platform|engine|cli'
	cmake -S . -B $(SAN_TSAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINDREL_SANITIZE=thread -DVINDREL_BUILD_BENCH=OFF
	cmake --build $(SAN_TSAN) -j $(JOBS)
	cd $(SAN_TSAN) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -L 'threaded|platform|engine|ui|uicore'

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINDREL_FUZZ=ON -DVINDREL_BUILD_UI=OFF -DVINDREL_BUILD_TESTS=OFF -DVINDREL_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	bench/compare

windows-configure:
	@scripts/install-deps windows
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DVINDREL_BUILD_UI=OFF -DVINDREL_BUILD_BENCH=OFF

# The engine, the platform layer and vindrel-find cross-built for 64-bit Windows with
# MinGW-w64, and their tests run under Wine; among them, the zip and the installer are
# built, installed, run and uninstalled.
windows: windows-configure
	cmake --build $(WIN_BUILD) -j $(JOBS)
	JOBS=$(JOBS) scripts/windows-tests $(WIN_BUILD)

# For Windows users, in $(WIN_BUILD): vindrel-<version>-win64.zip and the installer
# vindrel-<version>-win64-setup.exe (per user, no administrator rights).
windows-package: windows-configure
	cmake --build $(WIN_BUILD) -j $(JOBS) --target windows-package

clean:
	rm -rf $(BUILD) $(SAN_ASAN) $(SAN_TSAN) $(FUZZ_BUILD) $(WIN_BUILD)
