/*
 * Runs two text helpers over tables of inputs and expected results, comparing as std::string so
 * that a failure prints readable text beside the input that caused it.
 */
#include "AboutText.h"

#include <gtest/gtest.h>

namespace listora {
namespace {

struct VersionCase {
    int major, minor;
    const char* text;
};

TEST(VersionText, ShowsBothNumbersInPlainDecimal) {
    // 1.10 must keep its zero: the minor number is a whole number, not a decimal fraction.
    const VersionCase cases[] = {
        {1, 4, "Version 1.4"},   {1, 12, "Version 1.12"},   {1, 10, "Version 1.10"},
        {10, 0, "Version 10.0"}, {2, 305, "Version 2.305"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionText(c.major, c.minor).toStdString(), c.text) << c.major << "." << c.minor;
    }
}

TEST(LabelDisplayText, ShowsDoubledAmpersandOnceAndHidesAccessKeyMarks) {
    // In "a &&&b" the first two ampersands show as one and the third only marks b, which gives "a
    // &b".
    const std::pair<const char*, const char*> cases[] = {
        {"easy && effective", "easy & effective"},
        {"&File", "File"},
        {"a &&&b", "a &b"},
        {"&&&&", "&&"},
        {"no marks", "no marks"},
    };
    for (const auto& [caption, shown] : cases) {
        EXPECT_EQ(LabelDisplayText(QString::fromLatin1(caption)).toStdString(), shown) << caption;
    }
}

} // namespace
} // namespace listora
