# The one front door: `make` builds build/mq38util, `make test` builds and
# runs every test (normal and sanitizer builds), `make demo` runs the main
# job on the bundled example in a scratch copy. The builds for the other
# machines a board runs on (ARM Linux, Windows) follow further down.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The builds' own makes say nothing of the folders they enter.
MAKEFLAGS += --no-print-directory
SANITIZE_CXX ?= $(shell command -v clang++ 2>/dev/null || echo c++)
SOURCES = $$(find src tests bench fuzz -name '*.cc' -o -name '*.c' -o -name '*.h' 2>/dev/null)
VERSION = $(shell sed -n '/^project/s/.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

.PHONY: all test test-long demo bench fuzz install uninstall package \
        screenshots format clean arm64 armhf test-arm64 test-armhf \
        windows windows32 test-windows test-windows32 package-windows

# The steps the targets share, as macros rather than targets of their own.
# $(call configure,FOLDER,OPTIONS): CMake's configure step, quietly, for an
# optimised build unless OPTIONS say otherwise (a toolchain file named again
# to a folder configured with it is kept, not unused). SAMPLES is the folder
# the program's messages name for the sample files: install and package
# set their own, every other target the platform's (src/frame/shipped.h).
SAMPLES =
configure = cmake -S . -B $(1) --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
  -DMQ_SAMPLES="$(SAMPLES)" $(2) >/dev/null
# $(call program,FOLDER,OPTIONS): the program and its man page, with the
# tests off, so that neither they nor GoogleTest are needed.
program = $(call configure,$(1),-DMQ_TESTS=OFF $(2)) && \
  cmake --build $(1) -j $(JOBS)
# $(call with_tests,FOLDER,OPTIONS): the program and every test.
with_tests = $(call configure,$(1),-DMQ_TESTS=ON $(2)) && \
  cmake --build $(1) -j $(JOBS)
# $(call run_tests,FOLDER,CTEST OPTIONS): the tests, then each test skipped
# and its reason (scripts/skipped_tests.py), from the run's report; a
# passing test's whole output is kept in it, for the cross builds, whose
# executables each run as one test.
run_tests = ctest --test-dir $(1) --output-on-failure -j $(JOBS) \
  --output-junit ctest-report.xml --test-output-size-passed 4194304 $(2); \
  status=$$?; python3 scripts/skipped_tests.py $(1)/ctest-report.xml; \
  exit $$status

all:
	$(call program,build)

# The format check, the normal build's tests, then the same tests built
# with AddressSanitizer + UndefinedBehaviorSanitizer, with clang where it is
# present so that both compilers build the code warning-free. What a fresh
# machine lacks for them is installed first.
test:
	@scripts/prerequisites.sh test
	@clang-format --dry-run --Werror $(SOURCES) && echo "format: clean"
	$(call with_tests,build)
	$(call run_tests,build,-LE long)
	$(call with_tests,build-sanitize,-DCMAKE_BUILD_TYPE=Debug \
	  -DMQ_SANITIZE=ON -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX))
	$(call run_tests,build-sanitize,-LE long)

# The tests that wait out real time (a lock held for the whole wait);
# CI runs them after `make test`.
test-long:
	$(call with_tests,build)
	$(call run_tests,build,-L long)

demo:
	@$(call program,build) >/dev/null
	./examples/demo.sh build/mq38util

# Whole runs (purges of 10, 1,000 and 30,000 entries, a create, a purge that
# deletes player files), each paired with a crash-safe floor, on a tmpfs and
# on disk, and the instructions an entry (callgrind); prints the figures
# beside their goals. Not part of `make test`.
bench:
	$(call program,build)
	cmake --build build --target bench_launch bench_floor
	python3 bench/run.py build

# Each libFuzzer target for FUZZ_SECONDS (ASan + UBSan, clang), after a
# replay of its corpus, which keeps every input that ever crashed.
FUZZ_SECONDS ?= 10
fuzz:
	./fuzz/run.sh $(FUZZ_SECONDS)

# The pictures in docs/ (ansilove renders the ANSI bulletin and a create
# dialogue captured at a terminal).
screenshots:
	$(call program,build)
	python3 scripts/screenshots.py build/mq38util

# make install puts the program, its man page and its documents under
# PREFIX (in DESTDIR, when given); make uninstall, with the same PREFIX and
# DESTDIR, removes them again.
PREFIX ?= /usr/local
install uninstall: SAMPLES = $(PREFIX)/share/doc/mq38util/examples/
install:
	$(call program,build)
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX)

