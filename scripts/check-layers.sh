#!/usr/bin/env bash
# Fails when a layer reaches above itself: src/core must not include Qt or touch files,
# src/storage must not include Qt at all (widgets least of all).
set -u
cd "$(dirname "$0")/.."
status=0

report() {
  echo "layering: $1"
  echo "$2"
  status=1
}

hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]|qt)' src/core src/storage 2>/dev/null)
[ -n "$hits" ] && report "Qt header included below src/ui" "$hits"

hits=$(grep -rnE '#\s*include\s*<(fstream|cstdio|stdio\.h|fcntl\.h|unistd\.h|filesystem|sys/stat\.h|dirent\.h)>' src/core 2>/dev/null)
[ -n "$hits" ] && report "file I/O header included in src/core" "$hits"

hits=$(grep -rnE '\b(std::)?(fopen|freopen|fclose|fread|fwrite|fgets|fputs|fprintf|fscanf|tmpfile|remove|rename)\s*\(|(^|[^.>_A-Za-z0-9])(::)?(open|openat|creat|close|read|write|pread|pwrite|unlink|fsync)\s*\(|std::(ifstream|ofstream|fstream|filesystem)' src/core 2>/dev/null)
[ -n "$hits" ] && report "file call in src/core" "$hits"

[ $status -eq 0 ] && echo "layering: ok"
exit $status
