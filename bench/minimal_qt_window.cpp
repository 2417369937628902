// The yardstick for the launcher's start-up: the least a Qt Widgets program does to show a
// window of the launcher's size with what the launcher's first frame shows: one line of
// Japanese text (which loads a CJK font, a large part of any Japanese window's start) and the
// icon files given as arguments, decoded and scaled to button size. With
// VNOVLA_EXIT_AFTER_FIRST_FRAME=1 it ends after its first paint and prints the milliseconds
// since main() began, as vnovla does (bench/startup.sh); without it, it stays open until it is
// ended, for bench/startup_outside.sh to watch from outside.

#include "ui/first_paint_exit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <string_view>

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QWidget window;
    // About the launcher's client area at 96 dpi.
    window.setFixedSize(372, 75);
    auto* rows = new QVBoxLayout(&window);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    rows->addWidget(new QLabel(QStringLiteral("メイン　起動ページ"), &window));
    auto* icons = new QHBoxLayout;
    rows->addLayout(icons);
    const QStringList files = QApplication::arguments().mid(1);
    for (const QString& file : files) {
        auto* label = new QLabel(&window);
        label->setPixmap(
            QPixmap(file).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        icons->addWidget(label);
    }
    vnovla::ui::FirstPaintExit exit(sinceStart);
    const char* exitAfterFirstFrame = std::getenv("VNOVLA_EXIT_AFTER_FIRST_FRAME");
    if (exitAfterFirstFrame != nullptr && std::string_view(exitAfterFirstFrame) == "1")
        window.installEventFilter(&exit);
    window.show();
    return QApplication::exec();
}
