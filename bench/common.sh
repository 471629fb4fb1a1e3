# shellcheck shell=bash disable=SC2034,SC2154
# Shared by bench/compare and bench/scale (sourced, never run): the binaries under test, the
# peer tools, the answer checks before any timing, hyperfine and the tables.
#
# The sourcing script sets `here` (this folder) and `repo`, and may set RUNS and WARMUP
# defaults of its own before sourcing. (SC2034, SC2154: the variables set here are read by
# the sourcing script and the other way round.)

VINDREL_FIND=${VINDREL_FIND:-$repo/build/cli/vindrel-find}
VINDREL_FIND_BEFORE=${VINDREL_FIND_BEFORE:-}
BENCH_DIR=${BENCH_DIR:-/tmp/vindrel-bench}
SEED=${BENCH_SEED:-1}
RUNS=${BENCH_RUNS:-${RUNS:-5}}
WARMUP=${BENCH_WARMUP:-${WARMUP:-2}}
export LC_ALL=${BENCH_LC_ALL:-C.UTF-8}

bench_name=$(basename "$0")
say() { printf '\n== %s\n' "$*"; }
warn() { printf '%s: %s\n' "$bench_name" "$*" >&2; }

# ---- tools ---------------------------------------------------------------------------------

# Resolves a vindrel-find binary to an absolute path, or stops the script with a reason.
check_binary() {
  local path=$1 variable=$2
  if [ ! -x "$path" ]; then
    warn "no vindrel-find at $path: build it first (make build) or set $variable"
    exit 1
  fi
  path=$(realpath "$path")
  if ! "$path" --version >/dev/null 2>&1; then
    warn "$path does not answer --version; is it a complete build?"
    exit 1
  fi
  printf '%s' "$path"
}

VINDREL_FIND=$(check_binary "$VINDREL_FIND" VINDREL_FIND)
if [ -n "$VINDREL_FIND_BEFORE" ]; then
  VINDREL_FIND_BEFORE=$(check_binary "$VINDREL_FIND_BEFORE" VINDREL_FIND_BEFORE)
fi

# Installs a Debian package when its command is missing, only as root; false otherwise.
ensure_tool() {
  local cmd=$1 package=$2
  command -v "$cmd" >/dev/null 2>&1 && return 0
  if [ "$(id -u)" -ne 0 ]; then
    warn "$cmd is missing (Debian package $package) and this is not root: skipping it"
    return 1
  fi
  warn "installing $package for $cmd"
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" >/dev/null; then
    apt-get update -qq >/dev/null || true
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" >/dev/null || true
  fi
  command -v "$cmd" >/dev/null 2>&1 || { warn "could not install $package: skipping $cmd"; return 1; }
}

if ! ensure_tool hyperfine hyperfine; then
  warn "hyperfine is required (scripts/install-deps installs it)"
  exit 1
fi
have_fd=0
have_rg=0
have_bfs=0
failures=0

mkdir -p "$BENCH_DIR/results"
BENCH_DIR=$(realpath "$BENCH_DIR")
results=$BENCH_DIR/results
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Every command runs from here, so relative paths and the working directory never differ.
cd "$BENCH_DIR" || exit 1

# Quotes one word for hyperfine's own command splitting (POSIX single quotes).
q() { printf "'%s'" "${1//\'/\'\\\'\'}"; }

VF=$(q "$VINDREL_FIND")
VFB=
if [ -n "$VINDREL_FIND_BEFORE" ]; then VFB=$(q "$VINDREL_FIND_BEFORE"); fi

# Sets `ours` to the named vindrel-find commands with these (already quoted) arguments:
# the binary under test, then the one before when there is one. They lead every timing, so
# that the ratios read as "vindrel-find / this" and the before row as "after / before".
ours_with() {
  ours=(vindrel-find "$VF $1")
  if [ -n "$VFB" ]; then ours+=("vindrel-find (before)" "$VFB $1"); fi
}

print_header() {
  echo "vindrel-find: $VINDREL_FIND ($("$VINDREL_FIND" --version 2>&1 | head -n1))"
  if [ -n "$VINDREL_FIND_BEFORE" ]; then
    echo "vindrel-find (before): $VINDREL_FIND_BEFORE ($("$VINDREL_FIND_BEFORE" --version 2>&1 | head -n1))"
  fi
  echo "corpora and results: $BENCH_DIR   LC_ALL=$LC_ALL (grep: C)   warm-up $WARMUP, runs >= $RUNS"
  echo "load: $(uptime)"
}

# ---- correctness, before any timing --------------------------------------------------------

