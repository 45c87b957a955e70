#!/usr/bin/env bash
# The shared library exports exactly the names of its version script.
set -euo pipefail
library=$1 map=$2
exported=$(nm -D --defined-only "$library" | awk '{print $3}' | sort)
expected=$(sed -n '/global:/,/local:/p' "$map" | grep -oE '^[[:space:]]*[A-Za-z0-9_]+;' | tr -d ' ;' | sort)
if [ "$exported" != "$expected" ]; then
  echo "exported:"; echo "$exported"; echo "expected:"; echo "$expected"
  exit 1
fi
