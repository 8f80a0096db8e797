#!/usr/bin/env bash
# Installs what is missing, builds once with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in that build. Prints the time of each
# stage. Extra arguments go to ctest (for example -L unit or -R Sandbox).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

# Leaks are reported by every test program and by the client the scripted runs start;
# lsan.supp names the few that belong to the system's libraries.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

ludo_stage install ludo_install_packages
ludo_stage "npm install" ludo_install_node_modules
ludo_stage build ludo_build build-test Sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# Many tests wait on servers and timers rather than on the processor.
ludo_stage test ctest --test-dir build-test --output-on-failure -j "$(($(ludo_jobs) * 2 + 2))" "$@"
