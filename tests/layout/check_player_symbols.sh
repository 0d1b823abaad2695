#!/usr/bin/env bash
# The player every created screen saver carries holds the show and nothing of the builder, the
# installer, the project model or the editor: lists any such symbol in PLAYER and fails.
set -euo pipefail
player=$1
symbols=$(nm -C --defined-only "$player")
[[ -n "$symbols" ]] || { echo "check_player_symbols: no symbols in $player" >&2; exit 1; }
found=$(grep -E 'buildScreenSaver|installScreenSaver|WriteMediaPack|appendMediaPack|collectMedia|WriteSettingsRecordFile|settingsRecordImage|ScreenSaverProject|EditorProject|EditorWindow|Wizard' <<<"$symbols" || true)
if [[ -n "$found" ]]; then
  echo "check_player_symbols: the player carries code it never runs:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check_player_symbols: the player holds no builder, installer, model or editor code"
