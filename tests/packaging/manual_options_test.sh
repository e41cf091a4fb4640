#!/usr/bin/env bash
# Holds the manual pages of velunar-sync to what the program says of itself:
# every option that `velunar-sync --help` names is described on the English
# page (written by hand) and on the Turkish one (made from --help); and every
# option the English page describes in its OPTIONS section is one that --help
# names, so a dropped option does not linger on the page.
#   manual_options_test.sh PROGRAM ENGLISH_PAGE TURKISH_PAGE
set -euo pipefail
program=${1:?usage: manual_options_test.sh PROGRAM ENGLISH_PAGE TURKISH_PAGE}
english=${2:?} turkish=${3:?}
failures=0
fail() { echo "manual_options_test: $*" >&2; failures=$((failures + 1)); }

# An option is a word of one minus and a letter or digit, or of two minuses and
# a name, standing after a blank or a comma: "-h", "--dry-run", "--log" of
# "--log=DOSYA". A minus inside a word ("Windows-1254") is none.
options_in() { grep -oE '(^|[[:space:],[(])--?[[:alnum:]][[:alnum:]-]*' | sed 's/^[^-]*//' | sort -u; }
# The page's text as man shows it, as far as minus signs and fonts go.
plain() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$1"; }

help=$("$program" --help) || { echo "manual_options_test: $program --help failed" >&2; exit 1; }
help_options=$(options_in <<<"$help")
[ -n "$help_options" ] || { echo "manual_options_test: --help names no option" >&2; exit 1; }

for page in "$english" "$turkish"; do
  text=$(plain "$page")
  for option in $help_options; do
    grep -qE -- "(^|[^[:alnum:]-])${option}([^[:alnum:]-]|$)" <<<"$text" ||
      fail "$(basename "$page") does not describe $option, which --help names"
  done
done

# The English page's OPTIONS section: from ".SH OPTIONS" to the next ".SH".
documented=$(plain "$english" | sed -n '/^\.SH OPTIONS/,/^\.SH/p' | grep -vE '^\.SH' | options_in)
[ -n "$documented" ] || fail "$(basename "$english") has no OPTIONS section with options"
for option in $documented; do
  grep -qx -- "$option" <<<"$help_options" ||
    fail "$(basename "$english") describes $option, which --help does not name"
done

[ "$failures" -eq 0 ] || exit 1
echo "manual pages describe every option of --help: $(echo $help_options)"
