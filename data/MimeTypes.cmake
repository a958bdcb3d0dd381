# The MIME types Listora names to the desktop, kept in this one place: the playlists it opens
# (the desktop file, the AppStream data) and the media its player plays (the list the desktop's
# media controls read).
set(LISTORA_PLAYLIST_MIME_TYPES
    audio/x-mpegurl audio/mpegurl application/vnd.apple.mpegurl audio/x-scpls video/x-ms-asf
    audio/x-ms-asx video/x-ms-asx)
set(LISTORA_MEDIA_MIME_TYPES
    audio/wav audio/x-wav audio/mpeg audio/x-ms-wma video/x-ms-wmv video/x-ms-asf
    video/x-msvideo video/mpeg audio/midi audio/x-midi audio/ogg audio/flac)
set(LISTORA_URI_SCHEMES file http https rtsp mms)
