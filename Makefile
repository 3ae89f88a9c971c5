# Two entry points: `make run` plays the game, `make test` runs every test in both configurations.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
RUN_ARGS ?=
# Ninja keeps every core busy where Make leaves a third idle; a folder keeps the generator it was made with.
GENERATOR = $(if $(shell command -v ninja),-G Ninja,)
generator_for = $(if $(wildcard $(1)/CMakeCache.txt),,$(GENERATOR))
# Every tree is compiled by clang where installed: it builds the release tree in about three quarters of GCC's
# time and the ASan+UBSan tree in half; a folder keeps the compiler it was made with.
CLANG = $(if $(shell command -v clang++),-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++,)
compiler_for = $(if $(wildcard $(1)/CMakeCache.txt),,$(CLANG))

.PHONY: deps configure build run test test-release test-asan test-tsan bench clean web serve-web test-web
# The browser version lives in its own folder; make test plays it too once it has been built.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(call generator_for,$(BUILD)) $(call compiler_for,$(BUILD)) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks are built by the targets that run them.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target relaykick
	./$(BUILD)/app/relaykick $(RUN_ARGS)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(call generator_for,$(ASAN_BUILD)) $(call compiler_for,$(ASAN_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DRK_SANITIZE=ON -DRK_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Only the threaded tests and their libraries are built here (cmake/ThreadedTests.cmake lists them).
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) $(call generator_for,$(TSAN_BUILD)) $(call compiler_for,$(TSAN_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK_TSAN=ON -DRK_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target threaded_tests

test: test-release test-asan test-tsan $(if $(wildcard $(WEB_BUILD)/relaykick.wasm),test-web,)

# The game in a phone's browser (WebAssembly + WebGL 2): installs emscripten and Chromium on first use.
web:
	@RK_WEB_JOBS=$(JOBS) bash web/build.sh $(WEB_BUILD)

serve-web: web
	@echo "serving $(WEB_BUILD) on http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD) $(WEB_PORT)

# Headless Chromium plays the page last built by make web, by touch, and restarts to find the progress kept.
test-web:
	@test -f $(WEB_BUILD)/relaykick.wasm || { echo "test-web: no web build in $(WEB_BUILD) (make web)"; exit 1; }
	node --test tests/web/game_layout_test.mjs
	node --experimental-websocket --no-warnings tests/web/page_test.mjs $(WEB_BUILD)

bench: build
	@for b in $$(find $(BUILD)/bench -type f -name 'bench_*' -perm -u+x | sort); do $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