# Runs a command whose output is a NUL-separated path list and stores it sorted, with any
# trailing "/" (fd's mark of a folder) removed. Exit statuses 0 and 1 both count as an
# answer (1: nothing found).
collect() {
  local out=$1
  shift
  local rc=0
  "$@" >"$out.raw" 2>"$out.err" || rc=$?
  sed -z 's#/$##' "$out.raw" | sort -z >"$out"
  rm -f "$out.raw"
  if [ "$rc" -gt 1 ]; then
    warn "'$*' failed with status $rc: $(head -c 300 "$out.err")"
    return 1
  fi
}

# Compares two sorted lists; prints the verdict and up to five paths on each side.
same_results() {
  local label=$1 a=$2 b=$3 name_a=$4 name_b=$5
  local count_a count_b only_a only_b
  count_a=$(tr -cd '\0' <"$a" | wc -c)
  count_b=$(tr -cd '\0' <"$b" | wc -c)
  only_a=$(comm -z -23 "$a" "$b" | tr -cd '\0' | wc -c)
  only_b=$(comm -z -13 "$a" "$b" | tr -cd '\0' | wc -c)
  if [ "$only_a" -eq 0 ] && [ "$only_b" -eq 0 ]; then
    printf '  check %-42s same results: %s paths (%s and %s)\n' "$label" "$count_a" "$name_a" "$name_b"
    return 0
  fi
  printf '  check %-42s MISMATCH: %s has %s paths, %s has %s; %s only in %s, %s only in %s\n' \
    "$label" "$name_a" "$count_a" "$name_b" "$count_b" "$only_a" "$name_a" "$only_b" "$name_b"
  comm -z -23 "$a" "$b" | head -z -n 5 | tr '\0' '\n' | sed "s#^#      only in $name_a: #"
  comm -z -13 "$a" "$b" | head -z -n 5 | tr '\0' '\n' | sed "s#^#      only in $name_b: #"
  return 1
}

# After a failed check: true (go on timing) only when BENCH_TIME_ANYWAY=1.
time_anyway() {
  if [ "${BENCH_TIME_ANYWAY:-0}" = 1 ]; then
    warn "$1; timing anyway (BENCH_TIME_ANYWAY=1), but the ratios compare different work"
    return 0
  fi
  warn "$1: not timed, since the ratios would compare different work (BENCH_TIME_ANYWAY=1 times it anyway)"
  failures=$((failures + 1))
  return 1
}

# Checks one vindrel-find binary (NAME BINARY ARGS...) against a reference list.
check_ours() {
  local label=$1 reference=$2 reference_name=$3 name=$4 binary=$5 key=$6
  shift 6
  collect "$tmp/$key" "$binary" "$@" || return 1
  same_results "$label" "$tmp/$key" "$reference" "$name" "$reference_name"
}

# ---- the tree: answers and peers -----------------------------------------------------------

# Finds the optional peers of the tree rows (bfs, fd).
find_tree_peers() {
  if ensure_tool fdfind fd-find; then have_fd=1; fi
  if ensure_tool bfs bfs; then have_bfs=1; fi
}

