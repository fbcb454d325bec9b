# The two commands: `make run` runs the game headless, `make test` builds and runs every test.
PRESET ?= dev
# `make run` runs `fuseclash $(CMD) $(ARGS)`: CMD=battle or CMD=list runs another command.
CMD ?= play
ARGS ?=
JOBS ?= $(shell nproc)
# Given every time, so a CI run's -Werror does not stay in the cached configuration.
WERROR := -DFUSECLASH_WERROR=$(if $(filter true,$(CI)),ON,OFF)
# `make fuzz-run`: seconds per target, and how many targets run at once.
SECONDS ?= 60
FUZZ_JOBS ?= 1

.PHONY: setup configure build run test bench fuzz fuzz-run format clean

setup:
	@bash scripts/setup

configure: setup
	@cmake --preset $(PRESET) $(WERROR) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target fuseclash
	./build/$(PRESET)/fuseclash $(CMD) $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: setup
	@cmake --preset release $(WERROR) > /dev/null
	@cmake --build --preset release -j $(JOBS) --target fuseclash_bench
	./build/release/fuseclash_bench $(ARGS)

fuzz: setup
	@cmake --preset fuzz $(WERROR) > /dev/null
	@cmake --build --preset fuzz -j $(JOBS)

fuzz-run: fuzz
	@bash scripts/fuzz-run $(SECONDS) $(FUZZ_JOBS)

format: setup
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
