/*
 * Checks how a text is shortened for drawing: a long one keeps its two ends around an ellipsis,
 * without splitting a surrogate pair.
 */
#include "DrawnText.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

TEST(DrawnTextTest, ALongTextIsDrawnAsItsFirstAndLastCharacters) {
    const QString head(kDrawnEndChars, 'h');
    const QString tail(kDrawnEndChars, 't');
    const QString ellipsis(QChar(0x2026));
    struct Case {
        QString text;
        QString drawn;
    };
    // One character over 2 * kDrawnEndChars stays whole, since the ellipsis would only take that
    // character's place.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("/music/a.mp3"), QStringLiteral("/music/a.mp3")},
        {head + 'm' + tail, head + 'm' + tail}, // no shorter when cut
        {head + QString(5000, 'm') + tail, head + ellipsis + tail},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnText(c.text), c.drawn) << c.text.size();
    }
}

TEST(DrawnTextTest, ACharacterOutsideTheBasicPlaneIsNeverCutInTwo) {
    const QString note = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    ASSERT_EQ(note.size(), 2);
    // The last unit kept at each end falls inside a pair.
    const qsizetype before = kDrawnEndChars - 1;
    const QString text =
        QString(before, 'a') + note + QString(3000, 'm') + note + QString(before, 'z');
    const QString drawn = DrawnText(text);
    // Each end is one unit short of kDrawnEndChars, because the whole pair is dropped rather than
    // half of it kept.
    EXPECT_EQ(drawn, QString(before, 'a') + QChar(0x2026) + QString(before, 'z'));
    EXPECT_TRUE(drawn.isValidUtf16());
}

} // namespace
} // namespace listora
