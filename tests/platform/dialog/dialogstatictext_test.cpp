#include "platform/dialog/dialogstatictext.h"

#include "platform/dialog/dialogbuilder.h"
#include "platform/dialog/dialogtemplate.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Whether any pixel of rows [top, bottom) is darker than the background.
bool HasInk(const QImage& image, int top, int bottom)
{
    for (int y = top; y < bottom && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// Twenty lines in the dialogs' own font fit a rectangle twenty font heights tall,
// as the templates expect: the first line starts at the top, the lines stand one
// font height apart, and nothing of the last one reaches below the twentieth line.
TEST(DialogStaticText, TwentyLinesFitTwentyFontHeights)
{
    QStringList lines;
    for (int i = 0; i < 19; ++i)
        lines << (i == 5 ? QString() : QStringLiteral("Line"));
    lines << QStringLiteral("Last");
    DialogStaticText label(lines.join(u'\n'), nullptr);
    DialogTemplate dialogTemplate;
    label.setFont(DialogFontOf(dialogTemplate));
    const int height = QFontMetrics(label.font()).height();
    label.resize(200, 22 * height);
    label.setStyleSheet(QStringLiteral("background: white; color: black"));
    const QImage image = label.grab().toImage();

    EXPECT_TRUE(HasInk(image, 19 * height, 20 * height)) << "the last line is drawn";
    EXPECT_FALSE(HasInk(image, 20 * height, 22 * height)) << "the last line lies inside twenty lines";
    EXPECT_FALSE(HasInk(image, 5 * height + 2, 6 * height - 2)) << "the empty line stays blank";
}

TEST(DialogStaticText, WrapsALongLineInsideItsWidth)
{
    DialogStaticText label(QStringLiteral("This will reset your display to the default monochrome colour scheme."), nullptr);
    const int height = QFontMetrics(label.font()).height();
    label.resize(120, 4 * height);
    label.setStyleSheet(QStringLiteral("background: white; color: black"));
    const QImage image = label.grab().toImage();
    EXPECT_TRUE(HasInk(image, height, 2 * height)) << "the text goes on in a second line";
}

} // namespace
