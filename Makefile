# Wraps CMake. `make run` and `make test` install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
ARM64_BUILD ?= build-arm64
ARM64_SYSROOT ?= build-arm64-sysroot
# Not run under qemu-user: GoogleTest's threadsafe death tests start the test binary anew,
# and the host kernel cannot run an arm64 program without a binfmt handler for qemu.
ARM64_EXCLUDE ?= ^(OpenAlWaveMix\.|AudioBackends\.NoDeviceFallsBackToSilent)
# The memory and start-up figures need a display; a virtual one when xvfb-run is there.
BENCH_DISPLAY := $(if $(shell command -v xvfb-run),xvfb-run -a -s "-screen 0 1280x720x24",)
RUN_ARGS ?=

# The peer game installed from Debian on demand; never part of make test or CI.
PEER ?= /usr/games/supertuxkart

.PHONY: all deps build run test test-asan test-arm64 bench bench-peer fuzz format clean

all: build

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run-game $(BUILD)/velorun $(RUN_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELORUN_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# Cross-built for arm64 against a debootstrapped sysroot; the tests and one headless race
# to the finish run under qemu-user. Not in .ci/run: see docs/porting.md for its time.
test-arm64: export VELORUN_ARM64_SYSROOT := $(abspath $(ARM64_SYSROOT))
test-arm64:
	./scripts/install-deps arm64 $(ARM64_SYSROOT)
	cmake -S . -B $(ARM64_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
	cmake --build $(ARM64_BUILD) -j $(JOBS)
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS) -E '$(ARM64_EXCLUDE)'
	./scripts/race-check $(ARM64_BUILD)/velorun-emulated $(ARM64_BUILD)/race

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELORUN_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velorun velorun_bench
	LIBGL_ALWAYS_SOFTWARE=1 $(BENCH_DISPLAY) $(BENCH_BUILD)/bench/velorun_bench

# Velorun and the peer game side by side in one run (headless speed, windowed fps, memory,
# cold start), under the same virtual display; about seven minutes.
bench-peer: deps
	./scripts/install-deps peer
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELORUN_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velorun velorun_bench
	LIBGL_ALWAYS_SOFTWARE=1 $(BENCH_DISPLAY) $(BENCH_BUILD)/bench/velorun_bench --peer=$(PEER)

# libFuzzer targets built with clang, each run for FUZZ_SECONDS from its seed corpus.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVELORUN_FUZZ=ON -DVELORUN_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./fuzz/run-fuzzers $(FUZZ_BUILD)

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(ARM64_BUILD)
