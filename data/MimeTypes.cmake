# The media Listora's player plays, as the desktop's media controls read them: MIME types and
# address schemes. The playlists it opens are named by the list of formats (src/formats).
set(LISTORA_MEDIA_MIME_TYPES
    audio/wav audio/x-wav audio/mpeg audio/x-ms-wma video/x-ms-wmv video/x-ms-asf
    video/x-msvideo video/mpeg audio/midi audio/x-midi audio/ogg audio/flac)
set(LISTORA_URI_SCHEMES file http https rtsp mms)
