#!/usr/bin/env bash
# After every road ran: each request the client can send was received in
# some road's server log, or the README's list of requests no road sends
# names it with its window and why; an id on that list that a road now
# sends must leave the list.
#   road_coverage.sh BUILD_DIR
set -uo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

all=$("$build_dir/tools/zarn_server" --list-requests) || exit 1
sent=$(cat "$build_dir"/road/*/zarn_server.log 2>/dev/null | sed -n 's/.*\] <- \([0-9]*\) .*/\1/p' | sort -u)
# Rows "| ID | NAME | window | reason |" under the README's heading.
listed=$(sed -n '/^### Requests no road sends/,/^#/p' README.md | sed -n 's/^| \([0-9][0-9]*\) |.*/\1/p' | sort -u)

status=0
while read -r id name; do
  if grep -qx "$id" <<<"$sent"; then
    if grep -qx "$id" <<<"$listed"; then
      echo "[road_coverage] $id $name: a road sends it now; take it off the README's list"
      status=1
    fi
  elif ! grep -qx "$id" <<<"$listed"; then
    echo "[road_coverage] $id $name: no road sends it and the README does not list it"
    status=1
  fi
done <<<"$all"
total=$(wc -l <<<"$all")
covered=$(grep -cxFf <(echo "$sent") <(cut -d' ' -f1 <<<"$all"))
echo "[road_coverage] $covered of $total requests sent by the roads, the rest listed in the README"
exit $status
