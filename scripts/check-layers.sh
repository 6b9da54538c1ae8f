#!/usr/bin/env bash
# Fails when a layer reaches above itself: src/core must not include Qt or touch files,
# src/storage must not include Qt at all (widgets least of all), and each layer includes only its own headers and
# those of the layers below it. The build enforces the last rule for the folder-named includes ("core/x.h"); this
# also catches the ones the build cannot see, such as "../ui/x.h".
set -u
cd "$(dirname "$0")/.." || exit 1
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

# The layer a source path lies in.
layer_of() {
  case "$1" in
    src/core/*) echo core ;;
    src/storage/*) echo storage ;;
    src/ui/*) echo ui ;;
    src/app/*) echo app ;;
    tools/*) echo tools ;;
    *) echo other ;;
  esac
}

# What each layer may include; segcode-gen is a front end on core and storage beside the window, not above it.
declare -A allowed=(
  [core]="core"
  [storage]="core storage"
  [ui]="core storage ui"
  [app]="core storage ui app"
  [tools]="core storage tools"
)

hits=""
while IFS= read -r file; do
  from=$(layer_of "$file")
  dir=$(dirname "$file")
  while IFS=: read -r line name; do
    # A quoted name is looked up beside the including file first, then on the include roots, which are named after
    # the layers' folders; anything else is a system or library header.
    if [ -e "$dir/$name" ]; then
      to=$(layer_of "$(realpath -m --relative-to=. "$dir/$name")")
    else
      case "${name%%/*}" in
        core | storage | ui | app) to=${name%%/*} ;;
        *) continue ;;
      esac
    fi
    [[ " ${allowed[$from]} " == *" $to "* ]] || hits+="$file:$line: $from includes $to ($name)"$'\n'
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" |
    sed -nE 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1:\2/p')
done < <(find src tools -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ -n "$hits" ] && report "include against the layer direction" "${hits%$'\n'}"

[ $status -eq 0 ] && echo "layering: ok"
exit $status
