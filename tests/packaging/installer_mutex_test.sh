# SPDX-License-Identifier: MIT
# The setup program waits for the running program through its mutex: the
# name it opens, after makensis's preprocessor, is the program's own.
# $1 setup script (.nsi), $2 a program that prints the program's name for it.
source "$(dirname "$0")/layout_lib.sh"
nsi=$1 name_program=$2

name=$("$name_program")
[ -n "$name" ] || fail "the program printed no instance name"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/files.nsh"
# Preprocessing only: the file lists and the icon are not read.
makensis -PPO -DVERSION=0.0.0 -DSIZE_KB=0 -DICON="$work/none.ico" -DFILES="$work/files.nsh" \
  -DUNFILES="$work/files.nsh" -DOUTFILE="$work/setup.exe" "$nsi" >"$work/script" 2>"$work/errors" \
  || { cat "$work/errors" >&2; fail "makensis could not preprocess $nsi"; }
opened=$(grep -o "OpenMutexW([^\"]*\"[^\"]*\"" "$work/script" | sed 's/.*"\(.*\)"$/\1/' | sort | uniq -c)
echo "$opened"
[ "$(wc -l <<<"$opened")" -eq 1 ] || fail "the setup opens more than one mutex name"
[ "$(awk '{print $1}' <<<"$opened")" -eq 2 ] || fail "the install and the uninstall do not both wait for the program"
[ "$(awk '{print $2}' <<<"$opened")" = "$name" ] || fail "the setup waits for a mutex that is not the program's ($name)"
echo "the setup and the program share the mutex $name"
