#!/bin/sh
# Runs a Windows program of the cross build under wine (the emulator of
# cmake/mingw-w64.cmake), with wine's own messages off so that they never
# mix into the program's. `make test-windows` sets WINEPREFIX to a prefix of
# the build's own; without one, wine's default prefix is used.
export WINEDEBUG=-all
exec wine "$@"
