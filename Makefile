# The two commands of the README: `make play` and `make test`.
# Each installs what is missing, configures, builds, then plays or tests.

PRESET ?= release
BUILD_DIR := build/$(PRESET)
PREFIX ?= /usr/local

# Each target installs only the groups of scripts/install-deps it uses.
DEPS := scripts/install-deps

.PHONY: play test test-sanitize fuzz build deb format bench install clean pictures

play: build
	$(BUILD_DIR)/twentyone $(ARGS)

# Every test, the package's among them (it builds the .deb): the tests are
# built whatever the cache says, and a missing tool is an error, not a skip.
test:
	@$(DEPS) build test package
	cmake --preset $(PRESET) -DTWENTYONE_TESTS=ON
	cmake --build --preset $(PRESET)
	cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

# The unit tests once more under the address and undefined-behaviour sanitizers.
test-sanitize:
	@$(DEPS) build test
	cmake --preset sanitize -DTWENTYONE_TESTS=ON
	cmake --build --preset sanitize
	cd build/sanitize && ctest --output-on-failure -j$$(nproc) -L unit

# The long runs in the release build: a million automatic hands, then the
# program playing by itself on a pseudo-terminal for TWENTYONE_LONG_SECONDS
# (600 unless set). `make test` skips both.
.PHONY: soak
soak:
	@$(DEPS) build test
	cmake --preset $(PRESET) -DTWENTYONE_TESTS=ON
	cmake --build --preset $(PRESET)
	cd $(BUILD_DIR) && TWENTYONE_SOAK=1 ctest --output-on-failure -j2 -L 'soak|long'

# The whole program under libFuzzer for FUZZ_SECONDS, from a copy of the seed
# corpus; fails when the fuzzer finds a crash or a broken invariant, whose
# input it leaves in build/fuzz/artifacts.
FUZZ_SECONDS ?= 60
fuzz:
	@$(DEPS) build fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	rm -rf build/fuzz/corpus && cp -r fuzz/corpus build/fuzz/corpus && mkdir -p build/fuzz/artifacts
	build/fuzz/program_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
		-artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus

# Every benchmark of the release build, then docs/performance.md from their
# figures (bench/run_all.sh). The automatic run for the memory figure lasts
# BENCH_LONG_SECONDS (60 here unless set; 600 when the tool runs alone).
# The harness drives the program on a pty through the tests' own tools.
bench:
	@$(DEPS) build test bench
	cmake --preset $(PRESET) -DTWENTYONE_TESTS=ON
	cmake --build --preset $(PRESET)
	bench/run_all.sh $(BUILD_DIR)

# The program, its man page, desktop entry and copyright under $(PREFIX)
# (the program in $(PREFIX)/games), staged under DESTDIR when it is set:
#   make install PREFIX=/opt/x DESTDIR=/tmp/stage
install: build
	DESTDIR='$(DESTDIR)' cmake --install $(BUILD_DIR) --prefix '$(PREFIX)'

# The Debian package twentyone_3.2d-1_<arch>.deb, in $(BUILD_DIR), checked
# by lintian (an error fails the target; its warnings and notes are shown).
deb: build
	@$(DEPS) package lint
	cd $(BUILD_DIR) && cpack -G DEB
	lintian --info --fail-on error $(BUILD_DIR)/twentyone_*_$$(dpkg --print-architecture).deb

# docs/pictures/*.png, the screens of one scripted session as the PC's text
# mode shows them (the README's pictures); a test finds them unchanged.
pictures:
	@$(DEPS) build
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target make_pictures
	mkdir -p docs/pictures
	$(BUILD_DIR)/tests/pictures/make_pictures docs/pictures

build:
	@$(DEPS) build
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

format:
	@$(DEPS) dev
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
