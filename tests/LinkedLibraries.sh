#!/usr/bin/env bash
# Checks which shared libraries the built programs load, as ldd lists them (what they
# need and what that needs in turn). The arguments are groups "--without PATTERN PROGRAM...",
# PATTERN an extended regular expression on a library's file name: no program of a group
# may load a library it matches. Prints a line a program; exit status 1 when any program
# breaks its rule.
set -u
status=0 rule= pattern=
while [ $# -gt 0 ]; do
  case "$1" in
    --without)
      [ $# -ge 2 ] || { echo "LinkedLibraries.sh: $1 needs a pattern" >&2; exit 2; }
      rule=$1 pattern=$2
      shift 2
      continue ;;
  esac
  program=$1
  shift
  [ -n "$rule" ] || { echo "LinkedLibraries.sh: $program: no --without before it" >&2; exit 2; }
  if ! listing=$(ldd "$program" 2>&1); then
    echo "FAIL $program: ldd: $listing"
    status=1
    continue
  fi
  found=$(printf '%s\n' "$listing" | awk '{print $1}' | grep -E "$pattern" | tr '\n' ' ')
  name=$(basename "$program")
  if [ -n "$found" ]; then
    echo "FAIL $name links $found"
    status=1
  else
    echo "ok   $name without $pattern"
  fi
done
exit $status
