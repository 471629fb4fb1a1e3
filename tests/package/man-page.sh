#!/usr/bin/env bash
# The man page made from docs/vindrel-find.md reads as a man page and names every option
# of vindrel-find --help.
set -euo pipefail
program=$1
page=$2
. "$(dirname "$0")/options.sh"

fail() { echo "man page: $*" >&2; exit 1; }

[ -s "$page" ] || fail "$page is missing"
source=$(zcat "$page" | sed 's/\\-/-/g')
grep -q '^\.TH "VINDREL-FIND" "1"' <<<"$source" || fail "no VINDREL-FIND(1) title"
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT EXAMPLES; do
  grep -q "^\.SH $section\$" <<<"$source" || fail "no $section section"
done
while read -r option; do
  grep -qF -- "$option" <<<"$source" || fail "does not name $option"
done < <(help_options "$program")

rendered=$(MANWIDTH=100 man -P cat -l "$page" 2>/dev/null)
grep -q '^VINDREL-FIND(1)' <<<"$rendered" || fail "man does not render it"
grep -q 'vindrel-find - find files' <<<"$rendered" || fail "no NAME line"
# Debris of markdown that the conversion did not take: a table row left as text (a line that
# begins or ends with '|'), or an escape written out ('\|', '\_', '\`', '\#').
debris=$(grep -nE '^ *\||\| *$|\\[|_`#]' <<<"$rendered" || true)
[ -z "$debris" ] || fail "markdown debris in the rendered page: $debris"
synopsis=$(sed -n '/^SYNOPSIS$/,/^[A-Z]/p' <<<"$rendered" | sed '1d;$d' | grep -v '^ *$' || true)
[ "$(sed 's/^ *//' <<<"$synopsis")" = "vindrel-find [OPTIONS] [LOCATION...]" ] ||
  fail "SYNOPSIS holds more than the usage line: $synopsis"
echo "man page: renders and names every option, without debris"
