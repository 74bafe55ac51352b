; Brumbix's Windows installer: the game, the launcher and the settings dialog in
; Program Files\Brumbix for every user of the machine, Start-menu entries with the names
; of the Linux desktop entries, and an entry under the installed apps. Its uninstaller
; removes what it installed, file by file, and leaves the players' own files: their
; settings (%APPDATA%\Brumbix) and screenshots (Pictures\Brumbix) are never touched.
; Made by the Windows build (dist/windows/CMakeLists.txt), which defines:
;   VERSION    the project's version (1.0.0)
;   OUTFILE    the installer to write
;   ICON       the game's icon
;   FILES      a script of the files to install (SetOutPath and File lines)
;   UNFILES    a script that deletes the same files and their folders
; /S installs (and, given to the uninstaller, removes) without a question.

; A 64-bit installer for the 64-bit game: Windows' own view of Program Files and the
; registry, no 32-bit redirection (and it starts under a Wine without 32-bit support).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Brumbix"
!define PUBLISHER "The Brumbix developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brumbix"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Brumbix"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUCT} ${VERSION} installieren"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER} (MIT License)"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; No "play now" on the last page: the game would run with the installer's administrator
; rights, and its player's files would go to the administrator's folders.

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Program Files and the Start menu of all users.
!macro ForEveryUser
    SetShellVarContext all
!macroend

Function .onInit
    !insertmacro ForEveryUser
    ; Elevation is Windows' to ask for; a start that still lacks the rights says so
    ; (a user without them unpacks the zip instead, anywhere they may write).
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} wird für alle Benutzer installiert; dafür sind \
            Administratorrechte nötig." /SD IDOK
        SetErrorLevel 740
        Quit
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro ForEveryUser
FunctionEnd

Section "Brumbix"
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcuts start in the game's folder, where its media are.
    CreateShortCut "$SMPROGRAMS\Brumbix.lnk" "$INSTDIR\Game.exe" "" "$INSTDIR\Game.exe" 0 \
        SW_SHOWNORMAL "" "Lauf und spring durch zehn Level"
    CreateShortCut "$SMPROGRAMS\Brumbix Levelwahl.lnk" "$INSTDIR\launcher.exe" "" \
        "$INSTDIR\launcher.exe" 0 SW_SHOWNORMAL "" "Brumbix ab dem gewählten Level starten"
    CreateShortCut "$SMPROGRAMS\Brumbix Einstellungen.lnk" "$INSTDIR\brumbix-setup.exe" "" \
        "$INSTDIR\brumbix-setup.exe" 0 SW_SHOWNORMAL "" \
        "Fenster oder Vollbild, Ton, Lautstärke und Tasten für Brumbix wählen"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Game.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Brumbix.lnk"
    Delete "$SMPROGRAMS\Brumbix Levelwahl.lnk"
    Delete "$SMPROGRAMS\Brumbix Einstellungen.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: nothing the installer did not put there is removed.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
