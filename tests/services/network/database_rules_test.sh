#!/usr/bin/env bash
# Checks the hosted database's access rules with targaryen: a player reads and writes only its
# own records, reads but never writes another player's leaderboard entry, and owns its nicknames.
#   usage: database_rules_test.sh ONLINE_SERVERS_FOLDER RULES CASES
# Exits 77 (skipped) when the loopback servers' packages are not installed.
set -euo pipefail
tool="$1/node_modules/targaryen/bin/targaryen"
if [ ! -f "$tool" ] || ! command -v node >/dev/null; then
  echo "skipped: targaryen is not installed in $1 (run tools/online-servers/install.sh with the build folder)"
  exit 77
fi
exec node "$tool" --verbose "$2" "$3"
