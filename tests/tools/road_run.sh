#!/usr/bin/env bash
# One road of assets/road/ as ctest plays it: scripts/run against the game
# server on ports the system picks (so no other server on the machine
# answers), then the addresses the host was given checked against the ports
# the server listened on.
#   road_run.sh BUILD_DIR NAME
set -uo pipefail
build_dir=$1
road=$2
cd "$(dirname "$0")/../.."

ZARN_GAME_PORT=0 ZARN_HTTP_PORT=0 ZARN_BUILD_DIR=$build_dir bash scripts/run --no-build --road "$road"
status=$?
[ "$status" = 0 ] || exit "$status"

out=$build_dir/road/$road
on=$(grep -m1 "game on" "$out/zarn_server.log")
game_port=$(sed -n 's/.*game on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' <<<"$on")
http_port=$(sed -n 's/.*http:\/\/127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' <<<"$on")
fail() {
  echo "[road_run] $road: $1"
  exit 1
}
[ -n "$game_port" ] && [ "$game_port" != 8096 ] || fail "the game port did not move: $on"
[ -n "$http_port" ] && [ "$http_port" != 8080 ] || fail "the HTTP port did not move: $on"
grep -q "client connected" "$out/zarn_server.log" || fail "the host never connected to port $game_port"
grep -q "server list at http://127.0.0.1:$http_port/serverlist.xml" "$out/zarn_host.log" ||
  fail "the server list address is not derived from port $http_port"
[ ! -e "$out/data/GameConfig.xml" ] || fail "a copy of the configuration (test password included) was written"
grep -q "notifyUrl=\"http://127.0.0.1:$http_port/pay\"" "$out/data/DesktopSdkAccount.xml" ||
  fail "the payment notice address is not derived from port $http_port"
echo "[road_run] $road arrived on game port $game_port and HTTP port $http_port"
