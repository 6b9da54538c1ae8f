#!/usr/bin/env bash
# The manual page and the bash completion of segcode-gen keep up with the program: every option that --help lists
# is in both, the values that the program accepts for --format, --radix, --encoding and --preset are completed, and
# the page has the sections a reader looks for. The page is read as man shows it.
# Arguments: segcode-gen, the folder of the made manual pages, the completion script.
set -uo pipefail
generator=$1
pages=$2
completion=$3
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

shown() { MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings -l "$1" 2>&1 | col -b; }
page=$(shown "$pages/segcode-gen.1.gz")
window_page=$(shown "$pages/segcode.1.gz")

# The options are the first column of --help: the lines that start with blanks and a dash.
options=$("$generator" --help | sed -n 's/^ \{1,8\}\(-[^ ].*\)$/\1/p' | sed 's/   .*//' |
  grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z-]*' | tr -d ' ,' | sort -u)
[ "$(wc -l <<<"$options")" -ge 10 ] || fail "too few options read from --help: $options"

# Completes the words given, the last one being completed, as bash does on Tab; prints the candidates.
complete_words() {
  (
    cd "$work" || exit 1
    source /usr/share/bash-completion/bash_completion
    source "$completion"
    COMP_WORDS=(segcode-gen "$@")
    COMP_CWORD=$#
    COMP_LINE="segcode-gen $*"
    COMP_POINT=${#COMP_LINE}
    _segcode_gen segcode-gen "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}"
  )
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/list.txt" "$work/SEGCODE.ini"

offered=$(complete_words -)
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$page" || fail "the manual page lacks $option"
  grep -qxF -- "$option" <<<"$offered" || fail "the completion does not offer $option"
done

# The values the program names when it refuses one are the values it takes.
for option in --format --radix --encoding --preset; do
  accepted=$("$generator" "$option" no-such-value 2>&1 >/dev/null | sed -n 's/.*(\(.*\))$/\1/p' | sed 's/,\| or / /g')
  [ -n "$accepted" ] || fail "$option: no values named by the program"
  candidates=$(complete_words "$option" "")
  for value in $accepted; do
    grep -qxF -- "$value" <<<"$candidates" || fail "$option: the completion does not offer $value ($candidates)"
  done
done

[ "$(complete_words li)" = "list.txt" ] || fail "a list file name is not completed: $(complete_words li)"
[ "$(complete_words --settings SEG)" = "SEGCODE.ini" ] || fail "a settings file name is not completed"
[ "$(complete_words --settings=SEG)" = "SEGCODE.ini" ] || fail "a settings file name after = is not completed"

for section in NAME DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES; do
  grep -qx "$section" <<<"$page" || fail "segcode-gen(1) has no section $section"
  grep -qx "$section" <<<"$window_page" || fail "segcode(1) has no section $section"
done
grep -q "^ *segcode-gen - " <<<"$page" || fail "segcode-gen(1) has no NAME line"
grep -q "^ *segcode - " <<<"$window_page" || fail "segcode(1) has no NAME line"
grep -qi "warning" <<<"$page$window_page" && fail "man reports warnings on the pages"
exit $failed
