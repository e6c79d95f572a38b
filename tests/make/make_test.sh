#!/usr/bin/env bash
# The Makefile's targets, without building anything: make runs dry or on
# targets that build nothing, and the install rules run from this build.
#   make_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
in_source() { make --no-print-directory -C "$source" "$@"; }

# make help names every target of the Makefile.
help=$(in_source -s help)
targets=$(sed -n '/^\.PHONY:/,/[^\\]$/p' "$source/Makefile" | tr -d '\\' | sed 's/^\.PHONY://')
for target in $targets; do
  grep -Eq "^  $target( |\$)" <<<"$help" || fail "make help does not name $target"
done

# make play builds the program alone, not the tests and benchmarks.
play=$(in_source -n play)
grep -q -- '--build --preset release --target twentyone$' <<<"$play" ||
  fail "make play does not build the program alone: $play"

# What the install rules put under a prefix is what uninstall removes, and
# uninstall leaves the folders shared with other programs.
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
installed=$(cd "$stage/usr/local" && find . -type f | sed 's|^\./||' | sort)
listed=$("$source/scripts/installed-files" list | sort)
[ "$installed" = "$listed" ] || fail "the install rules put $(echo $installed), the uninstall list names $(echo $listed)"
in_source -s uninstall DESTDIR="$stage" PREFIX=/usr/local >/dev/null
left=$(find "$stage" -type f)
[ -z "$left" ] || fail "make uninstall left $left"
[ ! -e "$stage/usr/local/share/doc/twentyone" ] || fail "make uninstall left the documentation folder"
[ -d "$stage/usr/local/games" ] || fail "make uninstall removed the shared games folder"

# make install into a prefix the user cannot write says so, with the way
# out, before it builds anything. Root may write anywhere: the test runs the
# Makefile as nobody then.
locked=$work/locked
mkdir -p "$locked"
chmod 555 "$locked"
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
status=0
refusal=$("${as_user[@]}" make --no-print-directory -C "$source" install PREFIX="$locked" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "make install into $locked succeeded"
grep -q "make install: $locked is not writable by" <<<"$refusal" || fail "make install said: $refusal"
grep -q "sudo make install" <<<"$refusal" || fail "make install gave no hint: $refusal"
! grep -q cmake <<<"$refusal" || fail "make install built before it refused: $refusal"

[ "$failures" -eq 0 ] || exit 1
echo "the Makefile's targets: every check passed"
