/*
 * Tests the player's control area by itself, with no media behind it. The test plays the player's
 * part by calling the setters for position, duration and playing state, and the user's part by
 * working the child widgets, which it finds by object name. Signal spies then show which requests
 * the area sends out.
 */
#include "PlayerArea.h"

#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

namespace listora {
namespace {

TEST(FormatPlayTimeTest, ShowsWholeMinutesAndSeconds) {
    // Part seconds are cut off, not rounded, so 599999 ms is still 9:59. Minutes run past 60
    // without an hours field, and a negative time shows as zero.
    const struct {
        qint64 milliseconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},      {999, "0:00"},      {1000, "0:01"}, {61000, "1:01"},
        {599999, "9:59"}, {3723000, "62:03"}, {-5, "0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPlayTime(c.milliseconds).toStdString(), c.text) << c.milliseconds;
    }
}

class PlayerAreaTest : public testing::Test {
protected:
    PlayerAreaTest() { area_.SetLoaded(true); }

    QSlider* Seek() { return area_.findChild<QSlider*>(QStringLiteral("seekSlider")); }

    PlayerArea area_;
};

TEST_F(PlayerAreaTest, PositionReportedBeforeTheLengthIsKept) {
    // A slider limits its value to its range, so a position that comes before the length would be
    // lost unless the area remembers it and applies it again.
    area_.SetPosition(200);
    area_.SetDuration(300);
    EXPECT_EQ(Seek()->value(), 200);
}

TEST_F(PlayerAreaTest, SeeksOnlyWhenTheUserMovesTheBar) {
    area_.SetSeekable(true);
    area_.SetDuration(60000);
    QSignalSpy seeks(&area_, &PlayerArea::SeekRequested);

    area_.SetPosition(1000);
    EXPECT_EQ(seeks.count(), 0);

    // A page step is an action of the user, unlike the SetPosition call above, so it must ask for
    // a seek: from 1000 to 1000 plus one page.
    Seek()->triggerAction(QSlider::SliderPageStepAdd);
    ASSERT_EQ(seeks.count(), 1);
    EXPECT_EQ(seeks.at(0).at(0).toLongLong(), 1000 + Seek()->pageStep());
}

TEST_F(PlayerAreaTest, PlayPauseButtonAsksForTheOtherState) {
    auto* button = area_.findChild<QToolButton*>(QStringLiteral("playPauseButton"));
    QSignalSpy plays(&area_, &PlayerArea::PlayRequested);
    QSignalSpy pauses(&area_, &PlayerArea::PauseRequested);

    button->click();
    area_.SetPlaying(true);
    button->click();

    EXPECT_EQ(plays.count(), 1);
    EXPECT_EQ(pauses.count(), 1);
}

} // namespace
} // namespace listora
