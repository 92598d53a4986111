; KorvexSetup.exe: installs Korvex into Program Files, registers the keyboard
; for the main program, starts the device service at log-on and at the end of
; setup, and leaves an uninstaller in Apps and Features. Built by the Windows
; build (installer/CMakeLists.txt), which passes:
;   VERSION   product version, "1.0.0"
;   OUTFILE   the setup program to write
;   ICON      the Korvex icon
;   PICTURE   the picture of the first and last pages (164 x 314 BMP)
;   LISTS     folder of the generated install_files.nsh, uninstall_files.nsh
;             and install_size.nsh (stage.py)
; Both setup and the uninstaller run silently with /S.

Unicode true
; The programs are 64-bit: so is setup, which then sees the 64-bit Program
; Files folder and registry as they do.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${LISTS}/install_size.nsh"

!define PRODUCT "Korvex"
!define PUBLISHER "Korvex"
!define DEVICE_KEY "Software\Korvex\Korvex"
!define PRODUCT_KEY "Software\Korvex"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvex"
!define SERVICE "KorvexHid.exe"
!define MAIN_PROGRAM "Korvex.exe"
; How long a program may take to end after it was asked to: the service
; finishes a download or a keyboard plug-in first.
!define END_TIMEOUT_MS 60000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartMainProgram
!define MUI_FINISHPAGE_RUN_TEXT "$(RunKorvex)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
; One choice only, named in full: the list takes the page's width.
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The languages of the suite; setup speaks the one of the user's Windows.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "Korean"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"

LangString RemoveSettings ${LANG_ENGLISH} "Also remove my settings (profiles and macros)"
LangString RemoveSettings ${LANG_GERMAN} "Meine Einstellungen löschen (Profile, Makros)"
LangString RemoveSettings ${LANG_FRENCH} "Supprimer aussi mes réglages (profils et macros)"
LangString RemoveSettings ${LANG_JAPANESE} "設定も削除する（プロファイルとマクロ）"
LangString RemoveSettings ${LANG_KOREAN} "내 설정도 제거 (프로필 및 매크로)"
LangString RemoveSettings ${LANG_SIMPCHINESE} "同时删除我的设置（配置文件和宏）"
LangString RemoveSettings ${LANG_TRADCHINESE} "同時移除我的設定（設定檔和巨集）"

LangString RunKorvex ${LANG_ENGLISH} "Open Korvex"
LangString RunKorvex ${LANG_GERMAN} "Korvex öffnen"
LangString RunKorvex ${LANG_FRENCH} "Ouvrir Korvex"
LangString RunKorvex ${LANG_JAPANESE} "Korvex を開く"
LangString RunKorvex ${LANG_KOREAN} "Korvex 열기"
LangString RunKorvex ${LANG_SIMPCHINESE} "打开 Korvex"
LangString RunKorvex ${LANG_TRADCHINESE} "開啟 Korvex"

; Ends the suite's running programs, each asked by its window the way the
; user's session owns them, and waits until each process has ended, so that
; its files can be replaced or removed. The main program goes first (it may
; still talk to the service), the tray program, then the service.
!macro END_PROGRAMS_FUNCTION prefix
Function ${prefix}EndProgramWithWindow
  Exch $0 ; window name
  Push $1
  Push $2
  Push $3
  FindWindow $1 "" "$0"
  ${If} $1 <> 0
    System::Call 'user32::GetWindowThreadProcessId(p r1, *i .r2)'
    ; SYNCHRONIZE: enough to wait for the process.
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3'
    System::Call 'user32::PostMessageW(p r1, i ${WM_CLOSE}, p 0, p 0)'
    ${If} $3 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r3, i ${END_TIMEOUT_MS})'
      System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function ${prefix}EndKorvexPrograms
  ; The main program's warning (no keyboard found) holds it in a modal loop
  ; that a close of the main window does not end; closing the warning does.
  FindWindow $0 "" "RavikWaning"
  ${If} $0 <> 0
    System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
  ${EndIf}
  Push "Korvex"
  Call ${prefix}EndProgramWithWindow
  Push "Korvex_Beaconet"
  Call ${prefix}EndProgramWithWindow
  Push "Korvex_Hid"
  Call ${prefix}EndProgramWithWindow
FunctionEnd
!macroend
!insertmacro END_PROGRAMS_FUNCTION ""
!insertmacro END_PROGRAMS_FUNCTION "un."

; Setup runs with administrator rights; the programs must not, or the
; user's own programs could not reach the service's window. The shell
; starts them as the signed-in user.
Function StartAsUser
  Exch $0 ; program file
  Exec '"$WINDIR\explorer.exe" "$0"'
  Pop $0
FunctionEnd

; The service takes the keyboard in within a few seconds of its start; the
; main program opened before that would report that no keyboard is there.
; Wait (15 s at most) for the service's window and its plug record.
Function StartMainProgram
  Push $0
  Push $1
  Push $2
  StrCpy $1 0
  ${Do}
    FindWindow $0 "" "Korvex_Hid"
    ReadRegDWORD $2 HKCU "Software\Korvex" "DevicePlug"
    ${If} $0 <> 0
    ${AndIf} $2 = 1
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 > 60
      ${Break}
    ${EndIf}
    Sleep 250
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
  Push "$INSTDIR\${MAIN_PROGRAM}"
  Call StartAsUser
FunctionEnd

Function .onInit
  SetRegView 64
  SetShellVarContext all
  ; An upgrade goes where the installed version is.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Section "-${PRODUCT}"
  Call EndKorvexPrograms
  SetOverwrite on
  !include "${LISTS}/install_files.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The keyboard, as the main program's device list reads it.
  WriteRegStr HKLM "${DEVICE_KEY}" "Dll" "Setting.dll"
  WriteRegStr HKLM "${DEVICE_KEY}" "Name" "${PRODUCT}"
  WriteRegStr HKLM "${DEVICE_KEY}" "Path" "$INSTDIR"
  WriteRegStr HKLM "${DEVICE_KEY}" "DeviceType" "Keyboard"
  WriteRegStr HKLM "${DEVICE_KEY}" "Software Version" "${VERSION}"

  ; The device service starts with every log-on.
  WriteRegStr HKLM "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${SERVICE}"'

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${MAIN_PROGRAM}" "" "$INSTDIR\${MAIN_PROGRAM}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${MAIN_PROGRAM},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALL_SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ; The service starts the tray program itself.
  Push "$INSTDIR\${SERVICE}"
  Call StartAsUser
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "-un.${PRODUCT}"
  Call un.EndKorvexPrograms
  !include "${LISTS}/uninstall_files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${DEVICE_KEY}"
  DeleteRegKey /ifempty HKLM "${PRODUCT_KEY}"
  DeleteRegValue HKLM "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; Off unless the user ticks it: profiles, macros and the remembered device
; stay for a later installation.
Section /o "un.$(RemoveSettings)"
  SetShellVarContext current
  RMDir /r "$APPDATA\${PRODUCT}"
  DeleteRegKey HKCU "${PRODUCT_KEY}"
  SetShellVarContext all
SectionEnd
