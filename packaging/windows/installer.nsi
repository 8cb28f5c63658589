; The Tolvane installer, Setup.exe: both programs with their Qt libraries, plugins and C++ runtime,
; the default map and game type lists, a Start menu entry and an uninstaller, for the current user.
;
; Made by tools/windows/build with makensis and these definitions:
;   VERSION         Tolvane's version, major.minor.revision
;   STAGE           the folder of the deployed programs (tools/windows/deploy)
;   FILE_LIST       an include file with one "File" line a deployed file, lists excluded
;   REMOVE_LIST     an include file that deletes exactly those files again
;   WIZARD_BITMAP   the picture of the finish page, 164 x 314 pixels (make_icon.py --wizard-bitmap)
;   OUT             the installer to write
;   AUTHENTICODE    (optional) tools/windows/authenticode: the uninstaller and Setup.exe are then
;                   signed with the certificate its environment settings name
;
; The programs write beside themselves (the updater downloads the next Setup.exe into its own
; folder, Tolvane keeps maplist.txt there) and run as the invoking user, so they are installed into
; the user's own programs folder, which needs no administrator.
;
; Command line: /S installs silently; /UPDATE (what the updater starts) installs into the folder
; Tolvane is installed in without showing the folder page, and starts Tolvane again afterwards.

; The programs are 64-bit, and so is the installer: it runs where they run (and under a 64-bit
; Wine alone).
Target amd64-unicode
; The updater downloads and starts the installer under the name Setup.exe, so makensis's warning
; about that name does not apply.
!pragma warning disable 9000
SetCompressor /SOLID lzma
RequestExecutionLevel user
; Drawn at the screen's own resolution, not scaled up blurred.
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"
; Where Tolvane keeps its instance lock: a folder of its own under %LOCALAPPDATA%.
!define SETTINGS_FOLDER "$LOCALAPPDATA\Tolvane"

Name "Tolvane ${VERSION}"
Caption "Tolvane ${VERSION} Setup"
UninstallCaption "Tolvane Uninstall"
; Under the pages, where the installer would name its maker's tool.
BrandingText "Tolvane ${VERSION}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Tolvane"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Tolvane"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tolvane Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "{Qyt}Orrik"
VIAddVersionKey /LANG=1033 "LegalCopyright" "{Qyt}Orrik"

; Signed as soon as each is made, so that the uninstaller packed into Setup.exe is the signed one.
!ifdef AUTHENTICODE
  !uninstfinalize '"${AUTHENTICODE}" sign --description "Tolvane Uninstall" "%1"' = 0
  !finalize '"${AUTHENTICODE}" sign --description "Tolvane Setup" "%1"' = 0
!endif

; 1 when started with /UPDATE.
Var UpdateMode

