# bash completion for vindrel-find: its options, the values some of them take, folders for
# locations and path lines. Built on the bash-completion package's helpers.

_vindrel_find() {
  local cur prev words cword split
  # '=' joins an option to its value (--format=json) and a name to its state (hidden=set), so
  # the words are read whole across it; -s splits --opt=value into the option and its value.
  _init_completion -s -n = || return

  local i
  for ((i = 1; i < cword; i++)); do
    if [[ ${words[i]} == -- ]]; then
      _filedir -d
      return
    fi
  done

  case $prev in
    --format)
      COMPREPLY=($(compgen -W 'plain null table json' -- "$cur"))
      return ;;
    --encoding)
      COMPREPLY=($(compgen -W 'utf8 utf16 ansi oem' -- "$cur"))
      return ;;
    -a | --attr)
      if [[ $cur == *=* ]]; then
        COMPREPLY=($(compgen -W 'ignore set unset anyset anyunset' -- "${cur#*=}"))
        # Readline replaces only what follows the '=' where '=' breaks words (the default);
        # elsewhere it replaces the whole NAME=STATE.
        [[ $COMP_WORDBREAKS == *=* ]] || COMPREPLY=("${COMPREPLY[@]/#/${cur%%=*}=}")
      else
        COMPREPLY=($(compgen -S = -W 'readonly hidden system directory archive device normal
          temporary sparsefile reparsepoint compressed offline notcontentindexed encrypted
          virtual' -- "$cur"))
        compopt -o nospace 2>/dev/null  # (fails only outside a completion)
      fi
      return ;;
    -p | --path)
      # A folder and a mask: folders to walk down, and the files already there.
      _filedir
      return ;;
    -X | --exclude-folder)
      _filedir -d
      return ;;
    -n | --name | -e | --extension | -f | --filter | -c | --contains | \
      --min-level | --max-level | -d | --max-depth | --min-size | --max-size | \
      --created-before | --created-after | --modified-before | --modified-after | \
      --changed-within | --changed-before | --accessed-before | --accessed-after)
      return ;;  # a value of the user's own
  esac
  # An option given as --opt=value that takes no value: nothing to offer.
  $split && return

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--name --extension --path --no-subfolders --min-level
      --max-level --max-depth --exclude-folder --follow --no-follow --one-file-system --xdev
      --filter --all-attributes --hidden --attr --created-before --created-after
      --modified-before --modified-after --changed-within --changed-before --accessed-before
      --accessed-after --min-size --max-size --contains --case-sensitive --whole-word
      --excluded --empty --threaded --format --encoding --print0 --explain --verbose --help
      --version --' -- "$cur"))
    return
  fi
  _filedir -d
}

complete -F _vindrel_find vindrel-find
