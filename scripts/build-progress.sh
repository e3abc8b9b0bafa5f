#!/usr/bin/env bash
# Reads the build tool's own lines on standard input ("[12/345] Building ...")
# and prints one short line for each tenth of the steps done, as soon as the
# step that reaches it is reported: lines are read one at a time, never in
# blocks, so a slow build still shows where it is.
set -uo pipefail
shown=0
while IFS= read -r line || [ -n "$line" ]; do
  [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
  done_steps=$((10#${BASH_REMATCH[1]}))
  total=$((10#${BASH_REMATCH[2]}))
  [ "$total" -gt 0 ] || continue
  step=$((10 * done_steps / total))
  if [ "$step" -gt "$shown" ]; then
    shown=$step
    printf 'pneus: built %d%% (%d of %d steps)\n' $((10 * step)) "$done_steps" "$total"
  fi
done