# Checks the answers on the tree DIR: vindrel-find (and the build before, if any) against
# find, for every entry with and without -n '*', and, unless WITH_TXT is 0, for -n '*.txt'
# against find -iname; bfs and fd for information. False when vindrel-find's differ.
check_tree() {
  local dir=$1 with_txt=${2:-1}
  local ok=1 bins=(vindrel-find "$VINDREL_FIND") i
  if [ -n "$VINDREL_FIND_BEFORE" ]; then bins+=("vindrel-find (before)" "$VINDREL_FIND_BEFORE"); fi
  say "checking results (tree: $dir)"
  collect "$tmp/find-all" find "$dir" -mindepth 1 -print0 || ok=0
  [ "$with_txt" = 0 ] || collect "$tmp/find-txt" find "$dir" -iname '*.txt' -print0 || ok=0
  for ((i = 0; i < ${#bins[@]}; i += 2)); do
    local name=${bins[i]} bin=${bins[i + 1]}
    check_ours "every entry ($name)" "$tmp/find-all" find "$name" "$bin" "vf-all-$i" \
      --all-attributes --format null "$dir" || ok=0
    check_ours "every entry, -n '*' ($name)" "$tmp/find-all" find "$name" "$bin" "vf-names-$i" \
      --all-attributes -n '*' --format null "$dir" || ok=0
    if [ "$with_txt" != 0 ]; then
      check_ours "-n '*.txt' ($name)" "$tmp/find-txt" "find -iname" "$name" "$bin" "vf-txt-$i" \
        --all-attributes -n '*.txt' --format null "$dir" || ok=0
    fi
  done
  # The peers are there for speed; their answers are shown for information only.
  if [ "$have_bfs" = 1 ]; then
    collect "$tmp/bfs-all" bfs "$dir" -mindepth 1 -print0 || true
    same_results "every entry (bfs)" "$tmp/bfs-all" "$tmp/find-all" bfs find || true
    if [ "$with_txt" != 0 ]; then
      collect "$tmp/bfs-txt" bfs "$dir" -iname '*.txt' -print0 || true
      same_results "*.txt (bfs -iname)" "$tmp/bfs-txt" "$tmp/find-txt" bfs "find -iname" || true
    fi
  fi
  if [ "$have_fd" = 1 ]; then
    collect "$tmp/fd-all" fdfind -u -j1 -0 . "$dir" || true
    same_results "every entry (fd)" "$tmp/fd-all" "$tmp/find-all" fdfind find || true
    if [ "$with_txt" != 0 ]; then
      collect "$tmp/fd-txt" fdfind -u -j1 -0 -e txt . "$dir" || true
      same_results "*.txt (fd -e txt)" "$tmp/fd-txt" "$tmp/find-txt" fdfind "find -iname" || true
    fi
  fi
  rm -f "$tmp"/*-all* "$tmp"/*-names* "$tmp"/*-txt*
  [ "$ok" = 1 ]
}

# Sets the peer commands of the tree rows on DIR:
#   stat_peers  read every entry's metadata: find and bfs print size and times; fd needs the
#               modification time for --changed-within, a window that holds every entry
#   name_peers  names only
#   txt_peers   *.txt in any case, names only
tree_peers() {
  local D
  D=$(q "$1")
  local printf_fmt="'%p %s %T@ %A@ %C@\n'"
  stat_peers=(find "find $D -printf $printf_fmt")
  name_peers=(find "find $D")
  txt_peers=(find "find $D -iname '*.txt'")
  if [ "$have_bfs" = 1 ]; then
    stat_peers+=(bfs "bfs $D -printf $printf_fmt")
    name_peers+=(bfs "bfs $D")
    txt_peers+=(bfs "bfs $D -iname '*.txt'")
  fi
  if [ "$have_fd" = 1 ]; then
    stat_peers+=("fd -j1" "fdfind -u -j1 --changed-within 5000weeks . $D"
      fd "fdfind -u --changed-within 5000weeks . $D")
    name_peers+=("fd -j1" "fdfind -u -j1 . $D" fd "fdfind -u . $D")
    txt_peers+=("fd -j1" "fdfind -u -j1 -e txt . $D" fd "fdfind -u -e txt . $D")
  fi
}

# ---- timing --------------------------------------------------------------------------------

# hyperfine over named commands: timed ID TITLE NAME "COMMAND" NAME "COMMAND" ...;
# vindrel-find first. Writes results/ID.json and .md, prints the table (bench/tables.py) and
# appends it to results/summary.log. With BENCH_RSS=1, each command then runs once more
# under /usr/bin/time for its peak resident memory (results/ID.rss.json), outside hyperfine
# so that the timings carry no wrapper.
timed() {
  local id=$1 title=$2
  shift 2
  local args=() names=() commands=()
  while [ $# -gt 0 ]; do
    args+=(--command-name "$1" "$2")
    names+=("$1")
    commands+=("$2")
    shift 2
  done
  say "timing: $title"
  hyperfine --shell=none --warmup "$WARMUP" --min-runs "$RUNS" --output=null \
    --export-json "$results/$id.json" --export-markdown "$results/$id.md" "${args[@]}"
  local rss=()
  if [ "${BENCH_RSS:-0}" = 1 ]; then
    peak_memory "$results/$id.rss.json" "${names[@]}" -- "${commands[@]}"
    rss=(--rss "$results/$id.rss.json")
  fi
  python3 "$here/tables.py" report "$title" "$results/$id.json" "${rss[@]}" |
    tee -a "$results/summary.log"
}

# peak_memory OUT NAME... -- COMMAND...: the maximum resident set size in KiB of each
# command (GNU time's %M), written to OUT as {"NAME": KiB}. The commands are hyperfine's
# strings; bash splits their single-quoted words the same way.
peak_memory() {
  local out=$1
  shift
  local names=()
  while [ "$1" != -- ]; do
    names+=("$1")
    shift
  done
  shift
  local commands=("$@") i kib pairs=()
  for ((i = 0; i < ${#names[@]}; i++)); do
    rm -f "$tmp/rss"
    if ! (eval "exec /usr/bin/time -f %M -o $(q "$tmp/rss") ${commands[i]}" >/dev/null 2>&1); then
      warn "peak memory: '${names[i]}' failed"
    fi
    kib=$(tail -n1 "$tmp/rss" 2>/dev/null || echo 0)
    pairs+=("${names[i]}" "${kib:-0}")
  done
  python3 -c 'import json, sys; a = sys.argv[2:]; json.dump({a[i]: int(a[i + 1]) for i in range(0, len(a), 2)}, open(sys.argv[1], "w"))' \
    "$out" "${pairs[@]}"
}
