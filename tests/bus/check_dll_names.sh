#!/usr/bin/env bash
# The export names of a Windows DLL are exactly the names the bridge asks for in one variant
# (kdxbridge_namen: 1 = _Name@N, 2 = Name@N). Usage: check_dll_names.sh OBJDUMP DLL NAMEN VARIANT
set -euo pipefail
objdump=$1 dll=$2 namen=$3 variant=$4
exported=$("$objdump" -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ {t=1; next} t && NF==0 {t=0} t {print $NF}' | sort)
expected=$("$namen" "$variant" | sort)
if [ "$exported" != "$expected" ]; then
    echo "exports of $dll:"; echo "$exported"; echo "names the bridge asks for:"; echo "$expected"
    exit 1
fi
echo "$(echo "$expected" | wc -l) names found in $dll"
