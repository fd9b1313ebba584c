#!/usr/bin/env bash
# scripts/check-layers on small trees: a sound one passes; each planted include that runs
# against the layers fails the check and is named.
#   check_layers_test.sh SOURCE_DIR
set -euo pipefail
check=$1/scripts/check-layers
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

plant() {  # plant FILE INCLUDE: a tree whose only file FILE includes INCLUDE
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree/$(dirname "$1")"
  printf '#include %s\n' "$2" >"$tmp/tree/$1"
}
expect() {  # expect sound|fault FILE INCLUDE
  plant "$2" "$3"
  if "$check" "$tmp/tree" >"$tmp/out" 2>&1; then got=sound; else got=fault; fi
  if [ "$got" != "$1" ]; then
    echo "check_layers_test: $2 including $3: expected $1, got $got"; cat "$tmp/out"; exit 1
  fi
  if [ "$1" = fault ] && ! grep -q "$2" "$tmp/out"; then
    echo "check_layers_test: the fault line does not name $2"; cat "$tmp/out"; exit 1
  fi
}

expect sound engine/data/A.cpp '"engine/core/World.h"'
expect sound game/level/A.cpp '"engine/components/ui/Text.h"'
expect sound engine/backends/sqlite/A.cpp '<sqlite3.h>'
expect sound app/A.cpp '"engine/backends/sqlite/SqliteSettingsStore.h"'
expect fault engine/core/A.cpp '"engine/data/Registry.h"'
expect fault engine/data/A.cpp '"engine/services/Services.h"'
expect fault engine/services/A.h '"engine/components/ui/Text.h"'
expect fault engine/components/ui/A.cpp '<stb/stb_image.h>'
expect fault game/level/A.cpp '"engine/backends/sqlite/SqliteSettingsStore.h"'
expect fault game/ui/A.cpp '<SDL2/SDL.h>'
expect fault engine/backends/localads/A.cpp '"engine/components/ui/Button.h"'
expect fault app/A.cpp '<curl/curl.h>'
echo "check_layers_test: every planted include is caught"
