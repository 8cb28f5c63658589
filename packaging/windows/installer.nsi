; The Tolvane installer, Setup.exe: both programs with their Qt libraries, plugins and C++ runtime,
; the default map and game type lists, a Start menu entry and an uninstaller, for the current user.
;
; Made by tools/windows/build with makensis and these definitions:
;   VERSION         Tolvane's version, major.minor.revision
;   STAGE           the folder of the deployed programs (tools/windows/deploy)
;   FILE_LIST       an include file with one "File" line a deployed file, lists excluded
;   REMOVE_LIST     an include file that deletes exactly those files again
;   OUT             the installer to write
;
; The programs write beside themselves (the updater downloads the next Setup.exe into its own
; folder, Tolvane keeps maplist.txt there) and run as the invoking user, so they are installed into
; the user's own programs folder, which needs no administrator.

; The programs are 64-bit, and so is the installer: it runs where they run (and under a 64-bit
; Wine alone).
Target amd64-unicode
; The updater downloads and starts the installer under the name Setup.exe, so makensis's warning
; about that name does not apply.
!pragma warning disable 9000
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"

Name "Tolvane ${VERSION}"
Caption "Tolvane ${VERSION} Setup"
UninstallCaption "Tolvane Uninstall"
OutFile "${OUT}"
Icon "tolvane.ico"
UninstallIcon "tolvane.ico"
InstallDir "$LOCALAPPDATA\Programs\Tolvane"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
AutoCloseWindow true

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Tolvane"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tolvane Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "{Qyt}Orrik"
VIAddVersionKey /LANG=1033 "LegalCopyright" "{Qyt}Orrik"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The updater starts this installer and then ends; Tolvane was stopped by the updater. A program
; file that is still running cannot be replaced, so wait a little for each to end; one that is still
; running after ten seconds is not overwritten: the installation stops and says why.
; $R0 is the full path of the program file.
Function WaitUntilReplaceable
  StrCpy $1 0
  again:
    IfFileExists "$R0" 0 done
    ClearErrors
    FileOpen $0 "$R0" a
    IfErrors 0 opened
    IntOp $1 $1 + 1
    IntCmp $1 50 running 0 running
    Sleep 200
    Goto again
  running:
    MessageBox MB_OK|MB_ICONSTOP "$R0 is running. Please close Tolvane, then run Setup again." /SD IDOK
    Abort
  opened:
    FileClose $0
  done:
FunctionEnd

Section "Tolvane"
  SetOutPath "$INSTDIR"
  StrCpy $R0 "$INSTDIR\Tolvane.exe"
  Call WaitUntilReplaceable
  StrCpy $R0 "$INSTDIR\update.exe"
  Call WaitUntilReplaceable

  SetOverwrite on
  !include "${FILE_LIST}"

  ; The lists are the user's own once installed ("Update Map List" rewrites maplist.txt), so an
  ; update leaves them as they are.
  SetOverwrite off
  File "${STAGE}/maplist.txt"
  File "${STAGE}/gametypes.txt"
  SetOverwrite on

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Tolvane.lnk" "$INSTDIR\Tolvane.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tolvane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "{Qyt}Orrik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tolvane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there and nothing else: the folder goes only when it is empty, so
; a folder the user chose keeps the user's own files. The settings (HKCU\Software\Tolvane) stay.
Section "Uninstall"
  !include "${REMOVE_LIST}"
  Delete "$INSTDIR\maplist.txt"
  Delete "$INSTDIR\gametypes.txt"
  Delete "$INSTDIR\update.ini"
  Delete "$INSTDIR\Setup.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Tolvane.lnk"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
