#!/bin/sh
# Runs a Windows program under 64-bit wine as the tests need it: nothing of wine's own on
# standard error, no offer to install .NET or the HTML engine, in a wine prefix of its own
# (WINEPREFIX, by default planegeo-wine in the user's cache directory). Debian's wine64 keeps
# its programs off the PATH, in /usr/lib/wine. Exits with the program's status.
#
# The wine server and wine's own services outlive the program that starts them, and keep the
# standard streams they were given: a test that reads the program's output to its end would wait
# for them. So the server is started here, on /dev/null, before the program, and kept for
# PLANEGEO_WINE_KEEP seconds (by default 60, at least 15) after its last program; a server that
# wine itself must start is started so too.
#
# Several programs may start at once, and a server ends that long after its last program: wine
# connects to a server that is ending as to any other, and fails. So every start goes through a
# lock beside the prefix ($WINEPREFIX.lock), which makes the prefix and starts the server when
# there is none, and notes the time ($WINEPREFIX.used) when a program starts or ends. A server
# used within the last KEEP - 10 seconds lasts at least 10 s more, long enough for the program to
# connect; one whose last use is older may be about to end: the start waits up to 15 s for it to
# end, and starts a new one.
#
# A start that fails all the same, with status 1, is retried once, with a line on standard error.
# It is told from a program that fails on its own by the server's state: a program that runs
# keeps its server, and the server lasts for a time after it, so when the server that was running
# just before the start has gone right after the program's end, without wine starting one of its
# own in between, the program cannot have run. A program that fails on its own is never retried.
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/planegeo-wine}
keep=${PLANEGEO_WINE_KEEP:-60}
export WINEDEBUG WINEDLLOVERRIDES WINEPREFIX

# Started by wine as its server (WINESERVER below), with no argument or -d: the real server, kept
# as long, on /dev/null, and a note in the file $PLANEGEO_WINE_STARTED that wine started one.
if [ -n "$PLANEGEO_WINESERVER" ] && { [ $# -eq 0 ] || [ "$1" = -d ]; }; then
  "$PLANEGEO_WINESERVER" -p"$keep" "$@" </dev/null >/dev/null 2>&1
  status=$?
  [ -n "$PLANEGEO_WINE_STARTED" ] && echo "$status" >>"$PLANEGEO_WINE_STARTED"
  exit $status
fi

find_first() {
  for p in "$@"; do
    if command -v "$p" >/dev/null 2>&1; then
      command -v "$p"
      return
    fi
  done
}
wine=$(find_first wine64 /usr/lib/wine/wine64)
server=$(find_first wineserver64 wineserver /usr/lib/wine/wineserver64)
if [ -z "$wine" ] || [ -z "$server" ]; then
  echo "run-wine.sh: wine64 or wineserver not found" >&2
  exit 127
fi
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
mkdir -p "$WINEPREFIX"
used=$WINEPREFIX.used

# The process id of the running server of the prefix, empty when none runs: the holder of the
# lock on the server's lock file (in /tmp/.wine-UID, or the directory Debian's wine names in
# the prefix).
server_pid() {
  dir=/tmp/.wine-$(id -u)
  [ -r "$WINEPREFIX/wineserver" ] && dir=/tmp/$(cat "$WINEPREFIX/wineserver")
  lock=$dir/server-$(stat -L -c '%d %i' "$WINEPREFIX" | { read -r d i && printf '%x-%x' "$d" "$i"; })/lock
  [ -e "$lock" ] || return 0
  awk -v ino=":$(stat -c %i "$lock")\$" '$2 == "POSIX" && $6 ~ ino { print $5; exit }' /proc/locks
}

# Under the lock: a server that lasts, and the prefix made and wine's services started when the
# server is new. Fails when the server cannot start.
start_server() {
  waited=0
  while :; do
    "$server" -p"$keep" </dev/null >/dev/null 2>&1 3<&- 9>&-
    case $? in
      0)
        "$wine" wineboot </dev/null >/dev/null 2>&1 3<&- 9>&-
        return 0
        ;;
      2) ;; # one runs already
      *) return 1 ;;
    esac
    if [ $waited = 1 ] ||
      { [ -e "$used" ] && [ $(($(date +%s) - $(stat -c %Y "$used"))) -lt $((keep - 10)) ]; }; then
      return 0
    fi
    timeout 15 "$server" -w </dev/null >/dev/null 2>&1 3<&- 9>&-
    waited=1
  done
}

child=
trap '[ -n "$child" ] && kill -TERM "$child" 2>/dev/null' TERM INT HUP
started=${TMPDIR:-/tmp}/planegeo-wine-started.$$
# The program's standard input, kept for it: a program started in the background here would
# otherwise read /dev/null. A closed one is read as /dev/null.
if { true <&0; } 2>/dev/null; then
  exec 3<&0
else
  exec 3</dev/null
fi
for attempt in 1 2; do
  exec 9>"$WINEPREFIX.lock"
  if ! flock -w 600 9; then
    echo "run-wine.sh: the lock $WINEPREFIX.lock is held for ten minutes" >&2
    exit 1
  fi
  if ! start_server; then
    echo "run-wine.sh: wineserver cannot start" >&2
    exit 1
  fi
  touch "$used"
  before=$(server_pid)
  exec 9>&-
  rm -f "$started"
  WINESERVER=$self PLANEGEO_WINESERVER=$server PLANEGEO_WINE_STARTED=$started \
    "$wine" "$@" 0<&3 3<&- 9>&- &
  child=$!
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
  done
  child=
  touch "$used"
  if [ "$status" = 1 ] && [ $attempt = 1 ] && [ -n "$before" ] && [ ! -e "$started" ] &&
    [ "$(server_pid)" != "$before" ]; then
    echo "run-wine.sh: wine ended with status 1 before the program ran, as its server ended; starting it once more" >&2
    continue
  fi
  break
done
rm -f "$started"
exit "$status"