uninstall:
	$(call program,build)
	DESTDIR=$(DESTDIR) scripts/uninstall.sh build $(PREFIX)

# The Debian package of this machine's architecture, or with ARCH=arm64 or
# ARCH=armhf that of a cross build (build-ARCH/mq38util_VERSION_ARCH.deb).
NATIVE_ARCH := $(shell dpkg --print-architecture 2>/dev/null || echo amd64)
ARCH ?= $(NATIVE_ARCH)
native = $(filter $(NATIVE_ARCH),$(ARCH))
package: SAMPLES = /usr/share/doc/mq38util/examples/
package:
	@test -n "$(native)$(filter arm64 armhf,$(ARCH))" || { echo \
	  "make package: no build for ARCH=$(ARCH) (arm64, armhf or $(NATIVE_ARCH))"; \
	  exit 2; }
	$(call program,$(if $(native),build,build-$(ARCH)),\
	  $(if $(native),,-DCMAKE_TOOLCHAIN_FILE=cmake/$(ARCH).cmake))
	cd $(if $(native),build,build-$(ARCH)) && cpack -G DEB

format:
	clang-format -i $(SOURCES)

# Linux on ARM (a Raspberry Pi): arm64 and armhf cross-built with Debian's
# cross compilers (cmake/arm64.cmake, cmake/armhf.cmake) in build-ARCH. The
# tests run under qemu-user; the stress, race and fault-shim tests stay
# native. Each test run ends by purging the bundled example natively and
# under qemu and comparing the files.
QEMU_arm64 = qemu-aarch64 /usr/aarch64-linux-gnu
QEMU_armhf = qemu-arm /usr/arm-linux-gnueabihf

arm64 armhf:
	$(call program,build-$@,-DCMAKE_TOOLCHAIN_FILE=cmake/$@.cmake)

test-arm64 test-armhf: test-%:
	$(call with_tests,build-$*,-DCMAKE_TOOLCHAIN_FILE=cmake/$*.cmake)
	$(call run_tests,build-$*)
	$(call program,build)
	scripts/qemu_same_purge.sh build/mq38util build-$*/mq38util $(QEMU_$*)

# Windows: mq38util.exe cross-built with mingw-w64 and statically linked,
# for 64-bit Windows in build-windows (cmake/mingw-w64.cmake) and 32-bit
# Windows in build-windows32 (cmake/mingw-w64-i686.cmake). The tests run
# under wine, in a prefix of the build's own (made anew when the wine
# install changes; 32-bit Windows alone for the 32-bit build), with wine's
# messages off, and end by purging the bundled example on both platforms
# and comparing the files.
WINDOWS_BUILD = build-windows
WINDOWS32_BUILD = build-windows32
windows_options = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64$(1).cmake
wine_env = WINEPREFIX=$(CURDIR)/$(1)/wine WINEDEBUG=-all

windows:
	$(call program,$(WINDOWS_BUILD),$(call windows_options))

windows32:
	$(call program,$(WINDOWS32_BUILD),$(call windows_options,-i686))

# $(call windows_tests,FOLDER,TOOLCHAIN SUFFIX,WINEARCH)
define windows_tests
	$(call with_tests,$(1),$(call windows_options,$(2)))
	$(call program,build)
	scripts/wine_prefix.sh $(1)/wine $(3)
	$(call wine_env,$(1)) $(call run_tests,$(1))
	$(call wine_env,$(1)) scripts/windows_same_purge.sh \
	  build/mq38util $(1)/mq38util-test.exe
	$(call wine_env,$(1)) scripts/windows_nightly_bat.sh $(1)/mq38util-test.exe
endef

test-windows:
	$(call windows_tests,$(WINDOWS_BUILD),,win64)

test-windows32:
	$(call windows_tests,$(WINDOWS32_BUILD),-i686,win32)

# The zip with both exes (build-windows/mq38util-VERSION-windows.zip).
package-windows: windows windows32
	scripts/package_windows.sh $(WINDOWS_BUILD) $(WINDOWS32_BUILD) $(VERSION)

clean:
	rm -rf build build-sanitize build-arm64 build-armhf $(WINDOWS_BUILD) \
	  $(WINDOWS32_BUILD)
