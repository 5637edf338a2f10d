#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a temporary prefix and checks the layout, the desktop
# entry, the AppStream metadata and the manual pages (with their validators, where installed),
# packs the Debian package and has lintian check it (where installed), then plays a game minute
# with the installed binary from an unrelated working directory, with the logs in the state
# folder and an older version's log left where it was.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --build "$build" --target lido_docs >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in games/lido games/lido-save share/games/lido/levels/beach_club.json \
         share/applications/org.lido.Lido.desktop share/metainfo/org.lido.Lido.metainfo.xml \
         share/icons/hicolor/256x256/apps/lido.png share/icons/hicolor/scalable/apps/lido.svg \
         share/man/man6/lido.6.gz share/man/man6/lido-save.6.gz \
         share/doc/lido/copyright share/doc/lido/changelog.gz; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
# The game's fonts are the system's DejaVu Sans, linked.
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  [ -L "$prefix/share/games/lido/fonts/$f" ] || { echo "not linked: share/games/lido/fonts/$f" >&2; exit 1; }
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.lido.Lido.desktop"
else
  echo "desktop-file-validate not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  # Pedantic notes are shown; any warning or error fails.
  appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/org.lido.Lido.metainfo.xml" | tee "$work/appstream.txt"
  if grep -E '^[EW]: ' "$work/appstream.txt"; then exit 1; fi
else
  echo "appstreamcli not installed: the metadata is not validated"
fi

# The desktop entry starts `lido` without arguments, from wherever the menu runs it, and its
# window carries the entry's id as its class.
grep -qx 'Exec=lido' "$prefix/share/applications/org.lido.Lido.desktop"
grep -qx 'StartupWMClass=org.lido.Lido' "$prefix/share/applications/org.lido.Lido.desktop"

# The manual pages are the same text as --help, and man reads them without a warning.
for option in $("$prefix/games/lido" --help | grep -oE '^  --[a-z-]+'); do
  zcat "$prefix/share/man/man6/lido.6.gz" | grep -q "^\.B ${option//-/\\\\-}" ||
    { echo "lido.6 lacks $option" >&2; exit 1; }
done
if command -v man >/dev/null; then
  for page in lido lido-save; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
               man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page.6: $warnings" >&2; exit 1; }
  done
fi

if command -v lintian >/dev/null; then
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
  deb=$(ls "$work"/deb/lido_*.deb)
  # Every error and warning fails; notes of lower levels are shown.
  lintian --fail-on error,warning --display-info "$deb"
else
  echo "lintian not installed: the package is not checked"
fi

mkdir -p "$work/elsewhere" "$work/xdg" "$work/state" "$work/xdg/lido-headless"
# A data folder from before the logs moved out: its log stays as it was.
echo "an older version's log" >"$work/xdg/lido-headless/log.txt"
cd "$work/elsewhere"
XDG_DATA_HOME="$work/xdg" XDG_STATE_HOME="$work/state" "$prefix/games/lido" --headless --bot --minutes 1 --speed max --seed 3 >"$work/out.txt" 2>&1 || {
  cat "$work/out.txt" >&2
  exit 1
}
grep -q "^money" "$work/out.txt"
[ -f "$work/xdg/lido-headless/TamselGames.save" ] || { echo "the installed game saved nothing" >&2; exit 1; }
[ -f "$work/state/lido-headless/log.txt" ] || { echo "the installed game logged nothing in the state folder" >&2; exit 1; }
[ "$(cat "$work/xdg/lido-headless/log.txt")" = "an older version's log" ] || { echo "the old log was touched" >&2; exit 1; }
echo "installed game ran from $PWD"
