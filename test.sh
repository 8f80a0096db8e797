#!/usr/bin/env bash
# Installs what is missing, checks the C++ sources against .clang-format, builds once with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors) and
# runs every test in that build, then builds the tests of the code that crosses threads
# under ThreadSanitizer and runs them. Prints the time of each stage. Extra arguments go to
# ctest for the first build alone (for example -L unit or -R Sandbox), and then the
# ThreadSanitizer stages are left out.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

# Leaks are reported by every test program and by the client the scripted runs start;
# lsan.supp names the few that belong to the system's libraries.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

clang_args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUDO_WARNINGS_AS_ERRORS=ON)
# Many tests wait on servers and timers rather than on the processor.
test_jobs=$(($(ludo_jobs) * 2 + 2))

thread_build() {
  ludo_configure build-threads Threads "${clang_args[@]}"
  cmake --build build-threads --target loop_tests platform_net_http_integration_test sio_client_tests
}

ludo_stage install ludo_install_packages
ludo_stage format ludo_check_format
ludo_stage "npm install" ludo_install_node_modules
ludo_stage build ludo_build build-test Sanitize "${clang_args[@]}"
ludo_stage test ctest --test-dir build-test --output-on-failure -j "$test_jobs" "$@"
[ $# -gt 0 ] && exit 0
ludo_stage "thread build" thread_build
ludo_stage "thread test" ctest --test-dir build-threads --output-on-failure -j "$test_jobs" -L threads
