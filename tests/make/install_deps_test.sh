#!/usr/bin/env bash
# scripts/install-deps as an ordinary user with a package missing, on stand-in
# commands: apt-get is reached through sudo, and sudo's reset of the
# environment (it keeps PATH and little else) does not lose
# DEBIAN_FRONTEND=noninteractive, without which debconf asks its questions.
#   install_deps_test.sh SOURCE_DIR
set -euo pipefail
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
stand_in() {  # NAME BODY
  printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stand_in id 'echo 1000'
stand_in dpkg-query 'exit 1'
stand_in sudo 'exec env -i PATH="$PATH" "$@"'
stand_in apt-get "echo \"DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-} \$*\" >>'$work/apt-get.log'"

PATH=$bin:$PATH DEBIAN_FRONTEND=noninteractive "$source/scripts/install-deps" lint >/dev/null
expected="DEBIAN_FRONTEND=noninteractive update -qq
DEBIAN_FRONTEND=noninteractive install -y -qq --no-install-recommends lintian"
actual=$(cat "$work/apt-get.log")
if [ "$actual" != "$expected" ]; then
  echo "FAIL: apt-get ran as" >&2
  echo "$actual" >&2
  exit 1
fi
echo "install-deps: apt-get runs through sudo without questions"
