#!/usr/bin/env bash
# The simulated keyboard is in the demonstration library and nowhere in the shipped one.
# usage: check_demo_dll.sh <shipped ZelvoHWI.dll> <demonstration ZelvoHWI.dll>
shipped=$1
demo=$2
for dll in "$shipped" "$demo"; do
  [ -f "$dll" ] || { echo "missing: $dll"; exit 1; }
done
status=0
for marker in ZELVO_SIM_MODEL ZELVO_SIM_STATE ZelvoSim.state; do
  if grep -q -a "$marker" "$shipped"; then
    echo "shipped library contains $marker"
    status=1
  fi
  if ! grep -q -a "$marker" "$demo"; then
    echo "demonstration library lacks $marker"
    status=1
  fi
done
exit $status
