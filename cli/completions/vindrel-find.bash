# bash completion for vindrel-find: its options, the values some of them take, folders for
# locations. Plain bash, so that it also works without the bash-completion helpers.

_vindrel_find() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local IFS=$'\n'
  COMPREPLY=()

  local word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [[ $word == -- ]] && { COMPREPLY=($(compgen -d -- "$cur")); return; }
  done

  case $prev in
    --format)
      COMPREPLY=($(compgen -W $'plain\nnull\ntable\njson' -- "$cur"))
      return ;;
    --encoding)
      COMPREPLY=($(compgen -W $'utf8\nutf16\nansi\noem' -- "$cur"))
      return ;;
    -a | --attr)
      local attributes=$'readonly\nhidden\nsystem\ndirectory\narchive\ndevice\nnormal\ntemporary\nsparsefile\nreparsepoint\ncompressed\noffline\nnotcontentindexed\nencrypted\nvirtual'
      if [[ $cur == *=* ]]; then
        COMPREPLY=($(compgen -P "${cur%%=*}=" -W $'ignore\nset\nunset\nanyset\nanyunset' -- "${cur#*=}"))
      else
        COMPREPLY=($(compgen -S = -W "$attributes" -- "$cur"))
        compopt -o nospace 2>/dev/null
      fi
      return ;;
    -p | --path | -X | --exclude-folder)
      COMPREPLY=($(compgen -d -S / -- "$cur"))
      compopt -o nospace 2>/dev/null
      return ;;
    -n | --name | -e | --extension | -f | --filter | -c | --contains | \
      --min-level | --max-level | -d | --max-depth | --min-size | --max-size | \
      --created-before | --created-after | --modified-before | --modified-after | --changed-within | --changed-before | \
      --accessed-before | --accessed-after)
      return ;;  # a value of the user's own
  esac

  if [[ $cur == -* ]]; then
    local options=$'--name\n--extension\n--path\n--no-subfolders\n--min-level\n--max-level\n--max-depth\n--exclude-folder\n--follow\n--no-follow\n--one-file-system\n--xdev\n--filter\n--all-attributes\n--hidden\n--attr\n--created-before\n--created-after\n--modified-before\n--modified-after\n--changed-within\n--changed-before\n--accessed-before\n--accessed-after\n--min-size\n--max-size\n--contains\n--case-sensitive\n--whole-word\n--excluded\n--empty\n--threaded\n--format\n--encoding\n--print0\n--explain\n--verbose\n--help\n--version\n--'
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  COMPREPLY=($(compgen -d -- "$cur"))
}

complete -o filenames -F _vindrel_find vindrel-find
