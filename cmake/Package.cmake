# The Debian package, made by CPack: both programs with the desktop file, icons, AppStream data
# and manual pages under /usr. dpkg-shlibdeps finds the libraries the programs link; the player
# needs the GStreamer plugins beside them to decode its formats.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME listora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ombri)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "playlist editor with a built-in media player")
# CPack indents each line of the long description and makes an empty line " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Listora opens M3U, PLS, ASX and XSPF playlists, lets you add, remove, move,
sort and shuffle their entries, searches folders for media files to add, and
saves the list in any of these formats. Its player plays one entry at a time
in loop, shuffle or single mode; media keys and the desktop's media controls
drive it.

listora-convert writes a playlist in another of the formats on the command
line.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ombri <listora@ombri.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
