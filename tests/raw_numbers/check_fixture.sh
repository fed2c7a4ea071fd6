#!/usr/bin/env bash
# The raw-number check on a tree with a hit of every kind planted: it must list every line
# marked "raw:" and no other, and fail.
#   check_fixture.sh SCRIPT BUILD FIXTURE
set -euo pipefail
script=$1 build=$2 fixture=$3
status=0
listed=$("$script" -p "$build" "$fixture") || status=$?
if ((status != 1)); then
  echo "expected exit 1 (numbers found), got $status:"
  echo "$listed"
  exit 1
fi
got=$(sed -n 's/^\([^:]*:[0-9]*\): .*/\1/p' <<<"$listed" | sort)
want=$(cd "$fixture" && grep -rnE '(//|#) raw: [A-Za-z ]+$' program | cut -d: -f1,2 | sort)
if [[ "$got" != "$want" ]]; then
  echo "listed:"
  echo "$listed"
  echo "planted:"
  echo "$want"
  exit 1
fi
echo "all $(grep -c "" <<<"$want") planted numbers found"
