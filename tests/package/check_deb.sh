#!/usr/bin/env bash
# Installs the Debian package given, checks the installed program as a user would find it, then
# removes the package and checks that nothing of it stays. Needs root; ends with a count.
set -uo pipefail
deb="$1"
passed=0
failed=0

check() {
    local what="$1"
    shift
    if "$@" >/tmp/listora-check.out 2>&1; then
        passed=$((passed + 1))
        echo "ok: $what"
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
        sed 's/^/    /' /tmp/listora-check.out
    fi
}

converts() {
    local dir
    dir="$(mktemp -d)"
    printf '/music/a.mp3\n/music/b.mp3\n' >"$dir/list.m3u"
    /usr/bin/listora-convert "$dir/list.m3u" "$dir/list.pls" &&
        grep -qx 'File2=/music/b.mp3' "$dir/list.pls"
    local result=$?
    rm -rf "$dir"
    return $result
}

every_file_installed() {
    local file
    for file in /usr/bin/listora /usr/bin/listora-convert /usr/share/applications/listora.desktop \
        /usr/share/man/man1/listora.1.gz /usr/share/man/man1/listora-convert.1.gz \
        /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/listora.png; do
        [ -f "$file" ] || { echo "missing: $file"; return 1; }
    done
}

mime_types_listed() {
    local type
    for type in audio/x-mpegurl audio/x-scpls audio/x-ms-asx application/xspf+xml; do
        grep -q "^MimeType=.*$type;" /usr/share/applications/listora.desktop ||
            { echo "the desktop file lacks $type"; return 1; }
    done
}

nothing_left() {
    local file left=0
    while read -r file; do
        if [ -f "$file" ]; then
            echo "left behind: $file"
            left=1
        fi
    done </tmp/listora-installed-files
    ! dpkg-query -W listora >/dev/null 2>&1 || dpkg-query -W -f='${Status}\n' listora | grep -q not-installed ||
        { echo "dpkg still knows listora"; left=1; }
    return $left
}

check "dpkg -i $(basename "$deb")" dpkg -i "$deb"
dpkg-query -L listora >/tmp/listora-installed-files 2>/dev/null
check "every file is installed" every_file_installed
check "listora-convert --help from /usr/bin" /usr/bin/listora-convert --help
check "listora-convert converts" converts
check "the desktop file names the playlist types" mime_types_listed
check "desktop-file-validate" desktop-file-validate /usr/share/applications/listora.desktop
check "appstreamcli validate" appstreamcli validate --no-net \
    /usr/share/metainfo/com.ombri.listora.metainfo.xml
check "man finds both pages" man -w listora listora-convert
check "dpkg -r listora" dpkg -r listora
check "nothing of the package is left" nothing_left
rm -f /tmp/listora-installed-files /tmp/listora-check.out

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
