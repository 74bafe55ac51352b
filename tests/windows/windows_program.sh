#!/bin/sh
# A cross-built program as Windows sees it: 64-bit (PE32+), for the subsystem asked
# (gui: no console window opens; console), and importing no DLL but Windows' own, so
# that it runs alone, with no DLL beside it.
# usage: windows_program.sh OBJDUMP PROGRAM gui|console
set -eu
objdump=$1 program=$2 subsystem=$3

# The system DLLs a program of ours may import; any other (libstdc++-6.dll,
# libwinpthread-1.dll, SDL2.dll, zlib1.dll ...) would have to ship beside it.
windows_dlls="advapi32 bcrypt cfgmgr32 comctl32 comdlg32 dbghelp dinput8 dwmapi gdi32 hid
imm32 kernel32 msvcrt ntdll ole32 oleaut32 psapi setupapi shcore shell32 shlwapi user32
uxtheme version winmm ws2_32 xinput1_4"

headers=$("$objdump" -p "$program")
faults=0
fault() {
    echo "$program: $*"
    faults=$((faults + 1))
}
echo "$headers" | grep -Eq '^Magic[[:space:]]+020b' || fault "is not a 64-bit (PE32+) program"
case $subsystem in
gui) wanted='00000002' ;;
console) wanted='00000003' ;;
*) echo "unknown subsystem $subsystem" >&2; exit 2 ;;
esac
echo "$headers" | grep -Eq "^Subsystem[[:space:]]+$wanted" || fault "is not a $subsystem program"
dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$dlls" ] || fault "imports no DLL at all (is this a PE file?)"
for dll in $dlls; do
    case " $(echo $windows_dlls) " in
    *" ${dll%.dll} "*) ;;
    *) fault "imports $dll, which is not Windows' own" ;;
    esac
done
if [ "$faults" -ne 0 ]; then
    exit 1
fi
echo "$program: 64-bit, $subsystem, imports only" $dlls
