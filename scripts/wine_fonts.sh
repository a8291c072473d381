#!/usr/bin/env bash
# Gives a Wine prefix the fonts the test prefixes have, so that qelide looks
# there as in the README's picture: Marlett, with which Wine draws the
# title-bar buttons (without it they show letters), Liberation Mono
# standing in for Courier New, the editor's default font, which Wine lacks
# (its fallback is proportional), and WenQuanYi Micro Hei linked to it for
# the Chinese characters it has no glyphs for, as Windows links its own
# fonts to SimSun (without it they show as boxes one cell wide). Makes the
# prefix first when it is missing.
# Usage: scripts/wine_fonts.sh [prefix [loader]]
#   prefix: $WINEPREFIX, else ~/.wine (Wine's default prefix)
#   loader: /usr/lib/wine/wine64
set -euo pipefail
prefix=${1:-${WINEPREFIX:-$HOME/.wine}}
loader=${2:-/usr/lib/wine/wine64}
if [ ! -f "$prefix/system.reg" ]; then
  WINEPREFIX="$prefix" WINEDEBUG=-all "$loader" wineboot -i >/dev/null 2>&1 || true
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
fi
# This Wine finds TrueType fonts in the prefix's Fonts folder, not in
# fonts-wine's.
fonts="$prefix/drive_c/windows/Fonts"
if [ ! -d "$fonts" ]; then
  echo "$prefix has no Fonts folder: is it a Wine prefix?" >&2
  exit 1
fi
ln -sf /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"
ln -sf /usr/share/fonts/truetype/liberation/LiberationMono-*.ttf "$fonts/"
grep -q '"Courier New"="Liberation Mono"' "$prefix/user.reg" 2>/dev/null ||
  WINEPREFIX="$prefix" WINEDEBUG=-all "$loader" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
    /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >/dev/null 2>&1 || true
cjk=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
if [ -f "$cjk" ]; then
  ln -sf "$cjk" "$fonts/wqy-microhei.ttc"
  # Each style is a face of its own to the links: italic strings and bold
  # keywords need theirs.
  for face in "Liberation Mono" "Liberation Mono Bold" "Liberation Mono Italic" "Liberation Mono Bold Italic"; do
    grep -q "^\"$face\"=str(7):\"wqy-microhei" "$prefix/system.reg" 2>/dev/null ||
      WINEPREFIX="$prefix" WINEDEBUG=-all "$loader" reg add \
        'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1 || true
  done
fi
WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
