#!/usr/bin/env bash
# Gives the Wine prefix ($WINEPREFIX) the font faces the suite names, once per
# prefix: Wine ships no Arial and no CJK font, so
#   - "Arial" is replaced by Liberation Sans (same metrics, so captions
#     measured for Arial fit), and the faces the CJK string files name by
#     Noto Sans CJK: "Meiryo" (Japanese), "Malgun Gothic" (Korean),
#     "Microsoft YaHei" (Simplified) and "Microsoft JhengHei" (Traditional
#     Chinese);
#   - the Latin faces (Tahoma, Arial, the dialog faces) link to Noto Sans CJK,
#     so CJK text asked for in them draws real glyphs instead of boxes;
#   - text is smoothed (ClearType), as a Windows desktop draws it; Wine's
#     default draws it aliased, which thins small glyphs such as arrows.
# The fonts come from Debian (tools/deps.sh: fonts-liberation2, fonts-noto-cjk).
set -euo pipefail

: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
stamp="$WINEPREFIX/.korvex-fonts-2"
[ -f "$stamp" ] && exit 0

replacements='HKCU\Software\Wine\Fonts\Replacements'
declare -A replaced=(
  [Arial]="Liberation Sans"
  [Meiryo]="Noto Sans CJK JP"
  [Malgun Gothic]="Noto Sans CJK KR"
  [Microsoft YaHei]="Noto Sans CJK SC"
  [Microsoft JhengHei]="Noto Sans CJK TC"
)
for face in "${!replaced[@]}"; do
  wine reg add "$replacements" /v "$face" /d "${replaced[$face]}" /f >/dev/null
done

# Every Noto Sans CJK face holds kana, hangul and all Han characters; the
# Japanese one comes first, the others give the regional Han forms after it.
links='NotoSansCJK-Regular.ttc,Noto Sans CJK JP\0NotoSansCJK-Regular.ttc,Noto Sans CJK KR'
links+='\0NotoSansCJK-Regular.ttc,Noto Sans CJK SC\0NotoSansCJK-Regular.ttc,Noto Sans CJK TC'
system_link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in "Tahoma" "Arial" "Liberation Sans" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
  wine reg add "$system_link" /v "$face" /t REG_MULTI_SZ /d "$links" /f >/dev/null
done

desktop='HKCU\Control Panel\Desktop'
wine reg add "$desktop" /v FontSmoothing /d 2 /f >/dev/null
wine reg add "$desktop" /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null
wine reg add "$desktop" /v FontSmoothingGamma /t REG_DWORD /d 1400 /f >/dev/null
wine reg add "$desktop" /v FontSmoothingOrientation /t REG_DWORD /d 1 /f >/dev/null

# The values reach the prefix's files when the server that holds them ends.
wineserver -w </dev/null >/dev/null 2>&1 || true
touch "$stamp"
