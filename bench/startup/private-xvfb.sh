# Sourced by the start-up benchmarks: a private Xvfb of 1280 x 1024 for the run. start_xvfb
# needs $work (a folder of the script's own); it leaves the display in $display and the
# server's process in $xvfb_pid, for the script's own clean-up to stop.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not come up" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    display=":$(tr -d '\n' <"$work/display")"
}
