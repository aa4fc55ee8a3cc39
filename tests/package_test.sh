#!/bin/sh
# Installs the build under a temporary prefix and builds the Debian package; checks that both
# carry the two programs, their compressed manual pages, the copyright file and the changelog,
# that the installed programs run, and that lintian finds no error and no warning in the package.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
source=$(dirname "$0")/..
for f in bin/crossbench bin/gimbalt share/man/man1/crossbench.1.gz share/man/man1/gimbalt.1.gz \
         share/doc/planegeo/copyright share/doc/planegeo/changelog.gz; do
  test -f "$work/prefix/$f" || { echo "not installed: $f"; exit 1; }
done
for page in crossbench gimbalt; do
  gzip -dc "$work/prefix/share/man/man1/$page.1.gz" | cmp -s - "$source/doc/$page.1" ||
    { echo "installed $page.1.gz is not doc/$page.1"; exit 1; }
done
out=$(printf '0 0 1 0 0 0 0 1\n' | "$work/prefix/bin/crossbench")
case $out in *"Lines intersect"*) ;; *) echo "installed crossbench: $out"; exit 1 ;; esac
out=$(printf '10 20 30 0 0 5 0 0 0\n' | "$work/prefix/bin/gimbalt")
case $out in *"zrot = 35.000000"*) ;; *) echo "installed gimbalt: $out"; exit 1 ;; esac

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
cat "$work/contents"
for f in ./usr/bin/crossbench ./usr/bin/gimbalt ./usr/share/man/man1/crossbench.1.gz \
         ./usr/share/man/man1/gimbalt.1.gz ./usr/share/doc/planegeo/copyright \
         ./usr/share/doc/planegeo/changelog.gz; do
  grep -qx "$f" "$work/contents" || { echo "not in the package: $f"; exit 1; }
done
dpkg-deb -f "$deb" Package Version Architecture Section Depends Description
test "$(dpkg-deb -f "$deb" Package)" = planegeo
dpkg-deb -f "$deb" Depends | grep -q libc6
# lintian prints nothing for a package without any error, warning or note.
report=$(lintian --allow-root --fail-on error,warning "$deb" 2>&1) || { echo "$report"; exit 1; }
test -z "$report" || { echo "$report"; exit 1; }
