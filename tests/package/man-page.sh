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
echo "man page: renders and names every option"
