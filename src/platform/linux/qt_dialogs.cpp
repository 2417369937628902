#include "platform/linux/qt_dialogs.h"

#include "qt/qt_convert.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace vnovla::platform::linux_desktop {

namespace {

using qt::fromUtf8;
using qt::toUtf8;

QMessageBox::Icon toQt(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::None:
        return QMessageBox::NoIcon;
    case DialogIcon::Question:
        return QMessageBox::Question;
    case DialogIcon::Information:
        return QMessageBox::Information;
    case DialogIcon::Warning:
        return QMessageBox::Warning;
    case DialogIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The program's own texts (captions, questions, titles) as the user reads them: the
// interface language's translation when it has one. Paths and typed values are filled in as
// they are; a message that names them is one pattern, so it is looked up whole.
QString shown(const texts::Text& text)
{
    return qt::translated(text);
}

// Lists the files of the chosen type. The dialog's own name filtering is switched off: it
// reads the patterns out of the label, so "すべてのﾌｧｲﾙ(*.*)" would leave out the names
// without a dot, and it knows no type for executable files.
class FileTypeFilter : public QSortFilterProxyModel
{
public:
    explicit FileTypeFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

    // Nothing: every file.
    void choose(const FileFilter* filter)
    {
        patterns_.clear();
        executables_ = filter && filter->kinds == FileKinds::Executables;
        if (filter) {
            for (const std::string& pattern : filter->patterns)
                patterns_ << fromUtf8(pattern);
        }
        chosen_ = filter != nullptr;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!chosen_)
            return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        if (info.isDir())
            return true;
        if (executables_ && info.isExecutable())
            return true;
        // Without regard to case, as names were matched where the patterns come from.
        return QDir::match(patterns_, info.fileName());
    }

private:
    QStringList patterns_;
    bool executables_ = false;
    bool chosen_ = false;
};

// One line per message, so that a log keeps it together.
void printUnattended(const texts::Text& text, const texts::Text& caption)
{
    std::string line = toUtf8(shown(caption)) + ": " + toUtf8(shown(text));
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

QWidget* QtDialogs::owner() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return parent_;
}

Answer QtDialogs::ask(const texts::Text& text, const texts::Text& caption, DialogButtons buttons,
                      DialogIcon icon, DefaultButton defaultButton)
{
    if (unattended_) {
        printUnattended(text, caption);
        return buttons == DialogButtons::Ok            ? Answer::Ok
               : defaultButton == DefaultButton::First ? Answer::Yes
                                                       : Answer::No;
    }
    QMessageBox box(toQt(icon), shown(caption), shown(text), QMessageBox::NoButton, owner());
    if (buttons == DialogButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(defaultButton == DefaultButton::First ? QMessageBox::Yes
                                                               : QMessageBox::No);
    // Closing the box without an answer (Esc, the close box) is the harmless No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogs::message(const texts::Text& text, const texts::Text& caption, DialogIcon icon)
{
    if (unattended_) {
        printUnattended(text, caption);
        return;
    }
    QMessageBox box(toQt(icon), shown(caption), shown(text), QMessageBox::Ok, owner());
    box.exec();
}

std::optional<std::string> QtDialogs::inputBox(const texts::Text& prompt,
                                               const texts::Text& caption,
                                               const std::string& initialText)
{
    if (unattended_)
        return std::nullopt;
    bool accepted = false;
    const QString text = QInputDialog::getText(owner(), shown(caption), shown(prompt),
                                               QLineEdit::Normal, fromUtf8(initialText), &accepted);
    if (!accepted)
        return std::nullopt;
    return toUtf8(text);
}

std::optional<std::string> QtDialogs::openFile(const OpenFileRequest& request)
{
    if (unattended_)
        return std::nullopt;
    QFileDialog dialog(owner(), shown(request.title));
    // Qt's own dialog: a desktop's dialog shows a type's patterns rather than its label and
    // cannot list executable files.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* typeFilter = new FileTypeFilter(&dialog);
    dialog.setProxyModel(typeFilter);
    auto* files = dialog.findChild<QFileSystemModel*>();
    QStringList labels;
    for (const FileFilter& filter : request.filters)
        labels << shown(filter.label);
    const auto choose = [&request, &labels, typeFilter, files](const QString& label) {
        if (files)
            files->setNameFilters({});
        const qsizetype index = labels.indexOf(label);
        typeFilter->choose(index >= 0 ? &request.filters[static_cast<std::size_t>(index)]
                                      : nullptr);
    };
    // Sent after the dialog has applied the patterns it read from the label.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, choose);
    dialog.setNameFilters(labels);
    choose(dialog.selectedNameFilter());

    const QString start = fromUtf8(request.startFolder);
    const QFileInfo place(start.isEmpty() ? QDir::currentPath() : start);
    if (place.isDir()) {
        dialog.setDirectory(place.absoluteFilePath());
    } else {
        dialog.setDirectory(place.absolutePath());
        dialog.selectFile(place.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return toUtf8(chosen.front());
}

std::optional<std::string> QtDialogs::browseFolder(const std::string& title)
{
    if (unattended_)
        return std::nullopt;
    const QString folder = QFileDialog::getExistingDirectory(owner(), shown(title));
    if (folder.isEmpty())
        return std::nullopt;
    return toUtf8(folder);
}

std::optional<std::uint32_t> QtDialogs::pickColour(std::uint32_t initial)
{
    if (unattended_)
        return std::nullopt;
    // The stored layout is 0x00BBGGRR, red in the low byte.
    const QColor chosen = QColorDialog::getColor(qt::fromColourValue(initial), owner());
    if (!chosen.isValid())
        return std::nullopt;
    return qt::toColourValue(chosen);
}

} // namespace vnovla::platform::linux_desktop
