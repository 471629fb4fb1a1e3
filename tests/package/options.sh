# Sourced by the package tests: the long options that vindrel-find's --help lists.
help_options() {
  "$1" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u
}
