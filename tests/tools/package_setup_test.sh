#!/usr/bin/env bash
# The set-up of tools/run-sample and tools/run-tests on a machine where
# packages are missing, with dpkg, id and apt-get replaced by stand-ins on PATH:
# without root they print the one install command and exit 1 before building;
# as root they install exactly the missing packages.
#   package_setup_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

cat >"$stubs/dpkg" <<'STUB'
#!/bin/sh
# "dpkg -s NAME": cmake, libgtest-dev and pspp are missing.
case "$2" in cmake|libgtest-dev|pspp) exit 1 ;; esac
exit 0
STUB
cat >"$stubs/id" <<'STUB'
#!/bin/sh
echo "$STUB_UID"
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$STUB_LOG"
# The install fails, so that the script stops before it builds anything.
[ "$1" = update ]
STUB
cat >"$stubs/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >>"$STUB_LOG"
exit 1
STUB
chmod +x "$stubs"/*
export STUB_LOG=$stubs/log

run() {  # uid script → status; standard error in $stubs/err
  : >"$STUB_LOG"
  STUB_UID=$1 PATH="$stubs:$PATH" "$source_dir/tools/$2" >/dev/null 2>"$stubs/err"
}

# Without root: the command to run, status 1, nothing installed or built.
run 1000 run-sample
[ $? -eq 1 ] || fail "run-sample without root: status"
grep -qx '  sudo apt-get install -y cmake' "$stubs/err" || fail "run-sample without root: $(cat "$stubs/err")"
[ ! -s "$STUB_LOG" ] || fail "run-sample without root ran: $(cat "$STUB_LOG")"

run 1000 run-tests
[ $? -eq 1 ] || fail "run-tests without root: status"
grep -qx '  sudo apt-get install -y cmake libgtest-dev && sudo apt-get install -y --no-install-recommends pspp' \
  "$stubs/err" || fail "run-tests without root: $(cat "$stubs/err")"
[ ! -s "$STUB_LOG" ] || fail "run-tests without root ran: $(cat "$STUB_LOG")"

# As root: apt-get installs the missing build packages only (run-sample needs
# no GoogleTest), or all the missing ones (run-tests).
run 0 run-sample
grep -q -- '-y -qq cmake$' "$STUB_LOG" || fail "run-sample as root: $(cat "$STUB_LOG")"
grep -q 'libgtest-dev\|pspp' "$STUB_LOG" && fail "run-sample installs test packages"
run 0 run-tests
grep -q -- '-y -qq cmake libgtest-dev$' "$STUB_LOG" || fail "run-tests as root: $(cat "$STUB_LOG")"

[ $failures -eq 0 ] && echo "package set-up: passed"
exit $((failures > 0))
