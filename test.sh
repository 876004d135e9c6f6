#!/usr/bin/env bash
# Sets up a machine if needed, builds, and runs every test. Extra arguments go to ctest
# (for example: ./test.sh -R string). When VELMORA_TIMINGS names a file, the wall-clock
# and processor times of the build and of the test run are appended to it (.ci/run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap

# Runs a step and notes its wall time and the processor time (user + system) of all its
# processes, as the shell's `times` counts them for its finished children.
timed() {
    local label=$1
    shift
    local start=$SECONDS status=0 before after
    before=$(mktemp)
    after=$(mktemp)
    times > "$before"
    "$@" || status=$?
    times > "$after"
    if [ -n "${VELMORA_TIMINGS:-}" ]; then
        awk -v label="$label" -v wall=$((SECONDS - start)) '
            function seconds(t,  p) { split(t, p, "m"); sub("s", "", p[2]); return p[1] * 60 + p[2] }
            FNR == 2 { cpu[FILENAME] = seconds($1) + seconds($2) }
            END { printf "  %-6s %6d s wall, %7.0f s processor time (user + system)\n", label, wall, cpu[ARGV[2]] - cpu[ARGV[1]] }
        ' "$before" "$after" >> "$VELMORA_TIMINGS"
    fi
    rm -f "$before" "$after"
    return $status
}

timed build scripts/build
# One CTest run for all tests: gl tests start their own Xvfb from their test main, all
# others run offscreen; the shared Xvfb is there for tests that draw with the display set.
timed tests xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)" "$@"
