#!/bin/sh
# Fails when po/solitaire.pot no longer lists the texts the sources mark (run `make pot`), or
# when a language's catalogue is not a well-formed gettext file whose translations keep their
# English's printf placeholders (msgfmt --check).
set -eu
root=$1
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$root/scripts/update-pot" "$fresh"
if ! diff -u "$root/po/solitaire.pot" "$fresh"; then
    echo "po/solitaire.pot is stale: run make pot" >&2
    exit 1
fi
status=0
for po in "$root"/po/*.po; do
    [ -e "$po" ] || continue
    msgfmt --check --output-file=/dev/null "$po" || { echo "$po does not pass msgfmt --check" >&2; status=1; }
done
exit $status
