/*
 * Installs the English translator and translates single texts and whole widget trees through the
 * one translation context; Japanese needs no table. translateWidgets walks a window and all its
 * child widgets and replaces each fixed text with its translation.
 */
#include "ui/translation.h"

#include "qt/qt_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace vnovla::ui {

bool InterfaceTranslator::loadEnglish()
{
    return load(QStringLiteral(":/i18n/vnovla_en.qm"));
}

bool installInterfaceLanguage(settings::InterfaceLanguage language)
{
    // Japanese, or any value other than English, installs nothing and reports success.
    if (language != settings::InterfaceLanguage::English)
        return true;
    // Lives as long as the program: the application keeps only a pointer.
    static InterfaceTranslator english;
    if (!english.loadEnglish())
        return false;
    return QCoreApplication::installTranslator(&english);
}

QString translated(const texts::Text& text)
{
    return qt::translated(text);
}

QString translated(const char* source)
{
    return qt::translated(texts::Text(source));
}

QString translated(const QString& source)
{
    // An empty text skips the lookup and comes back as it is. Any other text is looked up by its
    // UTF-8 bytes in the shared context.
    if (source.isEmpty())
        return source;
    return QCoreApplication::translate(qt::kTranslationContext, source.toUtf8().constData());
}

void translateWidgets(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The root is prepended so that the widget passed in gets its own title, tooltip and text
    // translated, not only its children's.
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // Only top-level widgets have a title the user sees.
        if (widget->isWindow())
            widget->setWindowTitle(translated(widget->windowTitle()));
        widget->setToolTip(translated(widget->toolTip()));
        widget->setAccessibleName(translated(widget->accessibleName()));
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(translated(label->text()));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(translated(button->text()));
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(translated(group->title()));
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int index = 0; index < tabs->count(); ++index)
                tabs->setTabText(index, translated(tabs->tabText(index)));
        else if (auto* choices = qobject_cast<QComboBox*>(widget))
            for (int index = 0; index < choices->count(); ++index)
                choices->setItemText(index, translated(choices->itemText(index)));
    }
}

} // namespace vnovla::ui
