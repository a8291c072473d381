#!/usr/bin/env bash
# Runs the i686 build's tests under 32-bit Wine emulated by qemu, where this
# machine cannot run 32-bit programs. A gate for what only the i686 build has,
# not the full suite: the emulator is slow and not faithful, and the rest is
# the same code the native and windows64 builds test. Runs inside the virtual
# display (scripts/test.sh starts it under xvfb-run), one program at a
# time. With --targets it prints what the gate needs built instead: the
# product and the gate's programs.
set -uo pipefail
cd "$(dirname "$0")/.."
export WINEDEBUG=-all
CACHE="${QEL_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/qel-deps}"
export WINEPREFIX="$CACHE/wine-i686"
budget=1200

# The programs of the gate and what i686-specific each checks.
gate=(
  "kit16_tests|the window kit's forms, dialogs and window procedures"
  "kit8_tests|the window kit over 8-bit texts"
  "activex16_tests|ActiveX hosting and its COM interfaces"
  "activex8_tests|ActiveX hosting over 8-bit texts"
  "ui16_tests|\"ui\" forms"
  "ui8_tests|\"ui\" forms over 8-bit texts"
  "host16_tests|the native-call thunks, stdcall and cdecl callbacks, kernel32, user32 and msvcrt exports, and COM"
  "host8_tests|the same over 8-bit texts"
  "windows_scripts16_tests|the Windows script corpus through the host bridge"
  "windows_scripts8_tests|the Windows script corpus over a double-byte code page"
)

# What the gate leaves out, each with its reason: programs, then single
# cases of the gate's programs as GoogleTest patterns. All of it runs on
# machines that run 32-bit programs.
left_out=(
  "platform_tests|the platform layer, tested by windows64 too; a critical-section case fails under the emulator"
  "runtime16_tests|the same code native and windows64 test; guard pages and stack-depth errors (deep nesting, deep freeing) fail under the emulator, which reports access violations with the wrong code"
  "runtime8_tests|as runtime16_tests"
  "parse16_tests parse8_tests json16_tests json8_tests rxlib16_tests rxlib8_tests|portable code the native and windows64 builds test"
  "compile16_tests compile8_tests nodeimage16_tests nodeimage8_tests|portable code the native and windows64 builds test"
  "scripts16_tests scripts8_tests|the portable script corpus, run natively and by windows64"
  "toolkit_tests|the toolkit's portable part, tested natively and by windows64"
  "editor_tests editor_win32_tests treeview_tests treeview_win32_tests ide_syntax_tests ide_agreement_tests ide_regex_pcre_tests ide_debug_tests ide_find_tests|the editor, tree and IDE: portable code the native and windows64 builds test"
  "runner_tests|too slow emulated: its cases start runner processes, seconds each, and it ran past its 900 s limit on 2 loaded cores (windows64 runs it; the 8-bit runtime runs in windows_scripts8_tests)"
  "treeview_worker_tests|the tree's worker thread: portable code, run natively and under ThreadSanitizer"
  "toolkit_win32_tests|too slow emulated: had not ended after 4 minutes (windows64 runs it)"
  "ide_form_tests ide_tree_tests|the IDE's main form and side tree on the headless backend: portable code the native and windows64 builds test"
  "ide_win32_tests qelide_program_tests|the IDE's form and program under Wine: the same code windows64 tests, and the program test starts IDE processes, seconds each emulated"
)
excluded_cases=(
  "KitDialog.TheFolderDialogStartsAtADriveRoot|the folder dialog opens at the desktop folder, not the one asked for, once the emulated explorer has crashed (and the program then crashes too)"
  "UiDialog.TheFolderDialogStartsAtThePathAndACancelAnswersNothing|as KitDialog.TheFolderDialogStartsAtADriveRoot"
  "KitDialog.AMultiSelectionAnswersTheFolderAndTheNamesSeparatedByCr|the system's file dialog hung inside the emulated Wine on a loaded machine, where the test's watchdog timer cannot reach it, until the program's 900 s limit"
  "KitDialog.ALongInitialNameIsCutAndACancelAnswersNothing|the same file dialog, as KitDialog.AMultiSelectionAnswersTheFolderAndTheNamesSeparatedByCr"
  "UiDialog.OpenStartsInTheFolderOfTheFileAndAnswersAMultiSelection|the same file dialog, as KitDialog.AMultiSelectionAnswersTheFolderAndTheNamesSeparatedByCr"
  "UiDialog.SaveAddsTheDefaultExtension|the same file dialog, as KitDialog.AMultiSelectionAnswersTheFolderAndTheNamesSeparatedByCr"
  "UiDialog.AnErrorRaisedWhileTheFileDialogRunsIsRaisedByIt|the same file dialog, as KitDialog.AMultiSelectionAnswersTheFolderAndTheNamesSeparatedByCr"
  "Com.GettingAnObjectThatIsNotRunningFails|asks the running object table in the emulated RPC service: without the service the call fails (\"RPC call failed.\") and the program crashes; with it, the program died in the emulated loader (\"Inconsistency detected by ld.so\") in one gate run of twenty, and the kit programs after it met the X error that a missing RPC service causes"
  "ActiveXTest.CreationAndActivationFailuresRaiseClearErrors|the program dies without a word in a failing control creation under the emulator, now and then"
)

