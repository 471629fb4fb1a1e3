#!/usr/bin/env bash
# Builds the Debian package from the build tree, has lintian judge it (nothing at warning
# level or above), unpacks it into a temporary root, checks what it holds and declares, and
# runs vindrel-find from there.
set -euo pipefail
build=$1
version=$2

fail() { echo "debian package: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = vindrel ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
# The description's lines are the text as written: no list separator from the build leaks in.
description=$(dpkg-deb -f "$deb" Description)
if grep -n '^ *;' <<<"$description" >&2; then fail "stray ';' in the description"; fi
grep -q '^ standard output (vindrel-find)\.$' <<<"$description" || fail "description: $description"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 'libstdc\+\+6' 'libicu[0-9]' 'libqt6widgets6' 'libqt6dbus6' 'libfmt[0-9]' \
               qt6-qpa-plugins; do
  grep -Eq "(^|, )$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# Lintian says "E:" for errors and "W:" for warnings; information and pedantic notes pass.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian failed"; }
if grep -E '^[EW]: ' "$work/lintian.log" >&2; then fail "lintian found the faults above"; fi

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/vindrel-find usr/bin/vindrel \
            usr/share/applications/vindrel.desktop \
            usr/share/icons/hicolor/scalable/apps/vindrel.svg \
            usr/share/metainfo/io.vindrel.Vindrel.metainfo.xml \
            usr/share/man/man1/vindrel-find.1.gz usr/share/man/man1/vindrel.1.gz \
            usr/share/doc/vindrel/copyright usr/share/doc/vindrel/changelog.gz \
            usr/share/bash-completion/completions/vindrel-find \
            usr/share/zsh/vendor-completions/_vindrel-find \
            usr/share/fish/vendor_completions.d/vindrel-find.fish; do
  [ -f "$work/root/$file" ] || fail "missing $file"
done

# The changelog's newest entry is this version, so that a release is never shipped
# without one.
zcat "$work/root/usr/share/doc/vindrel/changelog.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the changelog's newest entry is $logged, not $version"

got=$("$work/root/usr/bin/vindrel-find" --version)
[ "$got" = "vindrel-find $version" ] || fail "--version printed '$got'"
# It searches from there too.
mkdir -p "$work/tree/sub" && touch "$work/tree/sub/found.txt"
got=$("$work/root/usr/bin/vindrel-find" -e txt "$work/tree" 2>/dev/null)
[ "$got" = "$work/tree/sub/found.txt" ] || fail "a search printed '$got'"
echo "debian package: $(basename "$deb") holds both programs and runs; Depends: $depends"
