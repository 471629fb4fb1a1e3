; The Windows installer: a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\Vindrel, a Start-menu shortcut for the window when the window is
; part of the build, and an uninstaller that Settings > Apps lists.
;
; makensis -DVERSION=... -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe>
;          [-DWINDOW] vindrel.nsi

; A 64-bit installer for 64-bit programs (it also runs where Windows has no 32-bit layer).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vindrel"
!define SETTINGS_KEY "Software\Vindrel"
; The window's program holds a mutex of this name while it runs (platform/win32/RunningMark.h).
!define RUNNING_MARK "Local\Vindrel.Window.Running"

Name "Vindrel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vindrel"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "Vindrel"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Vindrel installer"
VIAddVersionKey "LegalCopyright" "Vindrel maintainers, MIT licence"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Windows may let a running program's file be replaced or deleted, and the program would go on
; from a file that is gone: while Vindrel runs, the user is asked to close it and retry.
; Cancelled, or silent, nothing is touched: the message (also on the standard error, where
; there is one) and an exit status of 2. $0 names what was to be done.
!macro CLOSE_VINDREL_FIRST UN
Function ${UN}CloseVindrelFirst
  retry:
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r1'
  IntPtrCmp $1 0 closed
  System::Call 'kernel32::CloseHandle(p r1)'
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Vindrel is running. Close it, then choose Retry." \
    /SD IDCANCEL IDRETRY retry
  StrCpy $1 "Vindrel is running: close it, then $0 again. Nothing was changed."
  System::Call 'kernel32::GetStdHandle(i -12) p .r2'
  IntPtrCmp $2 0 +4
  StrCpy $3 "$1$\r$\n"
  StrLen $4 $3
  System::Call 'kernel32::WriteFile(p r2, m r3, i r4, *i .r5, p 0)'
  SetErrorLevel 2
  Abort $1
  closed:
FunctionEnd
!macroend
!insertmacro CLOSE_VINDREL_FIRST ""
!insertmacro CLOSE_VINDREL_FIRST "un."

Section "Vindrel"
  SetShellVarContext current
  ; Replacing an install: not under a running program.
  IfFileExists "$INSTDIR\vindrel.exe" 0 +3
  StrCpy $0 "install"
  Call CloseVindrelFirst
  SetOutPath "$INSTDIR"
  File "${STAGE}\vindrel-find.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
!ifdef WINDOW
  File "${STAGE}\vindrel.exe"
  CreateShortcut "$SMPROGRAMS\Vindrel.lnk" "$INSTDIR\vindrel.exe"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vindrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vindrel maintainers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
!ifdef WINDOW
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vindrel.exe"
!endif
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the files the installer put there are removed: the folder may have been chosen by the
; user and hold other things, which stay (and then the folder stays too). The window's own
; settings under the settings key stay as well; the key goes only when nothing else is in it.
; The uninstaller itself goes last but for its folder, so that its absence means it is done.
Section "Uninstall"
  SetShellVarContext current
  StrCpy $0 "uninstall"
  Call un.CloseVindrelFirst
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "InstallDir"
  DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
  Delete "$SMPROGRAMS\Vindrel.lnk"
  Delete "$INSTDIR\vindrel.exe"
  Delete "$INSTDIR\vindrel-find.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
