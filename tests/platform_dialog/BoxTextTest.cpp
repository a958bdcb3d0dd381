// Long texts in message boxes: shortened so that any box appears at once.

#include "BoxText.h"
#include "MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace listora;

namespace {

QString Lines(int from, int to) {
    QStringList lines;
    for (int i = from; i <= to; ++i) {
        lines << QString::number(i);
    }
    return lines.join(u'\n');
}

} // namespace

TEST(ElidedBoxText, ShortensLongLinesWhereTheyNameSomethingAndManyLinesBetweenFirstAndLast) {
    const QString path = "/music/" + QString(1000000, u'x') + "/the end.mp3";
    const QString pair = QString::fromUcs4(U"\U0001F3B5"); // a character of two UTF-16 units
    struct Case {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"Error Number: 53\r\nDescription : File not found",
         "Error Number: 53\nDescription : File not found"},
        {"Play Error\r\n" + path, "Play Error\n/music/" + QString(52, u'x') + u'\u2026' +
                                      QString(48, u'x') + "/the end.mp3"},
        {Lines(1, 20), Lines(1, 20)},
        {Lines(1, 5000), Lines(1, 10) + QStringLiteral("\n\u2026\n") + Lines(4992, 5000)},
        // A cut never splits a character: the start ends before it, the end begins after it.
        {QString(58, u'a') + pair + QString(200, u'b'),
         QString(58, u'a') + u'\u2026' + QString(60, u'b')},
        {QString(200, u'a') + pair + QString(59, u'b'),
         QString(59, u'a') + u'\u2026' + QString(59, u'b')},
        // Only the quoted path of a long line is shortened: the words around it stay whole.
        {"Description : Bad file name: \"" + path +
             "\" is not saved, a playlist file name must "
             "end in .m3u, .m3u8, .pls or .asx",
         "Description : Bad file name: \"/music/" + QString(13, u'x') + u'\u2026' +
             QString(8, u'x') +
             "/the end.mp3\" is not saved, a "
             "playlist file name must end in .m3u, .m3u8, .pls or .asx"},
        // Of two quoted parts the longer one gives way first, as far as needed.
        {"Copy \"" + QString(80, u'a') + "\" to \"" + QString(30, u'b') + "\" now",
         "Copy \"" + QString(36, u'a') + u'\u2026' + QString(36, u'a') + "\" to \"" +
             QString(30, u'b') + "\" now"},
        // A quoted part too short to give way leaves the words as they are.
        {"\"x\" " + QString(150, u'w'), "\"x\" " + QString(150, u'w')},
        // Beyond four box lines the line goes as a whole all the same.
        {"\"x\" " + QString(600, u'w'),
         "\"x\" " + QString(55, u'w') + u'\u2026' + QString(60, u'w')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.left(200).toStdString());
        EXPECT_EQ(ElidedBoxText(c.text).toStdString(), c.shown.toStdString());
    }
}

TEST(QtMessageBoxes, AHugeTextShowsShortenedInTheBox) {
    QWidget window;
    QtMessageBoxes boxes(&window);
    const QString text = "Play Error\r\n/" + QString(10 * 1000 * 1000, u'y') + ".mp3";
    QString shown;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer.stop();
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            box->accept();
        }
    });
    timer.start(5);
    boxes.Show(text, QStringLiteral("Listora 1.4"), MsgButtons::Ok, MsgIcon::Error);
    EXPECT_EQ(shown, ElidedBoxText(text));
    EXPECT_TRUE(shown.startsWith(u"Play Error\n/yyy"));
    EXPECT_TRUE(shown.endsWith(u"yyy.mp3"));
}
