// A file manager's drag in miniature: a window named "vnovla drag source" that, while a mouse
// button is held on it, drags the file given as its argument over X (XDND) as a file URL. It
// prints "dragging" when the drag has begun, so that the pointer moves only after that, and
// "dropped" or "refused" when it ends. It keeps running: the target fetches the file's URL from
// the source after the drop, so a source that left at once would hand it nothing.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

class DragSource : public QWidget
{
public:
    explicit DragSource(QUrl file) : file_(std::move(file))
    {
        setWindowTitle(QStringLiteral("vnovla drag source"));
        resize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({file_});
        drag->setMimeData(data);
        std::printf("dragging\n");
        std::fflush(stdout);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::LinkAction);
        std::printf("%s\n", done == Qt::IgnoreAction ? "refused" : "dropped");
        std::fflush(stdout);
    }

private:
    QUrl file_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    DragSource source(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    source.move(0, 400);
    source.show();
    return QApplication::exec();
}
