#pragma once

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace vnovla::ui {

// The application icon, built into the program so that a portable copy has it too. Only the
// sizes a title bar, a task bar or the tray draw: the window system is handed every size of
// the icon, and the large ones would cost their decoding and the X server a copy. Docks that
// draw larger find the installed theme icon through the desktop entry's name.
// Decoding the pictures is a millisecond or two that the first frame does not need: the program
// sets it once the window is on the screen, and the tray asks for it when it first shows. Null
// where the program has no such resource (tests).
inline QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon built;
        for (const int size : {16, 32, 48, 64}) {
            // Read as PNG without guessing: a reader left to find the format asks each of
            // Qt's image plugins, and so loads them.
            QImageReader reader(QStringLiteral(":/icons/veska-novla-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull())
                built.addPixmap(QPixmap::fromImage(image));
        }
        return built;
    }();
    return icon;
}

} // namespace vnovla::ui
