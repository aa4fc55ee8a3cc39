#!/bin/sh
# Runs a Windows program under 64-bit wine as the tests need it: nothing of wine's own on
# standard error, no offer to install .NET or the HTML engine, in a wine prefix of its own
# (WINEPREFIX, by default planegeo-wine in the user's cache directory). Debian's wine64 keeps
# its programs off the PATH, in /usr/lib/wine. Exits with the program's status.
#
# The wine server and wine's own services outlive the program that starts them, and keep the
# standard streams they were given: a test that reads the program's output to its end would wait
# for them. So the server is started here, on /dev/null, before the program, and kept for
# PLANEGEO_WINE_KEEP seconds (by default 60, at least 15) after its last program.
#
# Several programs may start at once, and a server ends that long after its last program: a wine
# that meets a server that is ending tries again for about 5 s, and fails (status 1, nothing on
# standard output) when the server takes longer to end. So every start goes through a lock beside
# the prefix ($WINEPREFIX.lock), which makes the prefix and starts the server when there is none,
# notes it ($WINEPREFIX.server: "PID kept"), and notes the time ($WINEPREFIX.used) when a program
# starts or ends. The noted server, used within the last KEEP - 10 seconds, lasts at least 10 s
# more: long enough for the program to connect. Any other server may be about to end: the start
# waits up to 15 s for it to end and starts a new one; one that outlasts the wait is noted as seen
# ("PID seen") and used as it is.
#
# A start that fails all the same, with status 1, is retried once, with a line on standard error;
# a program that fails on its own never is. They are told apart by the state of the noted server
# that ran before the start, seen when wine has ended: a program that ran under it keeps it, and
# it lasts KEEP seconds after its last program. So the program cannot have run when that server
# still holds its lock but no longer accepts programs (it is ending), or when it has gone and no
# server runs now, or only one that started after wine ended (a wine that finds no server waits
# 0.1 s and more before it starts one, and ends at once when it gives up). A start on a server
# not noted here is not retried.
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/planegeo-wine}
keep=${PLANEGEO_WINE_KEEP:-60}
export WINEDEBUG WINEDLLOVERRIDES WINEPREFIX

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
mkdir -p "$WINEPREFIX"
used=$WINEPREFIX.used
noted=$WINEPREFIX.server

# The process id of the running server of the prefix, empty when none runs: the holder of the
# lock on the server's lock file (in /tmp/.wine-UID, or the directory Debian's wine names in
# the prefix).
server_pid() {
  dir=/tmp/.wine-$(id -u)
  [ -r "$WINEPREFIX/wineserver" ] && dir=/tmp/$(cat "$WINEPREFIX/wineserver")
  ids=$(stat -L -c '%d %i' "$WINEPREFIX" | { read -r d i && printf '%x-%x' "$d" "$i"; })
  lock=$dir/server-$ids/lock
  [ -e "$lock" ] || return 0
  awk -v ino=":$(stat -c %i "$lock")\$" '$2 == "POSIX" && $6 ~ ino { print $5; exit }' /proc/locks
}

# Whether the server $1 still listens on its socket: a server that is ending closes it first.
server_listens() {
  sockets=$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n')
  [ -n "$sockets" ] || return 1
  echo "$sockets" | awk 'NR == FNR { mine[$1] = 1; next }
    $4 == "00010000" && $8 == "socket" && ($7 in mine) { found = 1 }
    END { exit !found }' - /proc/net/unix
}

# The time since the machine started in clock ticks: now, or when the process $1 started.
ticks_now() {
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%d\n", $1 * hz }' /proc/uptime
}
ticks_started() {
  sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $20 }'
}

# Whether wine, ended at $1 ticks, cannot have run the program under the server $2 noted here
# that ran before it, nor under any other.
never_ran() {
  now_pid=$(server_pid)
  if [ "$now_pid" = "$2" ]; then
    ! server_listens "$2"
    return
  fi
  [ -z "$now_pid" ] && return 0
  now_started=$(ticks_started "$now_pid")
  [ -n "$now_started" ] && [ "$now_started" -gt "$1" ]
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
        echo "$(server_pid) kept" >"$noted"
        return 0
        ;;
      2) ;; # one runs already
      *) return 1 ;;
    esac
    pid=$(server_pid)
    case $(cat "$noted" 2>/dev/null) in
      "$pid seen") return 0 ;;
      "$pid kept")
        if [ -e "$used" ] && [ $(($(date +%s) - $(stat -c %Y "$used"))) -lt $((keep - 10)) ]; then
          return 0
        fi
        ;;
    esac
    if [ $waited = 1 ]; then
      [ -n "$pid" ] && echo "$pid seen" >"$noted"
      return 0
    fi
    timeout 15 "$server" -w </dev/null >/dev/null 2>&1 3<&- 9>&-
    waited=1
  done
}

child=
trap '[ -n "$child" ] && kill -TERM "$child" 2>/dev/null' TERM INT HUP
# The program's standard input, kept for it: a program started in the background here would
# otherwise read /dev/null. A closed one is read as /dev/null.
if (exec 3<&0) 2>/dev/null; then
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
  [ "$before kept" = "$(cat "$noted" 2>/dev/null)" ] || before=
  exec 9>&-
  "$wine" "$@" 0<&3 3<&- &
  child=$!
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
  done
  ended=$(ticks_now)
  child=
  touch "$used"
  if [ "$status" = 1 ] && [ $attempt = 1 ] && [ -n "$before" ] && never_ran "$ended" "$before"
  then
    echo "run-wine.sh: wine ended with status 1 before the program ran, its server ending;" \
      "starting it once more" >&2
    continue
  fi
  break
done
exit "$status"
