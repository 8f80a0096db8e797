#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ludo_install_packages
ludo_install_node_modules

ludo_build build RelWithDebInfo
ctest --test-dir build --output-on-failure -j "$(ludo_jobs)" "$@"

ludo_build build-asan Asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(ludo_jobs)" -L unit "$@"
