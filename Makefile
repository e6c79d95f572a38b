# The two commands of the README: `make play` and `make test`.
# Each installs what is missing, configures, builds, then plays or tests.

PRESET ?= release
BUILD_DIR := build/$(PRESET)
PREFIX ?= /usr/local

.PHONY: play test test-sanitize fuzz build deps format bench install clean

play: build
	$(BUILD_DIR)/twentyone $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

# The unit tests once more under the address and undefined-behaviour sanitizers.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	cd build/sanitize && ctest --output-on-failure -j$$(nproc) -L unit

# The long runs in the release build: a million automatic hands, then the
# program playing by itself on a pseudo-terminal for TWENTYONE_LONG_SECONDS
# (600 unless set). `make test` skips both.
.PHONY: soak
soak: build
	cd $(BUILD_DIR) && TWENTYONE_SOAK=1 ctest --output-on-failure -j2 -L 'soak|long'

# The whole program under libFuzzer for FUZZ_SECONDS, from a copy of the seed
# corpus; fails when the fuzzer finds a crash or a broken invariant, whose
# input it leaves in build/fuzz/artifacts.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	rm -rf build/fuzz/corpus && cp -r fuzz/corpus build/fuzz/corpus && mkdir -p build/fuzz/artifacts
	build/fuzz/program_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
		-artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus

# Every benchmark of the release build, then docs/performance.md from their
# figures (bench/run_all.sh). The automatic run for the memory figure lasts
# BENCH_LONG_SECONDS (60 here unless set; 600 when the tool runs alone).
bench: build
	bench/run_all.sh $(BUILD_DIR)

# The program and its man page under $(PREFIX): make install PREFIX=/opt/x
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

deps:
	@scripts/install-deps

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
