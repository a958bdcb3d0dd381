/*
 * Supplies the texts of an about box, keeping the description in label notation until
 * LabelDisplayText resolves its ampersands.
 */
#include "AboutText.h"

#include "RuntimeError.h"

namespace listora {

const char* const kAboutDescription =
    "This Product enables you to easily manipulate your playlists in an easy && effective way: "
    "Open  them, Change their order, Add files to them, Remove files from them,Search for files "
    "on your computer in a specific folder,etc....";

QString AboutCaption() {
    return QStringLiteral("About ") + QString::fromLatin1(kAppTitle);
}

QString VersionText(int major, int minor) {
    return QStringLiteral("Version %1.%2").arg(major).arg(minor);
}

QString LabelDisplayText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Pairs are taken from the left: "a&&b" gives "a&b", "&File" gives "File", and "&&&" gives
        // one "&", its last mark dropped like any at the end.
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

} // namespace listora
