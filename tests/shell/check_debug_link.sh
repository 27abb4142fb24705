#!/usr/bin/env bash
# Checks shipped files: each carries no debug information, but a link to <file>.debug beside
# it that objdump follows to the debug information. Exits 77 when a file has not been built.
# Usage: check_debug_link.sh <objdump> <file>...
set -u
objdump=$1
shift
status=0
for file in "$@"; do
    [ -f "$file" ] || { echo "not built: $file"; exit 77; }
    sections=$("$objdump" -h "$file") || exit 1
    if grep -qE '^ *[0-9]+ \.debug_' <<<"$sections"; then
        echo "$file carries debug information"
        status=1
    fi
    # The link is followed only when it names the file beside and its checksum matches;
    # objdump names the file it followed by its full path.
    if ! "$objdump" --dwarf=follow-links --dwarf=info "$file" 2>/dev/null |
        grep -m1 -qF "(loaded from $(realpath "$file").debug)"; then
        echo "$file does not lead to its debug information in $file.debug"
        status=1
    fi
done
[ $status -eq 0 ] && echo "no debug information inside, and a link to it beside: $*"
exit $status
