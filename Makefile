# The two commands of the README: `make play` and `make test`.
# Each installs what is missing, configures, builds, then plays or tests.

PRESET ?= release
BUILD_DIR := build/$(PRESET)
PREFIX ?= /usr/local

.PHONY: play test test-sanitize build deps format bench install clean

play: build
	$(BUILD_DIR)/twentyone $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

# The unit tests once more under the address and undefined-behaviour sanitizers.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	cd build/sanitize && ctest --output-on-failure -j$$(nproc) -L unit

bench: build
	$(BUILD_DIR)/bench/benchmarks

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
