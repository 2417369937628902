#!/usr/bin/env bash
# The checks CI runs beside the main build (scripts/test.sh --ci), each in its own build
# folder so they never disturb build-test/:
#   core   src/core and tests/core alone, with Qt hidden from CMake, then those tests;
#   clang  the whole tree with clang (warnings as errors), the core tests run;
#   tidy   clang-tidy with the checks in .clang-tidy over src/core and the C++ files changed
#          since the merge base with VNOVLA_TIDY_BASE (see tidy_files);
#   members  no class under src/ with more than 30 public members (scripts/public-members.py).
# Usage: scripts/ci-checks.sh [core|clang|tidy|members]...   (default: all four, in that order)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

timed() {
  local name=$1
  shift
  local start=$SECONDS
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

core_only() {
  cmake --no-warn-unused-cli -S . -B build-core -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVNOVLA_CORE_ONLY=ON \
    -DVNOVLA_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
  cmake --build build-core -j"$jobs"
  ctest --test-dir build-core -j"$jobs" --output-on-failure --no-tests=error
}

clang_build() {
  clang_configure
  cmake --build build-clang -j"$jobs"
  # The core tests prove the clang-built rules; the whole suite already ran on the GCC build.
  ctest --test-dir build-clang/tests/core -j"$jobs" --output-on-failure --no-tests=error
}

clang_configure() {
  cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DVNOVLA_WERROR=ON >/dev/null
}

# Every file of src/core (the rules; about fifty files, two minutes on two cores), and the
# C++ files changed since the merge base of HEAD with VNOVLA_TIDY_BASE (default origin/main;
# skipped when that base is unknown); VNOVLA_TIDY_BASE=all checks every file of the tree.
tidy_files() {
  local base=${VNOVLA_TIDY_BASE:-origin/main}
  if [[ "$base" == all ]]; then
    git ls-files -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp'
    return
  fi
  git ls-files -- 'src/core/*.cpp'
  if git rev-parse --verify -q "$base" >/dev/null; then
    git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" HEAD -- '*.cpp'
  fi
}

tidy() {
  # The clang build's compile commands; files Qt's code generators feed need that build done.
  [[ -f build-clang/compile_commands.json ]] || clang_configure
  local files=()
  local file
  while IFS= read -r file; do
    # Only files the build compiles have the flags clang-tidy needs.
    grep -q "\"file\": \"$PWD/$file\"" build-clang/compile_commands.json && files+=("$file")
  done < <(tidy_files | sort -u)
  echo "clang-tidy: ${#files[@]} files"
  [[ ${#files[@]} -eq 0 ]] && return
  printf '%s\n' "${files[@]}" | xargs -P"$jobs" -n4 clang-tidy -p build-clang --quiet 2>/dev/null
}

for step in "${@:-core clang tidy members}"; do
  for one in $step; do
    case "$one" in
      core) timed "core-only build" core_only ;;
      clang) timed "clang build" clang_build ;;
      tidy) timed "clang-tidy" tidy ;;
      members) timed "public members" python3 scripts/public-members.py ;;
      *) echo "ci-checks.sh: unknown check '$one'" >&2; exit 2 ;;
    esac
  done
done
