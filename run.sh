#!/usr/bin/env bash
# Installs what is missing, builds, starts the sandbox backend and then the client.
# Extra arguments go to the client (for example --settings FILE or --offline-match 4).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ludo_install_packages
ludo_install_node_modules
ludo_build build RelWithDebInfo

sandbox_pid=""
if [ -f sandbox/index.js ]; then
  mkdir -p build/sandbox-data
  node sandbox/index.js --data-dir build/sandbox-data >build/sandbox.log 2>&1 &
  sandbox_pid=$!
  trap '[ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null || true' EXIT
  # The client's first requests go out at once: wait until every server listens.
  for _ in $(seq 1 100); do
    grep -q "sandbox ready" build/sandbox.log 2>/dev/null && break
    kill -0 "$sandbox_pid" 2>/dev/null || { echo "The sandbox did not start; see build/sandbox.log"; exit 1; }
    sleep 0.2
  done
  echo "Sandbox started (log: build/sandbox.log; one-time codes are written there)"
fi

./build/ludo "$@"
