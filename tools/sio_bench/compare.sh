#!/usr/bin/env bash
# Starts the Socket.IO test server, measures the native client (sio-bench) and the
# Node socket.io-client (node_bench.js) against it, and prints both with their ratios.
#
#   tools/sio_bench/compare.sh [--rounds N] [--build DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
rounds=2000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--build DIR]" >&2; exit 2 ;;
  esac
done
if [[ ! -x "$build/sio-bench" ]]; then
  echo "compare.sh: $build/sio-bench is missing; build the sio-bench target first" >&2
  exit 1
fi

coproc SERVER { exec node "$root/tests/fixtures/sio/server.js"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r -t 20 word port <&"${SERVER[0]}"
if [[ "${word:-}" != listening ]]; then
  echo "compare.sh: the test server did not start" >&2
  exit 1
fi
url="http://127.0.0.1:$port/socket.io/"

# A first connection warms the server up, so that neither client pays for it.
"$build/sio-bench" --url "$url" --rounds 100 > /dev/null
native="$("$build/sio-bench" --url "$url" --rounds "$rounds")"
node="$(node "$here/node_bench.js" --url "$url" --rounds "$rounds")"

echo "native (sio-bench):"
echo "$native" | sed 's/^/  /'
echo "node (socket.io-client):"
echo "$node" | sed 's/^/  /'
echo "ratio native/node:"
join <(echo "$native" | sort) <(echo "$node" | sort) |
  awk '{ printf "  %s %.3f\n", $1, ($3 == 0 ? 0 : $2 / $3) }'
