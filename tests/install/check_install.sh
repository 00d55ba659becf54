#!/bin/sh
# check_install.sh CMAKE BUILD_DIR
# Installs BUILD_DIR into a fresh prefix, then checks every installed file the
# desktop and the program rely on. Fails on the first problem, saying which.
set -eu
cmake=$1
build=$2
id=org.quorvel.Quorvel

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_file() {
    [ -f "$prefix/$1" ] || fail "$1 is not installed"
}
have() {
    command -v "$1" >/dev/null 2>&1
}

# Every file the installation promises.
for file in bin/quorvel bin/quorvel-tool; do
    expect_file "$file"
    [ -x "$prefix/$file" ] || fail "$file is not executable"
done
expect_file share/quorvel/catalogues/wcag22.dnfg
expect_file share/applications/$id.desktop
expect_file share/metainfo/$id.metainfo.xml
expect_file share/mime/packages/$id.xml
expect_file share/icons/hicolor/scalable/apps/$id.svg
expect_file share/man/man1/quorvel-tool.1.gz
expect_file share/man/man1/quorvel.1.gz
expect_file share/doc/quorvel/copyright
expect_file share/doc/quorvel/changelog.gz
for size in 16 24 32 48 64 128 256; do
    png=share/icons/hicolor/${size}x${size}/apps/$id.png
    expect_file "$png"
    # The PNG header's width and height, big-endian at bytes 16 to 23.
    dimensions=$(od -An -tu1 -j16 -N8 "$prefix/$png" 2>/dev/null | tr -s ' ' | sed 's/^ //')
    bytes="0 0 $((size / 256)) $((size % 256))"
    [ "$dimensions" = "$bytes $bytes" ] || fail "$png is not $size x $size: $dimensions"
done

# The installed tool runs from its prefix: without arguments it prints its usage.
status=0
"$prefix/bin/quorvel-tool" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "quorvel-tool without arguments exited $status, not 2"
"$prefix/bin/quorvel-tool" catalogue "$prefix/share/quorvel/catalogues/wcag22.dnfg" >/dev/null ||
    fail "quorvel-tool cannot read the installed catalogue"

# The desktop entry opens surveys with the program.
desktop=$prefix/share/applications/$id.desktop
grep -qx 'Exec=quorvel %f' "$desktop" || fail "the desktop entry does not start quorvel with a file"
grep -qx 'Icon=org.quorvel.Quorvel' "$desktop" || fail "the desktop entry does not name the icon $id"
grep -q '^MimeType=.*application/x-quorvel-survey;' "$desktop" || fail "the desktop entry lists no survey type"

for page in quorvel-tool.1.gz quorvel.1.gz; do
    gzip -t "$prefix/share/man/man1/$page" || fail "$page is not a valid gzip file"
done
gzip -dc "$prefix/share/man/man1/quorvel-tool.1.gz" | grep -q '^\.TH QUORVEL-TOOL 1' ||
    fail "quorvel-tool.1 has no title line"

# The validators, where they are installed (Debian packages desktop-file-utils,
# appstream, libxml2-utils, shared-mime-info).
if have desktop-file-validate; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $id.desktop"
else
    echo "desktop-file-validate missing: desktop entry not validated"
fi
if have appstreamcli; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
        fail "appstreamcli refuses $id.metainfo.xml"
else
    echo "appstreamcli missing: AppStream data not validated"
fi
if have xmllint; then
    for xml in share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg; do
        xmllint --noout "$prefix/$xml" || fail "$xml is not well-formed"
    done
else
    echo "xmllint missing: XML files not checked"
fi
if have update-mime-database; then
    update-mime-database "$prefix/share/mime" 2>/dev/null || fail "update-mime-database refuses $id.xml"
    grep -q ' qvldocument application/x-quorvel-survey$' "$prefix/share/mime/XMLnamespaces" ||
        fail "the survey type is not recognised by its root element"
    grep -qx 'application/x-quorvel-survey application/xml' "$prefix/share/mime/subclasses" ||
        fail "the survey type is not a kind of XML"
    if grep -q 'x-quorvel-survey' "$prefix/share/mime/globs2" 2>/dev/null; then
        fail "the survey type claims file names"
    fi
else
    echo "update-mime-database missing: survey type not compiled"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures installation check(s) failed" >&2
    exit 1
fi
echo "installation checked in $prefix"
