#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a temporary prefix and checks the layout, the desktop
# entry and the AppStream metadata (with their validators, where installed), then plays a game
# minute with the installed binary from an unrelated working directory.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/lido bin/lido-save share/lido/levels/beach_club.json \
         share/applications/org.lido.Lido.desktop share/metainfo/org.lido.Lido.metainfo.xml \
         share/icons/hicolor/256x256/apps/lido.png share/icons/hicolor/scalable/apps/lido.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.lido.Lido.desktop"
else
  echo "desktop-file-validate not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.lido.Lido.metainfo.xml"
else
  echo "appstreamcli not installed: the metadata is not validated"
fi

# The desktop entry starts `lido` without arguments, from wherever the menu runs it.
grep -qx 'Exec=lido' "$prefix/share/applications/org.lido.Lido.desktop"

mkdir -p "$work/elsewhere" "$work/xdg"
cd "$work/elsewhere"
XDG_DATA_HOME="$work/xdg" "$prefix/bin/lido" --headless --bot --minutes 1 --speed max --seed 3 >"$work/out.txt" 2>&1 || {
  cat "$work/out.txt" >&2
  exit 1
}
grep -q "^money" "$work/out.txt"
[ -f "$work/xdg/lido-headless/TamselGames.save" ] || { echo "the installed game saved nothing" >&2; exit 1; }
echo "installed game ran from $PWD"
