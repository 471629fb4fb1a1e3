#!/usr/bin/env bash
# Builds the Windows zip and installer, checks what the zip holds, then, under Wine (in the
# prefix scripts/windows-tests made), installs silently for the user, runs the installed
# vindrel-find.exe, checks that neither the installer nor the uninstaller touches the files
# while the window's program runs, uninstalls silently, and checks that no file, shortcut or
# registry key of the install is left.
set -euo pipefail
build=$1
version=$2
window=$3   # ON when the build has the window's program

fail() { echo "windows package: $*" >&2; exit 1; }
: "${WINEPREFIX:?run through scripts/windows-tests, which makes the Wine prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
wine_run="$(dirname "$0")/../../scripts/wine-run"

name=vindrel-$version-win64
cmake --build "$build" --target windows-package running_mark_probe >"$build/windows-package.log" 2>&1 ||
  { cat "$build/windows-package.log" >&2; fail "building the package failed"; }
zip=$build/$name.zip
setup=$build/$name-setup.exe
[ -s "$setup" ] || fail "no $setup"

expected="$name/LICENSE.txt $name/README.txt $name/vindrel-find.exe"
[ "$window" = ON ] && expected+=" $name/vindrel.exe"
held=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
[ "$held" = "$expected" ] || fail "the zip holds '$held', not '$expected'"

# Where a per-user install goes, and where the user's Start menu is, as Wine names them.
folder() { "$wine_run" winepath -u "$("$wine_run" cmd /c echo "$1" | tr -d '\r')" | tr -d '\r'; }
local_data=$(folder '%LOCALAPPDATA%')
start_menu="$(folder '%APPDATA%')/Microsoft/Windows/Start Menu/Programs"
[ -d "$local_data" ] || fail "no %LOCALAPPDATA% folder: '$local_data'"
installed=$local_data/Programs/Vindrel
# Windows always has %LOCALAPPDATA%\Programs; a fresh Wine prefix may not yet.
mkdir -p "$local_data/Programs" "$start_menu"

# Where an installer puts programs and shortcuts, for the user and for everyone (which a
# per-user install must not touch); the other tests of the run write only to %TEMP%.
user_files() {
  (cd "$WINEPREFIX/drive_c" &&
   find users/*/AppData/Local/Programs users/*/AppData/Roaming/Microsoft/Windows users/*/Desktop \
        'Program Files' 'Program Files (x86)' ProgramData users/Public 2>/dev/null | sort)
}
key_exists() { "$wine_run" reg query "$1" >/dev/null; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vindrel'
settings_key='HKCU\Software\Vindrel'
! key_exists "$uninstall_key" || fail "the uninstall key is there before installing"
before=$(user_files)

"$wine_run" "$setup" /S || fail "the silent install failed"
for file in vindrel-find.exe README.txt LICENSE.txt uninstall.exe; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
if [ "$window" = ON ]; then
  [ -f "$installed/vindrel.exe" ] || fail "not installed: vindrel.exe"
  [ -f "$start_menu/Vindrel.lnk" ] || fail "no Start-menu shortcut"
else
  [ ! -e "$start_menu/Vindrel.lnk" ] || fail "a Start-menu shortcut with no window to start"
fi
key_exists "$uninstall_key" || fail "Settings > Apps would not list it: no $uninstall_key"

got=$("$wine_run" "$installed/vindrel-find.exe" --version | tr -d '\r')
[ "$got" = "vindrel-find $version" ] || fail "the installed program printed '$got'"

# The uninstaller copies itself to %TEMP% and returns at once; the copy does the work, and
# removes uninstall.exe last, before only the folder itself.
wait_for_absence() {
  for _ in $(seq 150); do
    [ -e "$1" ] || return 0
    sleep 0.2
  done
  return 1
}

# While the window's program runs, a silent install over it and a silent uninstall both fail
# with their message and an exit status of 2, and leave every file and key as it was. The
# uninstaller runs in place (_?=) here, so that its exit status is the one of its work.
if [ "$window" = ON ]; then
  probe=$build/tests/win32/running_mark_probe.exe
  stamp() { (cd "$installed" && ls -l --time-style=+%s.%N) | tr '\n' ' '; }
  wine "$installed/vindrel.exe" </dev/null >/dev/null 2>&1 &
  running=$!
  trap 'kill $running 2>/dev/null || true' EXIT
  "$wine_run" "$probe" held || fail "the installed vindrel.exe did not start (no running mark)"
  files=$(stamp)
  in_place=$("$wine_run" cmd /c echo '%LOCALAPPDATA%\Programs\Vindrel' | tr -d '\r')
  refused() {  # NAME COMMAND...
    local name=$1 status=0 said
    shift
    said=$("$wine_run" "$@" 2>&1) || status=$?
    [ $status = 2 ] || fail "$name while Vindrel ran exited with $status, not 2 ($said)"
    case $said in
      *"Vindrel is running: close it"*) ;;
      *) fail "$name while Vindrel ran said '$said', not that Vindrel runs" ;;
    esac
    [ "$(stamp)" = "$files" ] || fail "$name while Vindrel ran changed the files: $(stamp)"
    key_exists "$uninstall_key" || fail "$name while Vindrel ran removed $uninstall_key"
  }
  refused setup.exe "$setup" /S
  refused uninstall.exe "$installed/uninstall.exe" /S "_?=$in_place"
  kill $running
  wait $running || true
  trap - EXIT
  "$wine_run" "$probe" gone || fail "vindrel.exe ended, but its running mark stayed"
fi

uninstall() {
  "$wine_run" "$1/uninstall.exe" /S || fail "the silent uninstall from $1 failed"
  wait_for_absence "$1/uninstall.exe" || fail "the uninstaller did not finish"
}
uninstall "$installed"
wait_for_absence "$installed" || fail "left behind: $(find "$installed" | tr '\n' ' ')"
after=$(user_files)
left=$(comm -13 <(echo "$before") <(echo "$after"))
[ -z "$left" ] || fail "left behind: $left"
! key_exists "$uninstall_key" || fail "left behind: $uninstall_key"
! key_exists "$settings_key" || fail "left behind: $settings_key"

# A folder the user chose that holds files of their own, and settings the window stored:
# both stay, and only what the installer put there goes.
profile=$("$wine_run" cmd /c echo '%USERPROFILE%' | tr -d '\r')
chosen=$("$wine_run" winepath -u "$profile\\Tools" | tr -d '\r')
mkdir -p "$chosen" && echo mine >"$chosen/notes.txt"
"$wine_run" reg add 'HKCU\Software\Vindrel\vindrel' /v Width /t REG_SZ /d 800 /f >/dev/null ||
  fail "could not store a setting"
"$wine_run" "$setup" /S "/D=$profile\\Tools" || fail "the silent install into $profile\\Tools failed"
[ -f "$chosen/vindrel-find.exe" ] || fail "/D= did not choose the folder"
uninstall "$chosen"
held=$(cd "$chosen" && ls -A | tr '\n' ' ')
[ "$held" = "notes.txt " ] || fail "the chosen folder holds '$held' after uninstalling, not notes.txt alone"
[ "$(cat "$chosen/notes.txt")" = mine ] || fail "the user's file was changed"
key_exists 'HKCU\Software\Vindrel\vindrel' || fail "the window's settings were removed"
! key_exists "$uninstall_key" || fail "left behind: $uninstall_key"
echo "windows package: $(basename "$zip") and $(basename "$setup") install, run and uninstall"
