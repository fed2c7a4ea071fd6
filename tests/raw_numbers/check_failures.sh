#!/usr/bin/env bash
# The raw-number check stops with exit 2, saying why, when it cannot do its work: a pattern grep
# refuses, a source that does not compile, no compile database, a tree that is not there.
#   check_failures.sh SCRIPT BUILD FIXTURE
set -euo pipefail
script=$1 build=$2 fixture=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$fixture" "$work/broken"
printf 'void F() { undeclared(); }\nvoid G(pc::Pc& pc) { pc.InPort(1); }\n' \
  >"$work/broken/program/no_compile.cpp"
failed=0
expect_failure() {
  local name=$1 message=$2
  shift 2
  local status=0 output
  output=$("$script" "$@" 2>&1) || status=$?
  if ((status != 2)) || ! grep -q -- "$message" <<<"$output"; then
    echo "$name: expected exit 2 and \"$message\", got $status:"
    echo "$output"
    failed=1
  fi
}
expect_failure "bad pattern" "grep failed" -p "$build" --rule 'port|pc/video_ports.h|all|(unclosed' \
  "$fixture"
expect_failure "no compile" "undeclared" -p "$build" "$work/broken"
expect_failure "no database" "compile_commands.json" -p "$work" "$fixture"
expect_failure "no tree" "no tree" -p "$build" "$work/missing"
((failed == 0))
