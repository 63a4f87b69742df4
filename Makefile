# make run    builds and starts the panel
# make test   runs every check and test
# make build  leaves build/release/orvi and build/release/orvi-host
# make bench  measures speed and memory
#
# Each first installs whatever it needs and the machine lacks.

# Where scripts/setup puts a newer Node when the machine's own is too old.
export PATH := $(CURDIR)/build/node/bin:$(PATH)

JOBS ?= $(shell nproc)
PRESETS := release asan tsan
FUZZ_SECONDS ?= 15

.NOTPARALLEL:
.PHONY: run test build bench fuzz format clean setup-build setup-check lint test-page test-browser \
	test-desktop $(PRESETS:%=build-%) $(PRESETS:%=test-%)

run: setup-build
	cmake --preset release
	cmake --build --preset release --target orvi
	scripts/run build/release/orvi

build: setup-build
	cmake --preset release
	cmake --build --preset release --target orvi orvi-host

test: lint test-page test-release test-browser test-desktop test-asan test-tsan fuzz

setup-build:
	@scripts/setup build

setup-check:
	@scripts/setup build check

lint: setup-check
	scripts/format --check
	scripts/check-layers
	scripts/tidy
	npm run lint

$(PRESETS:%=build-%): build-%: setup-check
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)

$(PRESETS:%=test-%): test-%: build-%
	ctest --preset $* -j $(JOBS)

test-page: setup-check
	npm test

test-browser test-desktop: test-%: build-release
	npm run test:$*

fuzz: setup-check
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz $(FUZZ_SECONDS)

bench: build-release
	cmake --build --preset release --target bench-tools
	bench/run

format: setup-check
	scripts/format
	npm run format

clean:
	rm -rf build ui/dist test-results
