#include "frmAbout.h"

#include "AboutText.h"
#include "RuntimeError.h"
#include "Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace listora {

namespace {

// The size of the window's inside; the window manager adds its frame. It leaves the OK button 60
// twips inside the right and bottom edges; the lines run past the right edge and are clipped.
constexpr int kWindowWidth = 4890;
constexpr int kWindowHeight = 2865;
constexpr TwipsRect kPicIcon{105, 360, 540, 540};
constexpr TwipsRect kLblTitle{735, 240, 1845, 360};
constexpr TwipsRect kLblVersion{195, 1005, 3885, 180};
constexpr TwipsRect kLblDescription{150, 1260, 4485, 810};
constexpr TwipsRect kCmdOK{3930, 2460, 900, 345};
constexpr int kGreyLineLeft = 90, kGreyLineY = 2145;
constexpr int kWhiteLineLeft = 105, kWhiteLineY = 2160;
constexpr int kLinesRight = 5654;

constexpr int kIconPixels = 32;
constexpr int kIconBorderPixels = 2;
constexpr int kWhiteLinePixels = 2;
constexpr double kDesignPointSize = 8;
constexpr double kTitleScale = 1.5; // the title is set in 12 points beside 8

void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QFrame* MakeLine(QWidget* parent, const QColor& color) {
    auto* line = new QFrame(parent);
    line->setAutoFillBackground(true);
    Paint(line, QPalette::Window, color);
    return line;
}

// The window's controls are set in "MS Sans Serif", where it is missing the nearest sans serif
// face standing in, at the size the user's other windows have (8 points in the design).
QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(std::max(kDesignPointSize, FontPoints(QApplication::font())));
    return font;
}

QIcon AboutIcon(const QStyle* style) {
    const QIcon appIcon = QApplication::windowIcon();
    return appIcon.isNull() ? style->standardIcon(QStyle::SP_MessageBoxInformation) : appIcon;
}

} // namespace

frmAbout::frmAbout(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      main_(main) {
    setObjectName(QStringLiteral("frmAbout"));
    setAutoFillBackground(true);
    Paint(this, QPalette::Window, Qt::lightGray);
    setFont(DialogFont());
    BuildControls();
    PlaceControls();

    setWindowTitle(AboutCaption());
    lblVersion->setText(VersionText(kVersionMajor, kVersionMinor));
    onTop_.AdjustOnTop(true, main_, this);
}

void frmAbout::BuildControls() {
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(kIconBorderPixels);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(AboutIcon(style()).pixmap(kIconPixels, kIconPixels));

    lblTitle = new QLabel(QStringLiteral("Listora "), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = DialogFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * kTitleScale);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = new QLabel(QStringLiteral("Version"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    lblDescription = new QLabel(LabelDisplayText(QString::fromLatin1(kAboutDescription)), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (QLabel* label : {lblTitle, lblVersion, lblDescription}) {
        label->setTextFormat(Qt::PlainText);
        Paint(label, QPalette::WindowText, Qt::blue);
    }

    Line1[1] = MakeLine(this, Qt::darkGray);
    Line1[0] = MakeLine(this, Qt::white);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // OK is also the cancel button: Esc rejects the dialog, which ends in done() like OK.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// The design's places, larger by as much as the font is larger than the design's; then each
// text gets the room it needs in this face, the description growing downwards and pushing
// the rule, the button and the window's bottom down with it.
void frmAbout::PlaceControls() {
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    const double scale = FontScale(font());
    const auto x = [dpiX, scale](int twips) { return TwipsToPixels(twips * scale, dpiX); };
    const auto y = [dpiY, scale](int twips) { return TwipsToPixels(twips * scale, dpiY); };
    PlaceInTwips(picIcon, Scaled(kPicIcon, scale));
    PlaceInTwips(lblTitle, Scaled(kLblTitle, scale));
    PlaceInTwips(lblVersion, Scaled(kLblVersion, scale));
    PlaceInTwips(lblDescription, Scaled(kLblDescription, scale));
    PlaceInTwips(cmdOK, Scaled(kCmdOK, scale));
    for (QLabel* label : {lblTitle, lblVersion}) {
        label->resize(label->size().expandedTo(label->sizeHint()));
    }
    const int grown = std::max(0, lblDescription->heightForWidth(lblDescription->width()) -
                                      lblDescription->height());
    lblDescription->resize(lblDescription->width(), lblDescription->height() + grown);
    cmdOK->setGeometry(cmdOK->geometry().adjusted(0, grown, 0, grown));
    // The white line is drawn below the grey one, so together they look carved into the window.
    Line1[1]->setGeometry(x(kGreyLineLeft), y(kGreyLineY) + grown,
                          x(kLinesRight) - x(kGreyLineLeft), 1);
    Line1[0]->setGeometry(x(kWhiteLineLeft), y(kWhiteLineY) + grown,
                          x(kLinesRight) - x(kWhiteLineLeft), kWhiteLinePixels);
    setFixedSize(x(kWindowWidth), y(kWindowHeight) + grown);
}

void frmAbout::done(int result) {
    QDialog::done(result);
    onTop_.AdjustOnTop(false, main_, this);
}

void ShowAbout(MainWindowLink& main) {
    // Held by a guarded pointer: the main window owns the dialog and may destroy it first.
    QPointer<frmAbout> about = new frmAbout(main, main.MainWindow());
    about->exec();
    delete about;
}

} // namespace listora
