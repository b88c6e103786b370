#!/usr/bin/env bash
# runner_cli_test.sh RUNNER: gunbench-play refuses scenario files and options
# it cannot use with a clear message and exit status 2 (usage), and prints
# the start-up errors of its data folder on stderr.
set -u
runner=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# expect STATUS MESSAGE ARGS...: the run ends with STATUS and stderr holds MESSAGE.
expect() {
  local status=$1 message=$2
  shift 2
  local err rc
  err=$("$runner" "$@" 2>&1 >/dev/null)
  rc=$?
  if [[ $rc -ne $status || $err != *"$message"* ]]; then
    echo "FAIL: gunbench-play $*: status $rc (expected $status), stderr: $err"
    failed=1
  fi
}

printf 'frames 1\n' > "$tmp/ok.scn"
mkdir "$tmp/folder.scn"
head -c 2000000 /dev/zero | tr '\0' '#' > "$tmp/huge.scn"
echo x > "$tmp/a-file"

expect 2 "it is a folder" "$tmp/folder.scn"
expect 2 "it is not a regular file" /dev/zero
expect 2 "larger than 1 MiB" "$tmp/huge.scn"
expect 2 "--seed needs an integer from 0 to 18446744073709551615" --seed 18446744073709551616 "$tmp/ok.scn"
expect 2 "--seed needs an integer" --seed -1 "$tmp/ok.scn"
expect 0 "could not create the data folder $tmp/a-file: Not a directory" --data "$tmp/a-file" "$tmp/ok.scn"
exit $failed
