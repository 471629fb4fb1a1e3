#!/usr/bin/env zsh
# Prints, one a line and sorted, what zsh completes for the line $2 (the cursor at its end)
# with the completion functions of the folder $1: an interactive zsh in a pseudo-terminal,
# whose compadd prints each candidate as it is added, is sent the line and a Tab.
zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z 'zstyle ":completion:*" list-grouped false; zstyle ":completion:*" insert-tab false'
zpty -w z 'zstyle ":completion:*" matcher-list ""'
zpty -w z 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return $?; fi
  local -a __hits __dscr
  if (( $@[(I)-d] )); then __dscr=( "${(@P)${@[$[${@[(I)-d]}+1]]}}" ); fi
  builtin compadd -A __hits -D __dscr "$@"
  setopt localoptions norcexpandparam extendedglob
  typeset -A apre hpre hsuf asuf
  zparseopts -E P:=apre p:=hpre S:=asuf s:=hsuf
  local h
  for h in $__hits; do print -r -- "<C>$IPREFIX${apre[-P]}$h${asuf[-S]}</C>"; done
}'
zpty -w z 'bindkey "^I" complete-word; zstyle ":completion:*" completer _complete'
zpty -w z "print -r -- '<READY>'"
zpty -r z line '*<READY>*'
zpty -r z line '*<READY>*'
zpty -w -n z "$2"$'\t'
zpty -w z $'\C-u'"print -r -- '<DONE>'"
local out more
zpty -r z out '*<DONE>*'
zpty -r z more '*<DONE>*'
out+=$more
print -r -- "$out" | grep -ao '<C>.*</C>' | sed 's/<C>//; s/<\/C>//' | sort -u
zpty -d z
