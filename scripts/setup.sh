# Shared set-up for run.sh and test.sh: installs what is missing, then builds.
# Sourced, not run.

LUDO_DEBIAN_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang lld libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libcurl4-openssl-dev libboost1.81-dev libssl-dev
  nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openssl ca-certificates
)

ludo_missing_packages() {
  local missing=()
  for p in "${LUDO_DEBIAN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  echo "${missing[@]}"
}

ludo_install_packages() {
  local missing
  missing=$(ludo_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# npm packages of every Node program in the tree, from its committed lock file.
ludo_install_node_modules() {
  local dir
  for dir in sandbox; do
    [ -f "$dir/package.json" ] || continue
    if [ ! -d "$dir/node_modules" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
      echo "Installing npm packages in $dir"
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
  done
}

# ludo_configure DIR TYPE [CMAKE ARGS...]: configures one build directory, once.
ludo_configure() {
  local dir=$1 type=$2
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
}

# ludo_build DIR TYPE [CMAKE ARGS...]: configures (once) and builds everything.
ludo_build() {
  ludo_configure "$@"
  cmake --build "$1"
}

# ludo_stage NAME COMMAND...: runs one stage of a script and prints how long it took, so
# that a slowdown shows in every run. The command is not tested with || or if, which would
# switch off `set -e` inside it: a stage that fails ends the script there.
ludo_stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  printf '== %s: %d s\n' "$name" $((SECONDS - start))
}

# The C++ sources as git knows them, NUL-separated.
ludo_cxx_sources() {
  git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h'
}

# Fails, naming the places, when a C++ source differs from the repository's .clang-format;
# `ludo_cxx_sources | xargs -0 clang-format -i` formats them.
ludo_check_format() {
  ludo_cxx_sources | xargs -0 clang-format --dry-run --Werror
}

ludo_jobs() {
  nproc 2>/dev/null || echo 2
}
