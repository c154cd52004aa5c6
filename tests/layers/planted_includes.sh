#!/usr/bin/env bash
# scripts/check_layers on a copy of the game's folders: it passes the copy as
# it is and with an include that runs down, and refuses each kind of include
# planted that does not. Usage: planted_includes.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir "$copy/scripts"
cp "$source_dir/scripts/check_layers" "$copy/scripts/"
cp "$source_dir/layers.txt" "$copy/"
for folder in $(grep -E '^[a-z]' "$source_dir/layers.txt"); do cp -r "$source_dir/$folder" "$copy/"; done
# The project's folders outside the game, as the check finds them at the root.
mkdir "$copy/tools" "$copy/tests" "$copy/bench" "$copy/fuzz"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

output=$(bash "$copy/scripts/check_layers" 2>&1) || fail "the unchanged copy is refused: $output"

# file | the planted line | the refusal's words, empty where the include is allowed
cases=(
  'session/hud.cpp|#include "stage/stage.h"|'
  'frontend/title_menu.cpp|#include "tools/bot/bot.h"|which is not part of the game'
  'playfield/bombs.cpp|#include "tests/support/headless_game.h"|which is not part of the game'
  'base/frame_tail.cpp|#include <bench/window/probe.h>|which is not part of the game'
  'kit/kit.h|  #  include "fuzz/seeds.h"|which is not part of the game'
  'program/game_main.cpp|#include "../session/session.h"|a path that leaves the folder'
  'session/hud.cpp|#include "session/../frontend/frontend.h"|a path that leaves the folder'
  'stage/boss.cpp|#include "session/session.h"|session/, which is not below it'
  'frontend/side_select.cpp|#include "session/session.h"|session/, which is not below it'
  'kit/kit.h|#include "base/services.h"|base/, which is not below it'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file planted refusal <<<"$entry"
  echo "$planted" >>"$copy/$file"
  line=$(wc -l <"$copy/$file")
  if output=$(bash "$copy/scripts/check_layers" 2>&1); then
    [ -z "$refusal" ] || fail "$file: $planted passes"
  elif [ -z "$refusal" ]; then
    fail "$file: $planted is refused: $output"
  elif [[ "$output" != *"$file:$line: "*"$refusal"* ]]; then
    fail "$file: $planted is refused for another reason: $output"
  fi
  echo "$file + $planted -> ${output}"
  cp "$source_dir/$file" "$copy/$file"
done
[ "$failures" -eq 0 ] || exit 1
