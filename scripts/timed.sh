# Sourced by test.sh and .ci/run.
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
