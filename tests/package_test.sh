#!/bin/sh
# Installs the build under a temporary prefix and builds the Debian package; checks that both
# carry the two programs and their manual pages, and that the installed programs run.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/crossbench bin/gimbalt share/man/man1/crossbench.1 share/man/man1/gimbalt.1; do
  test -f "$work/prefix/$f" || { echo "not installed: $f"; exit 1; }
done
out=$(printf '0 0 1 0 0 0 0 1\n' | "$work/prefix/bin/crossbench")
case $out in *"Lines intersect"*) ;; *) echo "installed crossbench: $out"; exit 1 ;; esac
out=$(printf '10 20 30 0 0 5 0 0 0\n' | "$work/prefix/bin/gimbalt")
case $out in *"zrot = 35.000000"*) ;; *) echo "installed gimbalt: $out"; exit 1 ;; esac

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
cat "$work/contents"
for f in ./usr/bin/crossbench ./usr/bin/gimbalt ./usr/share/man/man1/crossbench.1 \
         ./usr/share/man/man1/gimbalt.1; do
  grep -qx "$f" "$work/contents" || { echo "not in the package: $f"; exit 1; }
done
dpkg-deb -f "$deb" Package Version Architecture Section Depends Description
test "$(dpkg-deb -f "$deb" Package)" = planegeo
dpkg-deb -f "$deb" Depends | grep -q libc6
