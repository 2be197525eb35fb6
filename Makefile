# Two commands are all a newcomer needs: `make test` and `make play`.
JOBS ?= $(shell nproc)

.PHONY: deps build wasm play web play-web bench-web test debug test-asan test-tsan bench soak install \
  uninstall package format format-check check-headers clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	@build/release/capsort play

# The game layers for the browser (wasm32-wasi static libraries in build/wasm) and the game
# suites built with them, which the test runs under node's WASI.
wasm: deps
	@cmake --preset wasm >/dev/null
	@cmake --build --preset wasm -j $(JOBS)

# The game as a static web page in build/web/site/, and that page served on 127.0.0.1.
web: deps
	@JOBS=$(JOBS) scripts/build-web

play-web: web
	@node scripts/serve-web.mjs build/web/site

# With the wasm build in the tree the browser tests play the site too, so it is built first.
WEB_FOR_TESTS := $(if $(shell grep -l '"name": "wasm"' CMakePresets.json),web)
test: build wasm $(WEB_FOR_TESTS)
	@ctest --preset release -j $(JOBS)
	@ctest --preset wasm -j $(JOBS)

# The suite unoptimised and with full debug information, the tests' own code included, to step
# through one in a debugger (README: "Running and debugging one test").
debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --preset debug -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

# The reliability harnesses for longer, under the address and UB sanitizers: SOAK times the
# kills, odd stores and random actions of the suite's short run (make soak SOAK=50). Like the
# suite, it runs where only loopback exists, on the tests' copy of the data.
SOAK ?= 20
soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@CAPSORT_SOAK=$(SOAK) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 CAPSORT_DATA=$(CURDIR)/build/asan/tests/data \
	  build/asan/tests/run_offline build/asan/tests/test_reliability

# The browser build's size, first-frame, still-screen and redrawn-frame figures (bench/web/).
bench-web: web
	@node bench/web/web_bench.mjs build/web/site

# Every row of bench/README.md in one run: the micro-benchmarks, then bench/whole_process.sh
# (start-up against the bare window, the CPU rows, allocations, the install, a clean build on
# three cores). RUNS start-ups each; CORES/BUILD_CORES pin them on a shared machine, BUILD=0
# leaves out the clean build.
RUNS ?= 5
bench: build
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@build/bench/bench/capsort_bench
	@bench/whole_process.sh $(RUNS)

# The game installed for every user (sudo make install), or under PREFIX; DESTDIR stages it.
# Only the install step runs, on what `make build` left: a build run as root would leave files
# in the user's build folder that the user's next build cannot write. The program goes in
# stripped; the list of what was installed stays with the build, owned like it, for uninstall.
PREFIX ?= /usr/local
BUILD_DIR ?= build/release
install:
	@test -x "$(BUILD_DIR)/capsort" || { echo "capsort: nothing built in $(BUILD_DIR); run make build first" >&2; exit 2; }
	@DESTDIR="$(DESTDIR)" cmake --install "$(BUILD_DIR)" --prefix "$(PREFIX)" --strip
	@chown --reference="$(BUILD_DIR)" "$(BUILD_DIR)/install_manifest.txt"

# Removes what the last `make install` put in place.
uninstall:
	@test -f "$(BUILD_DIR)/install_manifest.txt" || { echo "capsort: no make install to undo in $(BUILD_DIR)" >&2; exit 2; }
	@xargs -r -d '\n' rm -f -- < "$(BUILD_DIR)/install_manifest.txt"

# A .deb of the installed game in build/release (apt install ./build/release/capsort_*.deb).
package: build
	@cd build/release && cpack -G DEB

# The tree is kept as clang-format 14 (Debian 12's) leaves it with the repo's .clang-format; other
# versions break some lines differently, so the versioned program is preferred where present.
CLANG_FORMAT ?= $(shell command -v clang-format-14 || echo clang-format)
format:
	@git ls-files '*.cpp' '*.h' | xargs $(CLANG_FORMAT) -i

# Every header compiled on its own, as the first and only include of a file, with nothing
# precompiled: a header that leans on what its includer happened to include fails here. Not part
# of `make build` (it costs about a third of a clean build); CI runs it.
check-headers: build
	@cmake --build --preset release --target capsort_header_check -j $(JOBS)

# What CI checks: every C++ file already as `make format` leaves it.
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs $(CLANG_FORMAT) --dry-run -Werror

clean:
	@rm -rf build
