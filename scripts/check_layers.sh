#!/usr/bin/env bash
# Checks that the source folders keep their layers: every #include of our own code points to the
# same layer or a lower one, the player and the formats below it never reach the builder or the
# editor, and nothing from the formats to the editor's logic includes a Qt Widgets header (the
# platform's dialogs and the installer's shared window parts are widgets by nature). Prints every
# include that breaks a rule and fails when there is one.
#
#   programs   editor/app, player, cli, setup, uninstall, tools
#   widgets    editor/window
#   logic      editor/logic
#   builder    builder                engine   engine (and its transitions and text effects)
#   formats of the project: formats/{settings_file,project_file,settings_record_file}
#   model      model
#   formats    formats
#   platform   platform, common
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layer of a source file or of an included header, by its path.
layer_of() {
  case "$1" in
    platform/* | common/*) echo 0 ;;
    formats/settings_file.* | formats/project_file.* | formats/settings_record_file.*) echo 3 ;;
    formats/*) echo 1 ;;
    model/*) echo 2 ;;
    engine/* | builder/*) echo 4 ;;
    editor/logic/*) echo 5 ;;
    editor/window/*) echo 6 ;;
    editor/app/* | player/* | cli/* | setup/* | uninstall/* | tools/*) echo 7 ;;
    *) echo "" ;;
  esac
}

problems=0
complain() {
  echo "check_layers: $1" >&2
  problems=$((problems + 1))
}

while IFS= read -r file; do
  own=$(layer_of "$file")
  [[ -n "$own" ]] || continue
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    theirs=$(layer_of "$header")
    [[ -n "$theirs" ]] || continue
    if ((theirs > own)); then
      complain "$file includes $header from a higher layer"
    elif [[ "$file" == engine/* && "$header" == builder/* ]] ||
         [[ "$file" == builder/* && "$header" == engine/* ]]; then
      complain "$file includes $header: the engine and the builder stand side by side"
    elif [[ "$file" == player/* && ("$header" == builder/* || "$header" == editor/*) ]]; then
      complain "$file includes $header: the player carries neither the builder nor the editor"
    fi
  done < <(grep -E '^#include "' "$file" || true)
  if ((own >= 1 && own < 6)) && grep -qE '^#include <(QtWidgets/|QWidget|QApplication|QDialog|QLabel|QMainWindow)' "$file"; then
    complain "$file includes a Qt Widgets header below the editor's widgets"
  fi
done < <(git ls-files '*.h' '*.cpp')

if ((problems > 0)); then
  echo "check_layers: $problems include(s) break the layers" >&2
  exit 1
fi
echo "check_layers: every include keeps its layer"
