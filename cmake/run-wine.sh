#!/bin/sh
# Runs a Windows program under 64-bit wine as the tests need it: nothing of wine's own on
# standard error, no offer to install .NET or the HTML engine, in a wine prefix of its own
# (WINEPREFIX, by default planegeo-wine in the user's cache directory). Debian's wine64 keeps
# its programs off the PATH, in /usr/lib/wine.
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/planegeo-wine}
export WINEDEBUG WINEDLLOVERRIDES WINEPREFIX

find_first() {
  for p in "$@"; do
    if command -v "$p" >/dev/null 2>&1; then
      echo "$p"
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

# The wine server and wine's own services outlive the program that starts them, and keep the
# standard streams they were given: a test that reads the program's output to its end would wait
# for them. So they are started here, before the program, on /dev/null (and the prefix made if
# it is new), and the server is kept for a minute after its last program. When it runs already,
# this does nothing; concurrent runs wait for each other here.
mkdir -p "$(dirname "$WINEPREFIX")"
flock -o "$WINEPREFIX.lock" sh -c \
  '"$2" -p60 || exit 0; "$1" wineboot' sh "$wine" "$server" </dev/null >/dev/null 2>&1
exec "$wine" "$@"
