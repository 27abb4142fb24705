#!/usr/bin/env bash
# Checks the built ZelvoHWI.dll: it exports every member of CVornHWI and the hook
# functions, its hook data section is shared between processes, and it needs no MinGW
# runtime DLL beside it. Exits 77 when the DLL has not been built.
# Usage: check_dll.sh <objdump> <c++filt> <ZelvoHWI.dll>
set -u
objdump=$1
cxxfilt=$2
dll=$3
status=0

[ -f "$dll" ] || { echo "not built: $dll"; exit 77; }

headers=$("$objdump" -p "$dll") || exit 1
sections=$("$objdump" -h "$dll") || exit 1

# The names of the export table, demangled.
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
    sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | "$cxxfilt" -n)

while IFS= read -r name; do
    grep -qxF -- "$name" <<<"$exports" || { echo "not exported: $name"; status=1; }
done <<'NAMES'
CVornHWI::CVornHWI()
CVornHWI::~CVornHWI()
CVornHWI::operator=(CVornHWI const&)
CVornHWI::__createDev()
CVornHWI::__closeDev()
CVornHWI::DetectDeviceType()
CVornHWI::DetectDevice()
CVornHWI::ReadKeyboardVersion(wchar_t*)
CVornHWI::getHardwareVersion()
CVornHWI::prepare()
CVornHWI::setKeyConfiguration(int, int, int*, int)
CVornHWI::getKeyConfiguration(int, int, int*, int)
CVornHWI::writeKeyConfigurationToDev(HWND__*)
CVornHWI::readKeyDefinationFromDev(HWND__*)
CVornHWI::setKeyboardLightArea(int*)
CVornHWI::readKeyLightFromDev()
CVornHWI::getKeyboardLightArea(int*)
CVornHWI::getPressCounterFromDev(int*)
CVornHWI::WriteFirmwareToKeyboard(char*, int, HWND__*)
NAMES

for hook in InstallHook UninstallHook KeyBoardProc; do
    grep -q -- "$hook" <<<"$exports" || { echo "not exported: $hook"; status=1; }
done

grep -A1 -E '^ *[0-9]+ hookdata ' <<<"$sections" | grep -q SHARED ||
    { echo "the hookdata section is missing or not shared"; status=1; }

runtime=$(grep -iE 'DLL Name: *(libstdc\+\+|libgcc|libwinpthread)' <<<"$headers")
[ -z "$runtime" ] || { echo "imports a MinGW runtime DLL: $runtime"; status=1; }

[ $status -eq 0 ] && echo "$dll: exports, shared hook data and imports as expected"
exit $status
