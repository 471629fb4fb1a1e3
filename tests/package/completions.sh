#!/usr/bin/env bash
# The completions for bash, zsh and fish know every option of vindrel-find --help, parse in
# their shells, and bash's completes options, formats, attribute states and folders.
set -euo pipefail
program=$1
dir=$2
. "$(dirname "$0")/options.sh"

fail() { echo "completions: $*" >&2; exit 1; }

options=$(help_options "$program")
[ -n "$options" ] || fail "no options in --help"
for file in vindrel-find.bash _vindrel-find vindrel-find.fish; do
  while read -r option; do
    name=${option#--}
    grep -q -- "$name" "$dir/$file" || fail "$file does not know $option"
  done <<<"$options"
done

bash -n "$dir/vindrel-find.bash" || fail "vindrel-find.bash does not parse"
command -v zsh >/dev/null || fail "zsh is missing (scripts/install-deps installs it)"
zsh -n "$dir/_vindrel-find" || fail "_vindrel-find does not parse"
command -v fish >/dev/null || fail "fish is missing (scripts/install-deps installs it)"
fish --no-execute "$dir/vindrel-find.fish" || fail "vindrel-find.fish does not parse"

# Completes as bash would: the words so far, the cursor in the last one.
complete_bash() {
  bash -c '. "$1"; shift; cd "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
           _vindrel_find; printf "%s|" "${COMPREPLY[@]}"' _ "$dir/vindrel-find.bash" "$work" "$@"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/-odd"
expect() {
  local want=$1; shift
  local got
  got=$(complete_bash "$@")
  [ "$got" = "$want" ] || fail "bash: '$*' gave '$got', expected '$want'"
}
expect '--format|' vindrel-find --form
expect 'plain|null|table|json|' vindrel-find --format ''
expect 'hidden=|' vindrel-find -a hid
expect 'hidden=unset|' vindrel-find -a hidden=un
expect 'src|' vindrel-find -n '*.c' s
expect '-odd|' vindrel-find -- -o
expect '|' vindrel-find --min-size ''
echo "completions: every option known; bash completes as expected"