!define MUI_ICON "tolvane.ico"
!define MUI_UNICON "tolvane.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
; Cancel asks before it quits, as installers do.
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInUpdateMode
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInUpdateMode
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "&Run Tolvane"
!define MUI_FINISHPAGE_RUN_FUNCTION StartTolvane
; The second box of the finish page makes the desktop shortcut, when the user ticks it.
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Create a &desktop shortcut"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.ConfirmLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; A program file that runs cannot be replaced or removed. WaitWhileRunning finds out whether
; $R0 (a program file's full path) is running; it waits up to $R1 quarter seconds for it to end
; (the updater has just asked Tolvane to close), then asks the user to close it, Retry or Cancel,
; for as long as it runs. It returns with $R2 "closed" or "cancel"; silently, Cancel is the answer.
; Windows refuses to open a running program file for writing, which is the test used.
!macro WAIT_WHILE_RUNNING PREFIX
Function ${PREFIX}WaitWhileRunning
  StrCpy $R2 "closed"
  StrCpy $1 0
  check:
    IfFileExists "$R0" 0 done
    ClearErrors
    FileOpen $0 "$R0" a
    IfErrors 0 opened
    ${If} $1 < $R1
      ${If} $1 == 0
        DetailPrint "Waiting for $R0 to close..."
      ${EndIf}
      IntOp $1 $1 + 1
      Sleep 250
      Goto check
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "$R0 is running.$\r$\n$\r$\nPlease close Tolvane and its updater, then press Retry. Cancel stops here and changes nothing." \
      /SD IDCANCEL IDRETRY check
    StrCpy $R2 "cancel"
    Goto done
  opened:
    FileClose $0
  done:
FunctionEnd

; Both programs of the folder $INSTDIR, waiting $R1 quarter seconds for each; $R2 as above.
Function ${PREFIX}WaitForPrograms
  StrCpy $R0 "$INSTDIR\Tolvane.exe"
  Call ${PREFIX}WaitWhileRunning
  ${If} $R2 == "closed"
    StrCpy $R0 "$INSTDIR\update.exe"
    Call ${PREFIX}WaitWhileRunning
  ${EndIf}
FunctionEnd
!macroend
!insertmacro WAIT_WHILE_RUNNING ""
!insertmacro WAIT_WHILE_RUNNING "un."

Function .onInit
  StrCpy $UpdateMode 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/UPDATE" $1
  ${IfNot} ${Errors}
    StrCpy $UpdateMode 1
    ; The folder it is installed in: the one registered, else the one this Setup.exe lies in
    ; (the updater downloads it beside the programs).
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Tolvane.exe"
      StrCpy $INSTDIR $0
    ${Else}
      StrCpy $INSTDIR $EXEDIR
    ${EndIf}
  ${EndIf}
FunctionEnd

Function SkipInUpdateMode
  ${If} $UpdateMode == 1
    Abort
  ${EndIf}
FunctionEnd

; Asked here, before anything is written: Cancel closes Setup with nothing changed.
Function DirectoryLeave
  StrCpy $R1 0
  Call WaitForPrograms
  ${If} $R2 == "cancel"
    Quit
  ${EndIf}
FunctionEnd

Function StartTolvane
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\Tolvane.exe"'
FunctionEnd

Function CreateDesktopShortcut
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\Tolvane.lnk" "$INSTDIR\Tolvane.exe"
FunctionEnd

Function .onInstSuccess
  ${If} $UpdateMode == 1
    Call StartTolvane
  ${EndIf}
FunctionEnd

Section "Tolvane"
  ; Checked again here: silent installs and updates have no folder page, and a program may have
  ; been started since. An update waits a few seconds for the programs the updater closed.
  ${If} $UpdateMode == 1
    StrCpy $R1 40
  ${Else}
    StrCpy $R1 0
  ${EndIf}
  Call WaitForPrograms
  ${If} $R2 == "cancel"
    DetailPrint "Tolvane is running: nothing was installed."
    SetErrorLevel 2
    Abort
  ${EndIf}

  SetOutPath "$INSTDIR"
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
  ; The size that Apps shows: the folder's files, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.ConfirmLeave
  StrCpy $R1 0
  Call un.WaitForPrograms
  ${If} $R2 == "cancel"
    Quit
  ${EndIf}
FunctionEnd

; Removes what the installer put there and what the programs made there, nothing else: the folder
; goes only when it is then empty, so a folder the user chose keeps the user's own files. The
; settings (HKCU\Software\Tolvane) stay; the programs' folder under %LOCALAPPDATA% goes when empty.
Section "Uninstall"
  StrCpy $R1 0
  Call un.WaitForPrograms
  ${If} $R2 == "cancel"
    DetailPrint "Tolvane is running: nothing was removed."
    SetErrorLevel 2
    Abort
  ${EndIf}

  !include "${REMOVE_LIST}"
  Delete "$INSTDIR\maplist.txt"
  Delete "$INSTDIR\gametypes.txt"
  ; Made by the programs: the server's start-up script, the updater's copy of the update
  ; information and its downloads.
  Delete "$INSTDIR\Start-Halo-Server.bat"
  Delete "$INSTDIR\update.ini"
  Delete "$INSTDIR\Setup.exe"
  Delete "$INSTDIR\Setup.exe.part"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Tolvane.lnk"
  Delete "$DESKTOP\Tolvane.lnk"
  RMDir "$INSTDIR"
  ; Locks left by a Tolvane or an updater that was ended hard; a running one keeps its own open.
  Delete "${SETTINGS_FOLDER}\instance.lock"
  Delete "${SETTINGS_FOLDER}\update.lock"
  RMDir "${SETTINGS_FOLDER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
