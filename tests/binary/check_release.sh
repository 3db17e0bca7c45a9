#!/usr/bin/env bash
# The release script refuses, in one line, what must not be released: no host or an example one, a host
# with more than a scheme and a name, a version whose changelog entry has no date. Given a real host, two
# builds from two checkouts in two build folders give the same bytes, within the size limits, and the
# zip's plugin names that host and no other.
# usage: check_release.sh SOURCE_DIR SCRATCH_DIR
set -u
source=$1 scratch=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rm -rf "$scratch"
mkdir -p "$scratch"

# A checkout of the working tree at `dest`, its changelog's newest entry dated (or left undated).
checkout() {
    local dest=$1 dated=$2
    mkdir -p "$dest"
    (cd "$source" && tar --exclude=./build --exclude=./.git -cf - .) | tar -xf - -C "$dest"
    sed -i -E '0,/^## [0-9.]+ \(.*\)$/s//## '"$version"' ('"$dated"')/' "$dest/CHANGELOG.md"
    # What is built and how, not the translators' progress, is this test's: an entry still to translate
    # stands as the same as its English here (po_status_check.sh tests that the release refuses it).
    local po
    for po in "$dest"/po/*.po; do
        msgattrib --no-fuzzy --no-obsolete --no-wrap -o "$po" "$po"
        awk -f "$source/tests/binary/as_translated.awk" "$po" >"$po.new" && mv "$po.new" "$po"
    done
}
version=$(sed -n 's/^project(velbrook VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")

checkout "$scratch/dated" 2026-12-18
checkout "$scratch/undated" unreleased
refused() {
    local tree=$1 what=$2 host=$3
    if VELBROOK_DOWNLOAD_HOST="$host" "$tree/scripts/release.sh" --build-dir "$scratch/none" \
            >"$scratch/out" 2>"$scratch/err"; then
        fail "release.sh built a release with $what"
    elif [[ $? -ne 2 || $(wc -l <"$scratch/err") -ne 1 ]]; then
        fail "release.sh did not refuse $what in one line with status 2:"; cat "$scratch/err"
    fi
    [[ -d "$scratch/none" ]] && fail "release.sh configured a build before refusing $what"
}
for host in "" "https://www.example.com" "https://www.EXAMPLE.com" "https://www.Example.org" "http://example.net" \
        "https://dl.velbrook.test/files" "https://dl.velbrook.test?x=1" "https://me@dl.velbrook.test" \
        "https://dl.velbrook.test:8080" "ftp://dl.velbrook.test" "https://dl velbrook.test"; do
    refused "$scratch/dated" "host '$host'" "$host"
done
refused "$scratch/undated" "an undated changelog entry" "https://dl.velbrook.test"

# The same commit, two checkouts, two build folders: the same bytes. The trailing slash is taken off.
host=https://downloads.velbrook.test
mkdir -p "$scratch/elsewhere/deeper"
mv "$scratch/undated" "$scratch/elsewhere/deeper/checkout"
sed -i -E '0,/^## [0-9.]+ \(unreleased\)$/s//## '"$version"' (2026-12-18)/' "$scratch/elsewhere/deeper/checkout/CHANGELOG.md"
"$scratch/dated/scripts/release.sh" --download-host "$host/" --build-dir "$scratch/one" >"$scratch/out" 2>&1 \
    || { cat "$scratch/out"; echo "FAIL: release.sh with a host failed"; exit 1; }
"$scratch/elsewhere/deeper/checkout/scripts/release.sh" --download-host "$host" --build-dir "$scratch/b/two" \
    >"$scratch/out" 2>&1 || { cat "$scratch/out"; echo "FAIL: the second release build failed"; exit 1; }
for file in velbrook.asi velbrook-check.exe; do
    cmp -s "$scratch/one/$file" "$scratch/b/two/$file" || fail "$file differs between two builds of the same source"
done

# What a user downloads: small files (the plugin has no C++ exception runtime; the checker's runtime
# alone, with its demangler and printf family that the toolchain links, is about 220 KB, and the seven
# catalogues it carries, each with the English it translates, about 570 KB).
size_limit() {
    local file=$1 limit=$2 size
    size=$(stat -c %s "$file")
    (( size <= limit )) || fail "$(basename "$file") is $size bytes, more than $limit"
    echo "$(basename "$file"): $size bytes (limit $limit)"
}
size_limit "$scratch/one/velbrook.asi" $((160 * 1024))
size_limit "$scratch/one/velbrook-check.exe" $((1152 * 1024))

zip=$(ls "$scratch"/one/package/velbrook-"$version"-win32.zip)
mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "$zip")
grep -qa "download latest version from $host/Files/tes/" "$scratch/unpacked/velbrook.asi" \
    || fail "the released plugin does not name $host"
grep -qai 'example\.com' "$scratch/unpacked/velbrook.asi" && fail "the released plugin still names the placeholder"
[[ -e "$scratch/one/standin" || -e "$scratch/one/tests" ]] && fail "the release build built test files"

rm -rf "$scratch"
(( failures == 0 )) && echo "ok: nothing unreleasable is released; two builds are identical; the plugin names $host"
exit $failures
