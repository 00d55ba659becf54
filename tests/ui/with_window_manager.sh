#!/bin/sh
# Runs a command on the current X display with a window manager, as on a
# desktop: without one, no window becomes active again after a dialog closes.
openbox &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -ge 50 ]; then
    echo "the window manager did not start" >&2
    kill "$manager"
    exit 1
  fi
  sleep 0.1
done
"$@"
status=$?
kill "$manager"
exit $status
