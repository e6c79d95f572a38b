#!/usr/bin/env bash
# Makes the Debian package from the build, checks its files and fields,
# unpacks it and runs the unpacked program away from the build tree.
#   package_test.sh CPACK BUILD_DIR MAN_PAGE
set -euo pipefail
cpack=$1
build=$2
man_page=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Into a folder of its own, so that `make deb` may run alongside.
(cd "$build" && "$cpack" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
}
arch=$(dpkg --print-architecture)
deb=$work/out/twentyone_3.2d-1_${arch}.deb
if [ ! -f "$deb" ]; then
  ls -l "$work/out" >&2
  echo "FAIL: no $deb" >&2
  exit 1
fi

# The files, each with the owner root and the right mode.
listing=$(dpkg-deb -c "$deb")
echo "$listing"
expect_file() {  # MODE PATH
  grep -Eq "^$1 root/root .* \./$2\$" <<<"$listing" || fail "no $2 with mode $1 owned by root"
}
expect_file -rwxr-xr-x usr/games/twentyone
expect_file -rw-r--r-- usr/share/man/man6/twentyone.6.gz
expect_file -rw-r--r-- usr/share/applications/twentyone.desktop
expect_file -rw-r--r-- usr/share/doc/twentyone/copyright
expect_file -rw-r--r-- usr/share/doc/twentyone/changelog.Debian.gz
icon_sizes=(48 64 128)
for size in "${icon_sizes[@]}"; do
  expect_file -rw-r--r-- "usr/share/icons/hicolor/${size}x${size}/apps/twentyone.png"
done

# The fields.
field() { dpkg-deb -f "$deb" "$1"; }
dpkg-deb -f "$deb"
[ "$(field Package)" = twentyone ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 3.2d-1 ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
depends=$(field Depends)
grep -q 'libncursesw6' <<<"$depends" || fail "Depends '$depends' names no libncursesw6"
grep -q 'libc6 (>=' <<<"$depends" || fail "Depends '$depends' names no versioned libc6"
for library in SDL2 cups sqlite; do  # opened on first use, never a dependency
  ! grep -qi "$library" <<<"$depends" || fail "Depends '$depends' names $library"
done
recommends=$(field Recommends)
for library in libsdl2-2.0-0 libcups2 libsqlite3-0; do
  grep -Eq "(^|, )$library(\$|,| )" <<<"$recommends" || fail "Recommends '$recommends' lacks $library"
done

# Unpacked, with the build tree out of sight.
root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/twentyone
if readelf -d "$program" | grep -Eq 'RPATH|RUNPATH'; then
  fail "the program keeps a library path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')"
fi
if readelf -S "$program" | grep -q '\.debug_\|\.symtab'; then fail "the program is not stripped"; fi
# The whole output is read: a pipe closed early is a write that fails, and
# the program says so with its exit code.
first_line() { cd "$work" && env -i PATH=/usr/bin:/bin "$program" "$@" | sed -n 1p; }
version=$(first_line --version) || fail "--version failed"
[ "$version" = "Twentyonecoachkit 3.2d" ] || fail "--version says '$version'"
odds=$(first_line --odds) || fail "--odds failed"
[ "$odds" = "Value per \$1 bet of standing and of hitting (one card, then the best play on)." ] ||
  fail "--odds begins '$odds'"
zcat "$root/usr/share/man/man6/twentyone.6.gz" | cmp -s - "$man_page" || fail "the man page differs from $man_page"
# The desktop entry opens the window, and its second action a terminal;
# its icon is the theme's, one picture of each size.
desktop=$root/usr/share/applications/twentyone.desktop
for line in 'Exec=twentyone --window' Terminal=false Icon=twentyone 'Categories=Game;.*' 'Actions=Terminal;' \
  '\[Desktop Action Terminal\]' 'Exec=x-terminal-emulator -e twentyone'; do
  grep -qx "$line" "$desktop" || fail "the desktop entry has no line $line"
done
for size in "${icon_sizes[@]}"; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/twentyone.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon is $(file -b "$icon")"
done
grep -q '^License: Expat$' "$root/usr/share/doc/twentyone/copyright" || fail "the copyright names no licence"

[ "$failures" -eq 0 ] || exit 1
echo "package $deb: every check passed"
