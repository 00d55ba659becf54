#!/bin/sh
# Runs a command with an accessibility bus beside the session bus that the
# caller provides (dbus-run-session), so that Qt's AT-SPI bridge turns
# accessibility on and widgets send their accessibility events, as they do
# while a screen reader runs.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -ge 50 ]; then
    echo "the accessibility bus did not start" >&2
    kill "$launcher"
    exit 1
  fi
  sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
status=$?
kill "$launcher"
exit $status
