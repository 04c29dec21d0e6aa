# Shared by the scripts: the project root and a configured, built tree.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

# build_tree <dir> <cmake args...>: configure once, then build everything.
build_tree() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# phony_targets <dir> <regex>: the build targets of a configured tree whose names match.
phony_targets() {
  ninja -C "$1" -t targets all | sed -n 's/^\([^:/]*\): phony$/\1/p' | grep -xE "$2" | sort -u || true
}

# build_targets <dir> <targets...> -- <cmake args...>: configure only a tree that was never
# configured (ninja re-runs CMake itself when a CMake file changed), then build the targets.
build_targets() {
  local dir="$1"; shift
  local targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  fi
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
}
