#!/usr/bin/env bash
# Builds qv and the local fake provider, starts the fake seeded with the demo's records
# and gives a shell in which `qv` (build/ is on the PATH) talks to the fake as a
# logged-in user: every endpoint qv can call points at the fake on loopback. Leaving
# the shell stops the fake.
#
#   bash scripts/fake_shell.sh [--seed FILE] [--region REGION]
#   eval "$(bash scripts/fake_shell.sh --exports [--seed FILE] [--region REGION])"
#
# With --exports it prints the export lines instead (for the calling shell) and leaves
# the fake running; the last line says how to stop it and remove its temporary home.
# The default seed is scripts/demo-data.json, the default region na-south. Build
# progress goes to stderr.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/fake_common.sh"

exports=false
seed=$root/scripts/demo-data.json
region=na-south
while [ $# -gt 0 ]; do
  case $1 in
    --exports) exports=true ;;
    --seed) seed=$(cd "$(dirname "$2")" && pwd)/$(basename "$2"); shift ;;
    --region) region=$2; shift ;;
    *) echo "usage: $0 [--exports] [--seed FILE] [--region REGION]" >&2; exit 2 ;;
  esac
  shift
done

qv_build
qv_home=$(mktemp -d "${TMPDIR:-/tmp}/qv-fake-home.XXXXXX")
# A start that fails leaves nothing behind; the shell below stops the fake as it ends.
trap 'qv_fake_stop; rm -rf "$qv_home"' EXIT
"$root/scripts/logged_in_home.sh" "$qv_home" "$region"
qv_fake_start "$seed"

if $exports; then
  while IFS= read -r line; do printf 'export %q\n' "$line"; done < <(qv_fake_variables)
  printf 'export PATH=%q:"$PATH"\n' "$build"
  # The stop line ends the fake and removes the home it leaves behind (its log with it).
  stop="kill $fake_pid; rm -rf $(printf %q "$qv_home")"
  printf 'echo %q >&2\n' "qv-fake $fake_url (pid $fake_pid); stop it with: $stop"
  trap - EXIT
  exit 0
fi

qv_fake_export
export PATH=$build:$PATH
echo "qv-fake listens on $fake_url; qv talks to it from this shell. Leave it with 'exit'." >&2
"${SHELL:-/bin/bash}" -i || true