gate_names=()
for entry in "${gate[@]}"; do gate_names+=("${entry%%|*}"); done
if [ "${1:-}" = --targets ]; then
  echo qel_product "${gate_names[@]}"
  exit 0
fi
placed=("${gate_names[@]}" layers)
for entry in "${left_out[@]}"; do read -ra names <<<"${entry%%|*}"; placed+=("${names[@]}"); done
filter=""
for entry in "${excluded_cases[@]}"; do filter+="${filter:+:}${entry%%|*}"; done

echo "i686 tests under emulated Wine (this machine cannot run 32-bit programs): a gate of ${#gate[@]} programs"
for entry in "${gate[@]}"; do printf '  runs          %s: %s\n' "${entry%%|*}" "${entry#*|}"; done
for entry in "${left_out[@]}"; do printf '  left out      %s: %s\n' "${entry%%|*}" "${entry#*|}"; done
for entry in "${excluded_cases[@]}"; do printf '  case left out %s: %s\n' "${entry%%|*}" "${entry#*|}"; done
unplaced=$(ctest --preset windows -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -vxF -f <(printf '%s\n' "${placed[@]}"))
[ -z "$unplaced" ] || echo "  left out      $(echo $unplaced): not yet placed in the gate or left out with a reason here"

# One Wine session stays open across the tests, so that each test program
# starts warm: a cold start under the emulator takes up to a minute. A
# persistent server keeps Wine's own services running between programs (a
# console program kept waiting instead makes the next one hang).
# Wine's RPC service starts with the session, not on first use: the first
# program to need it is the desktop process (explorer, started anew for each
# windowed program), whose RPC server thread dies under the emulator when
# its call on the missing service fails. The dead desktop leaves its cursor
# clipping window's X id behind, which the next program's first window
# gets again from the X server, and the X driver then unmaps that window as
# the clipping window after destroying it: an X error that ends the program.
# The service's start can fail under the emulator (the emulated processes
# crash now and then as they start): it is asked again until Wine's service
# manager says it runs, at the session's start and before each program, and
# a session whose start hangs (wineboot, services and net.exe all waiting,
# once) is ended and started anew.
start=$SECONDS
server="$CACHE/wine32-emu/lib/wine/wineserver"
service_state=$(mktemp)
rpc_service_runs() {
  timeout 120 scripts/wine32.sh sc.exe query rpcss >"$service_state" 2>&1 </dev/null &&
    grep -q RUNNING "$service_state"
}
# Called once the service was found not running. Output goes to a file:
# the services it starts would hold a pipe open.
start_rpc_service() {
  local try
  for try in 1 2 3; do
    timeout 180 scripts/wine32.sh net.exe start rpcss >/dev/null 2>&1 </dev/null
    [ $? -ne 124 ] || return 1
    rpc_service_runs && return 0
  done
  return 1
}
"$server" -p
if ! { rpc_service_runs || start_rpc_service; }; then
  echo "note: the emulated Wine session did not start its RPC service; starting the session again"
  "$server" -k 2>/dev/null
  "$server" -p
  start_rpc_service || echo "note: the emulated Wine session did not start its RPC service again"
fi
echo "  session ready after $((SECONDS - start)) s"

# The whole gate has a time limit of its own: one hanging program must not
# hold the rest of the test command to its own limit. The emulated Wine
# client now and then drops a program mid-run ("wine client error:180", in
# about one gate run of five on 2 loaded cores): a failed program runs once
# more, and a fault of ours fails both times.
# One program at a time: the desktop process, which survives now that the
# RPC service runs, hung with two programs that ran beside it (a windowed
# one and one of the script corpus, which started it), both waiting on it
# until it was ended by hand.
status=0
for name in "${gate_names[@]}"; do
  left=$((budget - (SECONDS - start)))
  if [ $left -le 0 ]; then
    echo "i686 emulated gate: stopped after its limit of $budget s, before $name"
    status=1
    break
  fi
  rpc_service_runs || { echo "note: the RPC service had stopped before $name; starting it again"; start_rpc_service; }
  env ${filter:+GTEST_FILTER=-$filter} timeout "$left" ctest --preset windows --repeat until-pass:2 -R "^$name\$"
  case $? in
    0) ;;
    124) echo "i686 emulated gate: stopped after its limit of $budget s, in $name"; status=1; break ;;
    *) status=1 ;;
  esac
done

rm -f "$service_state"
"$server" -k 2>/dev/null
echo "i686 emulated gate: $((SECONDS - start)) s"
exit $status
