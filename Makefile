# Two commands: `make run` starts the built setup under Wine, `make test` runs every test.
# Both build the same trees with the same flags (warnings are errors in every build), so one
# after the other rebuilds nothing.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
WERROR ?= ON

.PHONY: run test deps build build-host build-windows build-sanitize

deps:
	@tools/deps/install-deps.sh

build-host: deps
	@cmake --preset host -DZV_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset host -j $(JOBS)

build-windows: build-host
	@cmake --preset windows -DZV_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset windows -j $(JOBS)

build-sanitize: deps
	@cmake --preset sanitize -DZV_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)

build: build-host build-windows

run: build
	@tools/wine/run-setup build/windows/bin/ZorventSetup.exe build/run

test: build build-sanitize
	@status=0; \
	echo "== host tests (ASan/UBSan) and bounded fuzz runs"; \
	ctest --test-dir build/sanitize -j $(JOBS) --output-on-failure || status=1; \
	echo "== Windows tests under Wine"; \
	ctest --test-dir build/windows -j $(JOBS) --output-on-failure || status=1; \
	exit $$status
