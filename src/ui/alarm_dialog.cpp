#include "ui/alarm_dialog.h"

#include "ui/translation.h"
#include "ui/twips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace vnovla::ui {

namespace {

// The width the title bar needs to show the whole caption. Window managers draw captions in a
// bold face of their own, often larger than the application's: the text in a bold face with a
// quarter more, and a square of the bar each for the window's icon, its three buttons and the
// margins.
int captionWidth(const QString& caption, QFont font)
{
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barSquare = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) * 5 / 4 + 5 * barSquare;
}

} // namespace

AlarmDialog::AlarmDialog(const QIcon& icon)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FrmAlarm"));
    setWindowTitle(translated("VESKA NOVLA アラーム"));
    setAccessibleName(windowTitle());
    setWindowIcon(icon);
    setAttribute(Qt::WA_DeleteOnClose);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // The drawn layout is narrower than its caption; the controls stay centred in the room
    // the caption takes.
    const int layoutWidth = twipsToPixels(2925, dpi);
    const int width = std::max(layoutWidth, captionWidth(windowTitle(), font()));
    setFixedSize(width, twipsToPixels(1800, dpi));
    const auto place = [dpi, shift = (width - layoutWidth) / 2](double left, double top,
                                                                double across, double down) {
        return twipsToPixels(left, top, across, down, dpi).translated(shift, 0);
    };

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(place(360, 120, 615, 615));
    image->setPixmap(icon.pixmap(image->size()));
    image->setAccessibleName(translated("アラーム"));

    auto* label = new QLabel(translated("時間です！"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(place(1080, 240, 1335, 255));
    label->setAccessibleName(label->text());

    auto* ok = new QPushButton(translated("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(place(840, 960, 1215, 375));
    ok->setAccessibleName(ok->text());
    // Enter presses it, Esc closes the dialog as well.
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace vnovla::ui
