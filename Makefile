# The one front door: `make` builds build/mq38util, `make test` builds and
# runs every test (normal and sanitizer builds), `make demo` runs the main
# job on the bundled example in a scratch copy.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SANITIZE_CXX ?= $(shell command -v clang++ 2>/dev/null || echo c++)
SOURCES = $$(find src tests bench fuzz -name '*.cc' -o -name '*.c' -o -name '*.h' 2>/dev/null)

.PHONY: all build test test-normal test-sanitize test-long check-format \
        demo bench fuzz install package screenshots format clean \
        windows windows-configure test-windows package-windows

all: build

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build -j $(JOBS)

test: check-format test-normal test-sanitize

check-format:
	@clang-format --dry-run --Werror $(SOURCES) && echo "format: clean"

test-normal: build
	ctest --test-dir build --output-on-failure -j $(JOBS) -LE long

# AddressSanitizer + UndefinedBehaviorSanitizer, built with clang where it
# is present so that both compilers build the code warning-free.
test-sanitize:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMQ_SANITIZE=ON \
	  -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS) -LE long

# The tests that wait out real time (a lock held past all fifty retries);
# CI runs them after `make test`.
test-long: build
	ctest --test-dir build --output-on-failure -j $(JOBS) -L long

# Builds only the program (quietly), not the tests.
demo:
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build -j $(JOBS) --target mq38util >/dev/null
	./examples/demo.sh build/mq38util

# Whole runs (purges of 10, 1,000 and 30,000 entries, a create, a purge that
# deletes player files), each paired with a crash-safe floor, on a tmpfs and
# on disk, and the instructions an entry (callgrind); prints the figures
# beside their goals. Not part of `make test`.
bench: build
	cmake --build build --target bench_launch bench_floor
	python3 bench/run.py build

# Each libFuzzer target for FUZZ_SECONDS (ASan + UBSan, clang), after a
# replay of its corpus, which keeps every input that ever crashed.
FUZZ_SECONDS ?= 10
fuzz:
	./fuzz/run.sh $(FUZZ_SECONDS)

# The pictures in docs/ (ansilove renders the ANSI bulletin and a create
# dialogue captured at a terminal).
screenshots: build
	python3 scripts/screenshots.py build/mq38util

PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX)

package: build
	cd build && cpack -G DEB

format:
	clang-format -i $(SOURCES)

# Windows: mq38util.exe cross-built with mingw-w64 and statically linked
# (cmake/mingw-w64.cmake); its tests run under wine, in a prefix of the
# build's own made on first use, with wine's messages off. test-windows also
# purges the bundled example on both platforms and compares the files.
WINDOWS_BUILD = build-windows
WINE_ENV = WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD)/wine WINEDEBUG=-all

windows-configure:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null

windows: windows-configure
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target mq38util

test-windows: windows-configure build
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@test -d $(WINDOWS_BUILD)/wine || { echo "making the wine prefix"; \
	  $(WINE_ENV) WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init && \
	  $(WINE_ENV) wineserver --wait; }
	$(WINE_ENV) ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)
	$(WINE_ENV) scripts/windows_same_purge.sh build/mq38util \
	  $(WINDOWS_BUILD)/mq38util-test.exe
	$(WINE_ENV) scripts/windows_nightly_bat.sh $(WINDOWS_BUILD)/mq38util-test.exe

package-windows: windows
	scripts/package_windows.sh $(WINDOWS_BUILD) \
	  $$(sed -n 's/^project(mq38util VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

clean:
	rm -rf build build-sanitize $(WINDOWS_BUILD)
