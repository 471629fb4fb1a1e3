#!/usr/bin/env bash
# The completions for bash, zsh and fish know every option of vindrel-find --help, parse in
# their shells, and complete each kind of word: option names, fixed values (also after '='),
# attribute names and states, folders, files for path lines, nothing for values of one's own.
set -euo pipefail
program=$1
dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/options.sh"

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

# bash: the file as bash-completion loads it, and the completion function called with the
# words readline makes of a line: split at blanks and at every '=' (COMP_WORDBREAKS), the
# cursor at the end of the line.
completion=/usr/share/bash-completion/bash_completion
[ -r "$completion" ] || fail "bash-completion is missing (scripts/install-deps installs it)"
registered=$(bash -c '. "$1"; . "$2"; complete -p vindrel-find' _ "$completion" "$dir/vindrel-find.bash")
[ "$registered" = "complete -F _vindrel_find vindrel-find" ] ||
  fail "bash: registered as '$registered'"
complete_bash() {
  bash -c '. "$1"; . "$2"; cd "$3"; COMP_LINE=$4; COMP_POINT=${#COMP_LINE}
           COMP_WORDS=(); word=
           for ((i = 0; i < ${#COMP_LINE}; i++)); do
             c=${COMP_LINE:i:1}
             if [[ $c == " " ]]; then
               [[ -n $word ]] && COMP_WORDS+=("$word"); word=
             elif [[ $c == "=" ]]; then
               [[ -n $word ]] && COMP_WORDS+=("$word"); COMP_WORDS+=("="); word=
             else
               word+=$c
             fi
           done
           # The word under the cursor: an empty one after a blank, else the last one.
           if [[ -n $word ]]; then COMP_WORDS+=("$word")
           elif [[ $COMP_LINE == *" " ]]; then COMP_WORDS+=(""); fi
           COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
           _vindrel_find vindrel-find "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
           printf "%s|" "${COMPREPLY[@]}"' \
    _ "$completion" "$dir/vindrel-find.bash" "$work" "$1"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/inner" "$work/-odd" "$work/sources"
touch "$work/notes.txt" "$work/src/main.c" "$work/sfile"
expect() {
  local want=$1 line=$2
  local got
  got=$(complete_bash "$line")
  [ "$got" = "$want" ] || fail "bash: '$line' gave '$got', expected '$want'"
}
# One case per kind of word: option names, fixed values (also joined by '='), attribute names
# and states, folders for locations and -X, folders and files for -p, values of the user's own.
cases=(
  '--format|'                       'vindrel-find --form'
  'plain|null|table|json|'          'vindrel-find --format '
  'json|'                           'vindrel-find --format=j'
  'plain|null|table|json|'          'vindrel-find --format='
  'utf8|utf16|'                     'vindrel-find --encoding=utf'
  'hidden=|'                        'vindrel-find -a hid'
  'set|'                            'vindrel-find -a hidden=s'
  'unset|'                          'vindrel-find --attr hidden=un'
  'ignore|set|unset|anyset|anyunset|' 'vindrel-find -a hidden='
  'src|sources|'                    'vindrel-find -n *.c s'
  "$work/src/inner|"                "vindrel-find -X $work/src/"
  "$work/src|$work/sources|"        "vindrel-find --exclude-folder $work/s"
  "$work/notes.txt|"                "vindrel-find -p $work/no"
  "$work/src/inner|$work/src/main.c|" "vindrel-find -p $work/src/"
  '-odd|'                           'vindrel-find -- -o'
  '|'                               'vindrel-find --min-size '
  '|'                               'vindrel-find --contains=x'
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  expect "${cases[i]}" "${cases[i + 1]}"
done

# fish: the same kinds of word, through its own completion query.
complete_fish() {
  (cd "$work" && fish -c 'source $argv[1]; complete -C $argv[2]' "$dir/vindrel-find.fish" "$1") |
    cut -f1 | tr '\n' '|'
}
fish_cases=(
  '--format|'                              'vindrel-find --form'
  'json|null|plain|table|'                 'vindrel-find --format '
  '--format=json|'                         'vindrel-find --format=j'
  'utf8|utf16|'                            'vindrel-find --encoding utf'
  'hidden=set|'                            'vindrel-find -a hidden=s'
  '--attr=hidden=unset|'                   'vindrel-find --attr=hidden=un'
  'sources/|src/|'                         'vindrel-find -n *.c s'
  "$work/src/inner/|"                      "vindrel-find -X $work/src/"
  "$work/notes.txt|"                       "vindrel-find -p $work/no"
  ''                                       'vindrel-find --min-size '
)
for ((i = 0; i < ${#fish_cases[@]}; i += 2)); do
  got=$(complete_fish "${fish_cases[i + 1]}")
  [ "$got" = "${fish_cases[i]}" ] ||
    fail "fish: '${fish_cases[i + 1]}' gave '$got', expected '${fish_cases[i]}'"
done

# zsh: the same kinds of word, through an interactive zsh that is sent the line and a Tab.
zsh_cases=(
  '--format|'                              'vindrel-find --form'
  'json|null|plain|table|'                 'vindrel-find --format '
  '--format=json|'                         'vindrel-find --format=j'
  'utf16|utf8|'                            'vindrel-find --encoding utf'
  'hidden=|'                               'vindrel-find -a hid'
  'hidden=set|'                            'vindrel-find -a hidden=s'
  '--attr=hidden=unset|'                   'vindrel-find --attr=hidden=un'
  'notes.txt|'                             "vindrel-find -p $work/no"
  ''                                       'vindrel-find --min-size '
)
for ((i = 0; i < ${#zsh_cases[@]}; i += 2)); do
  got=$(cd "$work" && timeout 60 zsh "$here/zsh-complete.zsh" "$dir" "${zsh_cases[i + 1]}" |
          tr '\n' '|')
  [ "$got" = "${zsh_cases[i]}" ] ||
    fail "zsh: '${zsh_cases[i + 1]}' gave '$got', expected '${zsh_cases[i]}'"
done
echo "completions: every option known; bash, fish and zsh complete as expected"
