# make run    builds and starts the panel
# make test   runs every check and test
# make build  leaves build/release/orvi and build/release/orvi-host
# make bench  measures speed and memory
#
# Each first installs whatever it needs and the machine lacks.

# Where scripts/setup puts a newer Node when the machine's own is too old.
export PATH := $(CURDIR)/build/node/bin:$(PATH)

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 15

BUILDS := build-release build-asan build-tsan build-fuzz
CTESTS := test-release test-asan test-tsan

# The steps share the machine and the build folders, so only build-sanitized runs any together.
ifeq ($(MAKELEVEL),0)
.NOTPARALLEL:
endif

.PHONY: run build test bench fuzz lint format clean setup-build setup-check build-sanitized \
	test-page test-browser test-desktop $(BUILDS) $(CTESTS)

run: build
	scripts/run build/release/orvi

build: setup-build
	cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
	cmake --build --preset release -j $(JOBS) --target orvi orvi-host

test: lint test-page test-release test-browser test-desktop build-sanitized test-asan test-tsan fuzz

bench: build-release
	cmake --build --preset release -j $(JOBS) --target bench-tools
	bench/run

setup-build:
	@scripts/setup build

setup-check:
	@scripts/setup build check

lint: setup-check
	scripts/format --check
	scripts/check-layers
	scripts/tidy
	npm run lint

format: setup-check
	scripts/format
	npm run format

$(BUILDS): build-%: setup-check
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)

# Side by side, since each of them spends long on one file while the other cores would idle.
build-sanitized:
	$(MAKE) -j3 --output-sync build-asan build-tsan build-fuzz JOBS=$$((($(JOBS) + 2) / 3))

$(CTESTS): test-%: build-%
	ctest --preset $* -j $(JOBS)

test-page: setup-check
	npm test

test-browser test-desktop: test-%: build-release
	npm run test:$*

fuzz: build-fuzz
	scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build ui/dist test-results
