#!/usr/bin/env bash
# The bash completion of velunar-sync offers every option that its --help
# names, completes a started option, and offers folders, not files.
#   completion_test.sh PROGRAM COMPLETION_FILE
set -euo pipefail
program=${1:?usage: completion_test.sh PROGRAM COMPLETION_FILE}
# shellcheck source=/dev/null
source "${2:?}"
failures=0
fail() { echo "completion_test: $*" >&2; failures=$((failures + 1)); }

complete_words() {  # the words of a command line, the last one being completed
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _velunar_sync velunar-sync "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}

complete_words velunar-sync -
offered=" ${COMPREPLY[*]} "
for option in $("$program" --help | grep -oE '(^|[[:space:],])--?[[:alnum:]][[:alnum:]-]*' |
    sed 's/^[^-]*//' | sort -u); do
  [[ $offered == *" $option "* ]] || fail "--help names $option, the completion does not offer it"
done

complete_words velunar-sync --dr
[ "${COMPREPLY[*]}" = "--dry-run" ] || fail "--dr completes to '${COMPREPLY[*]}'"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/Belgeler" "$work/Bel ge"
touch "$work/Belge.txt"
complete_words velunar-sync -q "$work/Bel"
[ "$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' '|')" = "$work/Bel ge|$work/Belgeler|" ] ||
  fail "folders: '${COMPREPLY[*]}'"
complete_words velunar-sync -- -
[ "${#COMPREPLY[@]}" = 0 ] || fail "after -- an option is offered: '${COMPREPLY[*]}'"

exit $((failures > 0))
