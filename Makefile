# The two commands of the README: `make play` and `make test`.
# Each installs what is missing, configures, builds, then plays or tests.
# `make help` lists every target. No target leaves the tracked tree changed
# but those that are there to write it: pictures, bench-docs and format.

PRESET ?= release
BUILD_DIR := build/$(PRESET)
PREFIX ?= /usr/local

# Each target installs only the groups of scripts/install-deps it uses.
DEPS := scripts/install-deps

.PHONY: play help test test-sanitize soak fuzz build deb format bench bench-docs install uninstall \
	clean pictures web serve test-web

# The program alone: after `make test` the tests and benchmarks are in the
# build too, and playing need not wait for them.
play:
	@$(DEPS) build
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target twentyone
	$(BUILD_DIR)/twentyone $(ARGS)

help:
	@echo 'make TARGET (a target that builds installs the Debian packages it needs first, with sudo'
	@echo 'when not root):'
	@echo '  play            build the program alone and play it (arguments: ARGS="--mute A")'
	@echo '  test            build everything and run every test, the Debian package'"'"'s among them'
	@echo '  test-sanitize   the unit tests under the address and undefined-behaviour sanitizers'
	@echo '  soak            the long runs: a million hands, and minutes of automatic play on a'
	@echo '                  pseudo-terminal (TWENTYONE_LONG_SECONDS, 600), with their progress'
	@echo '  fuzz            the whole program under libFuzzer for FUZZ_SECONDS (60)'
	@echo '  bench           every benchmark; the table goes to $(BUILD_DIR)/performance.md'
	@echo '  bench-docs      copy that table into docs/performance.md'
	@echo '  build           configure and build everything'
	@echo '  deb             the Debian package in $(BUILD_DIR), checked by lintian'
	@echo '  install         the program, man page, desktop entry and icons under PREFIX'
	@echo '                  ($(PREFIX)); as root: make build, then sudo make install'
	@echo '  uninstall       remove what install put under PREFIX (sudo as for install)'
	@echo '  pictures        write docs/pictures anew from the screens'
	@echo '  web             the program for a web page in build/web (index.html, host.js,'
	@echo '                  twentyone.wasm), built for wasm32 with clang and binaryen'
	@echo '  serve           serve build/web on http://127.0.0.1:$(WEB_PORT)/ (make web first)'
	@echo '  test-web        the web page'"'"'s tests alone: its build, then the page in headless'
	@echo '                  Chromium (make test runs them among the rest)'
	@echo '  format          clang-format every source file'
	@echo '  clean           remove build/'
	@echo '  help            this list'

# Every test, the package's among them (it builds the .deb): the tests are
# built whatever the cache says, and a missing tool is an error, not a skip.
test:
	@$(DEPS) build test package web web-test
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
# (600 unless set). `make test` skips both. ctest's --verbose shows each
# test's progress lines as they come (each line led by the test's number).
TWENTYONE_LONG_SECONDS ?= 600
soak:
	@$(DEPS) build test
	cmake --preset $(PRESET) -DTWENTYONE_TESTS=ON
	cmake --build --preset $(PRESET)
	@echo 'make soak: a million automatic hands, and beside them the program playing by itself'
	@echo '  on a pseudo-terminal for $(TWENTYONE_LONG_SECONDS) s, then 10,000 keys typed ahead at its menu'
	@echo '  (minutes); the progress lines say how far each has come.'
	cd $(BUILD_DIR) && TWENTYONE_SOAK=1 TWENTYONE_LONG_SECONDS=$(TWENTYONE_LONG_SECONDS) \
		ctest --verbose --output-on-failure -j2 -L 'soak|long'

# The whole program under libFuzzer for FUZZ_SECONDS, from a copy of the seed
# corpus; fails when the fuzzer finds a crash or a broken invariant, whose
# input it leaves in build/fuzz/artifacts. The symbolizer of clang's own
# LLVM names the lines of a crash's stack.
FUZZ_SECONDS ?= 60
fuzz:
	@$(DEPS) build fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	rm -rf build/fuzz/corpus && cp -r fuzz/corpus build/fuzz/corpus && mkdir -p build/fuzz/artifacts
	PATH=/usr/lib/llvm-16/bin:$$PATH build/fuzz/program_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
		-print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus

# Every benchmark of the release build, then $(BUILD_DIR)/performance.md
# from their figures (bench/run_all.sh); bench-docs copies it into
# docs/performance.md. The automatic run for the memory figure lasts
# BENCH_LONG_SECONDS (60 here unless set; 600 when the tool runs alone).
# The harness drives the program on a pty through the tests' own tools.
bench:
	@$(DEPS) build test bench web web-test
	cmake --preset $(PRESET) -DTWENTYONE_TESTS=ON
	cmake --build --preset $(PRESET)
	cmake --preset wasm
	cmake --build --preset wasm
	bench/run_all.sh $(BUILD_DIR)

bench-docs:
	@test -f $(BUILD_DIR)/performance.md -a -f $(BUILD_DIR)/learning.md || { \
		echo 'make bench-docs: no $(BUILD_DIR)/performance.md or learning.md: run make bench first' >&2; exit 1; }
	cp $(BUILD_DIR)/performance.md docs/performance.md
	cp $(BUILD_DIR)/learning.md docs/learning.md

# The program, its man page, desktop entry, icons and copyright under
# $(PREFIX) (the program in $(PREFIX)/games), staged under DESTDIR when it is
# set: make install PREFIX=/opt/x DESTDIR=/tmp/stage. A prefix the user
# cannot write is said at once, before any build. Through sudo nothing is
# built, so that no file of the build belongs to root: build first as
# yourself.
BUILT_FOR_INSTALL := $(BUILD_DIR)/twentyone $(BUILD_DIR)/packaging/twentyone.6.gz \
	$(BUILD_DIR)/packaging/changelog.Debian.gz \
	$(foreach size,48 64 128,$(BUILD_DIR)/packaging/icons/$(size)x$(size)/apps/twentyone.png)
install:
	@scripts/installed-files writable install '$(DESTDIR)$(PREFIX)'
ifdef SUDO_USER
	@for built in $(BUILT_FOR_INSTALL); do test -e $$built || { \
		echo "make install: $$built is not built: run make build as $(SUDO_USER) first" >&2; exit 1; }; done
else
	@$(MAKE) --no-print-directory build
endif
	DESTDIR='$(DESTDIR)' cmake --install $(BUILD_DIR) --prefix '$(PREFIX)'

# The files that install puts under $(PREFIX) (and DESTDIR), whatever is
# built; the folders they share with other programs stay.
uninstall:
	@scripts/installed-files writable uninstall '$(DESTDIR)$(PREFIX)'
	@scripts/installed-files remove '$(DESTDIR)$(PREFIX)'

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

# The web page's tests alone: its build and the page in headless Chromium
# (make test runs them among the rest).
test-web:
	@$(DEPS) build test web web-test
	cmake --preset $(PRESET) -DTWENTYONE_TESTS=ON
	cmake --build --preset $(PRESET)
	cd $(BUILD_DIR) && ctest --output-on-failure -L web

# The web page: the same game for wasm32 (cmake/web.cmake), in build/web.
web:
	@$(DEPS) web
	cmake --preset wasm
	cmake --build --preset wasm

# Serves build/web on this machine alone, as any static file host would.
WEB_PORT ?= 8000
serve:
	@test -f build/web/index.html || { echo 'make serve: no build/web/index.html: run make web first' >&2; exit 1; }
	@echo 'make serve: the trainer is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C ends)'
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

build:
	@$(DEPS) build
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

format:
	@$(DEPS) dev
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
