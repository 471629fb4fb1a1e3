# The two user commands (run, test) and the checks around them.
BUILD ?= build
SAN_ASAN ?= build-asan
SAN_TSAN ?= build-tsan
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test check-sanitizers bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/cli/vindrel-find --help

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check-sanitizers: deps
	cmake -S . -B $(SAN_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINDREL_SANITIZE=address,undefined -DVINDREL_BUILD_BENCH=OFF
	cmake --build $(SAN_ASAN) -j $(JOBS)
	cd $(SAN_ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L 'platform|engine|cli'
	cmake -S . -B $(SAN_TSAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINDREL_SANITIZE=thread -DVINDREL_BUILD_BENCH=OFF
	cmake --build $(SAN_TSAN) -j $(JOBS)
	cd $(SAN_TSAN) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -L 'threaded|platform'

bench: build
	bench/compare

clean:
	rm -rf $(BUILD) $(SAN_ASAN) $(SAN_TSAN)
