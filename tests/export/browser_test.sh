#!/usr/bin/env bash
# A real browser reads the exported pages: headless Chromium renders the main
# page and a day's page of each layout, described and modern pages, from
# file://, and the rendered DOM must hold the entry's Japanese text and the
# title. Usage: browser_test.sh KIVOR_BINARY FIXTURE_DIARY
set -euo pipefail
kivor=$1
fixture=$2
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    echo "chromium is not installed (scripts/deps installs it)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/diary"
cp "$fixture"/*.kv1 "$work/diary/"

render() {
    timeout 60 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile" --dump-dom "file://$1" 2>/dev/null
}

failures=0
for modern in "" --modern; do
    for layout in 1 2 3; do
        out="$work/site$layout$modern"
        env -u DISPLAY "$kivor" export --folder "$work/diary" --out "$out" --layout "$layout" \
            $modern --yes 2>/dev/null
        case $layout in
            1) day=index.html ;;
            2) day=20040503.html ;;
            3) day=200405xx.html ;;
        esac
        for page in index.html "$day"; do
            dom=$(render "$out/$page")
            for want in "私の日記" ; do
                grep -q "<title>$want" <<<"$dom" || { echo "layout $layout$modern $page: no title $want" >&2; failures=1; }
            done
            if [ "$page" = "$day" ]; then
                grep -q "<b>表</b>ソ" <<<"$dom" || { echo "layout $layout$modern $page: entry text garbled" >&2; failures=1; }
            fi
            if [ "$page" = index.html ] && [ "$layout" != 1 ]; then
                grep -q "2004年" <<<"$dom" || { echo "layout $layout$modern index: no 2004年" >&2; failures=1; }
            fi
        done
    done
done
exit $failures
