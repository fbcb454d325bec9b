# The two commands: `make run` plays the game headless, `make test` builds and runs every test.
PRESET ?= dev
ARGS ?=
JOBS ?= $(shell nproc)
WERROR := $(if $(filter true,$(CI)),-DFUSECLASH_WERROR=ON,)

.PHONY: setup configure build run test bench fuzz format clean

setup:
	@bash scripts/setup

configure: setup
	@cmake --preset $(PRESET) $(WERROR) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target fuseclash
	./build/$(PRESET)/fuseclash play $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: setup
	@cmake --preset release > /dev/null
	@cmake --build --preset release -j $(JOBS) --target fuseclash_bench
	./build/release/fuseclash_bench $(ARGS)

fuzz: setup
	@cmake --preset fuzz > /dev/null
	@cmake --build --preset fuzz -j $(JOBS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
