; The installer of TransTempaxScolvia, in Spanish: choice of folder, a
; Start-menu folder, an uninstaller in the program's folder and an entry in
; "Programs and Features". Silent with /S (and /D=FOLDER, last, unquoted).
;
; makensis -DVERSION=1.0.0 -DSTAGE=<folder with the files> -DOUTFILE=<exe>
;          -DICON=<.ico> TransTempaxScolvia.nsi         (scripts/package.sh)
Unicode true
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define PRODUCT "TransTempaxScolvia"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; Under Program Files, as the timetable generator is: the program is 32-bit
; and asks for no rights of its own, so Windows virtualizes its Tempaxin.ini
; for both programs alike.
InstallDir "$PROGRAMFILES32\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=3082 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=3082 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "FileDescription" "Instalador de ${PRODUCT}"
VIAddVersionKey /LANG=3082 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=3082 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\TransTempaxScolvia.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LEAME.txt"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Section "TransTempaxScolvia"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\TransTempaxScolvia.exe"
  File "${STAGE}\transtempax.exe"
  File "${STAGE}\SCOLVIA.chm"
  File "${STAGE}\LEAME.txt"
  WriteUninstaller "$INSTDIR\Desinstalar.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\TransTempaxScolvia.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Ayuda de ${PRODUCT}.lnk" "$INSTDIR\SCOLVIA.chm"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Desinstalar ${PRODUCT}.lnk" "$INSTDIR\Desinstalar.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TransTempaxScolvia.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\TransTempaxScolvia.exe"
  Delete "$INSTDIR\transtempax.exe"
  Delete "$INSTDIR\SCOLVIA.chm"
  Delete "$INSTDIR\LEAME.txt"
  Delete "$INSTDIR\Desinstalar.exe"
  ; Tempaxin.ini belongs to the school's timetable generator: it stays, and
  ; with it the folder.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Ayuda de ${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Desinstalar ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
