#!/usr/bin/env bash
# Builds the presets this machine can test and runs all tests: natively, with
# sanitizers (ThreadSanitizer for the threaded tests only), and the Windows
# builds under Wine (inside a virtual display).
# The i686 build's full suite needs a machine that runs 32-bit programs;
# elsewhere a gate of its programs runs under emulated Wine where setup laid
# that out, else only the x86_64 Windows build is tested, and this says so.
set -uo pipefail
cd "$(dirname "$0")/.."
export WINEDEBUG=-all
CACHE="${QEL_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/qel-deps}"

stop_wine() {
  local arch
  for arch in i686 x86_64; do
    WINEPREFIX="$CACHE/wine-$arch" wineserver -k 2>/dev/null || true
  done
}
trap stop_wine EXIT

# A server kept up for the whole run: one that ends when it falls idle may be
# ending just as the next test program connects ("recvmsg: Connection reset
# by peer", a failure in 0.01 s). Wine's services start here, on a command of
# their own: started by the first test program they would hold its output
# open, and CTest would wait for them.
keep_wine_server() {
  local loader=/usr/lib/wine/wine64
  [ "$1" = i686 ] && loader=/usr/lib/wine/wine
  WINEPREFIX="$CACHE/wine-$1" wineserver -p 2>/dev/null || true
  WINEPREFIX="$CACHE/wine-$1" timeout 300 "$loader" cmd.exe /c exit >/dev/null 2>&1 </dev/null ||
    echo "note: the $1 Wine session did not answer within 300 s"
}
# The kept session opens its desktop on the virtual display: one opened
# without a display fails every test's windows.
run_wine_tests() {
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f keep_wine_server)"'
    keep_wine_server "$1" && ctest --preset "$2" -j "$3"' _ "$1" "$2" "$jobs"
}
# The session runs inside the virtual display, whose sh drops exported
# functions: it gets this one as text, and the cache's place.
export CACHE

# After the first run (scripts/try.sh) only the native build's packages are there.
command -v x86_64-w64-mingw32-g++-posix >/dev/null || bash scripts/setup.sh || exit 1

# How the i686 build's tests run here: "native" where the machine runs 32-bit
# programs (the full suite), "emulated" where it does not but scripts/setup.sh
# laid out 32-bit Wine under qemu (a gate, scripts/test_i686_emulated.sh),
# else "none"; the latter two say so and why.
i686_tests_mode() {
  local probe
  if probe=$(/usr/lib/wine/wine --version 2>&1); then
    echo native
  elif [ -x "$CACHE/wine32-emu/lib/wine/wine" ] && command -v qemu-i386-static >/dev/null; then
    echo "note: this machine cannot run 32-bit programs (/usr/lib/wine/wine --version: ${probe##*: }); the i686 tests run under emulated Wine, as a gate" >&2
    echo emulated
  else
    echo "note: i686 Windows tests skipped: this machine cannot run 32-bit programs (/usr/lib/wine/wine --version: ${probe##*: }) and has no emulated Wine (scripts/setup.sh lays it out); testing windows64 only" >&2
    echo none
  fi
}

presets=(native native-asan)
i686_mode=$(i686_tests_mode)
[ "$i686_mode" = native ] && presets+=(windows)
presets+=(windows64)

jobs=$(nproc)
bash scripts/build.sh "${presets[@]}" || exit 1
# The emulated gate runs a few of the i686 programs: only those are built,
# beside the product they test.
if [ "$i686_mode" = emulated ]; then
  [ -f build/windows/build.ninja ] || cmake --preset windows >/dev/null || exit 1
  cmake --build --preset windows -j "$jobs" --target $(bash scripts/test_i686_emulated.sh --targets) || exit 1
  presets+=(windows)
fi
status=0
for preset in "${presets[@]}"; do
  echo "== tests: $preset"
  case "$preset" in
    windows) if [ "$i686_mode" = emulated ]; then
        xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/test_i686_emulated.sh || status=1
      else
        run_wine_tests i686 windows || status=1
      fi ;;
    windows64) run_wine_tests x86_64 windows64 || status=1 ;;
    *) ctest --preset "$preset" -j "$jobs" || status=1 ;;
  esac
done
# ThreadSanitizer: only the threaded tests (the tree's worker), built alone.
echo "== tests: native-tsan"
[ -f build/native-tsan/build.ninja ] || cmake --preset native-tsan >/dev/null
if cmake --build --preset native-tsan -j "$jobs"; then
  ctest --preset native-tsan -j "$jobs" || status=1
else
  status=1
fi
exit $status
