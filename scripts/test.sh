#!/usr/bin/env bash
# Builds Ondulor and runs every test, headless, in build/; then builds the whole
# tree again with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ (or $ONDULOR_SANITIZE_BUILD_DIR) and runs every test there. Fails when either suite
# fails, and ends with the CTest summary line of each, the sanitizer suite's last.
# ONDULOR_SUITES=normal or ONDULOR_SUITES=sanitize runs only that suite.
set -euo pipefail
scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$scripts_dir/setup.sh"
source_dir=$(dirname "$scripts_dir")
export QT_QPA_PLATFORM=offscreen

summaries=()
failed=0

# run_suite NAME FOLDER: CTest over the built FOLDER; its summary line is kept for
# the end of the output.
run_suite() {
    local name=$1 folder=$2 status=0 summary
    mkdir -p "$folder/Testing"
    (cd "$folder" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300) 2>&1 \
        | tee "$folder/Testing/suite.log" || status=$?
    summary=$(grep -E '^[0-9]+% tests passed' "$folder/Testing/suite.log" | tail -n 1) || summary="no summary"
    summaries+=("$(printf '%-10s %s' "$name:" "$summary")")
    ((status == 0)) || failed=1
}

# The sanitizer build: the same tree with ONDULOR_SANITIZE, without the optimiser's
# longest passes and with line tables only, which halves its compile time and still
# gives every report its file and line. The benchmarks are left out: their figures
# mean nothing under the sanitizers, and the normal suite already runs each once.
build_sanitized() {
    local build_dir=${ONDULOR_SANITIZE_BUILD_DIR:-$source_dir/build-sanitize}
    if [[ ! -f $build_dir/CMakeCache.txt ]]; then
        cmake -S "$source_dir" -B "$build_dir" -G Ninja -DONDULOR_SANITIZE=ON \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g1" \
            -DONDULOR_BUILD_BENCHMARKS=OFF
    fi
    cmake --build "$build_dir" --parallel "$(nproc)"
    ONDULOR_BUILT_DIR=$build_dir
}

suites=${ONDULOR_SUITES:-normal sanitize}
[[ " $suites " == *" normal "* || " $suites " == *" sanitize "* ]] ||
    { echo "ONDULOR_SUITES names no suite: normal, sanitize or both" >&2; exit 2; }

if [[ " $suites " == *" normal "* ]]; then
    ondulor_build
    run_suite normal "$ONDULOR_BUILT_DIR"
fi

if [[ " $suites " == *" sanitize "* ]]; then
    build_sanitized
    # The first report of either sanitizer fails its test; leaks are looked for
    # at every exit. The suppressions name only libraries that are not ours.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
    LSAN_OPTIONS=suppressions=$source_dir/tests/sanitizers/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_suite sanitize "$ONDULOR_BUILT_DIR"
fi

echo
printf '%s\n' "${summaries[@]}"
exit "$failed"
