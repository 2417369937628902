#pragma once

#include "settings/interface_language.h"
#include "texts/text.h"

#include <QString>
#include <QTranslator>

#include <string>

class QWidget;

namespace vnovla::ui {

// The English table: a plain QTranslator over the one context every text is looked up in
// (qt::kTranslationContext). Texts with values are looked up by their pattern (%1, %2...) and
// filled in afterwards (qt::translated), so the table needs no entry per number or path.
class InterfaceTranslator : public QTranslator
{
public:
    // Loads the table built with the program; false when it is missing.
    bool loadEnglish();
};

// Installs the English table on the application for English; Japanese needs nothing, the
// texts are written in it. Returns false when English was asked for and could not be loaded
// (the program then stays in Japanese).
bool installInterfaceLanguage(settings::InterfaceLanguage language);

// A text of the program as the user reads it: its translation, or the text itself. Literals
// written here are read by lupdate (TranslationTest).
QString translated(const texts::Text& text);
QString translated(const char* source);
QString translated(const QString& source);

// Translates the fixed texts of a window built with source texts: window titles, labels,
// buttons, frame titles, tabs, list choices, tooltips and accessible names. Line edits and
// other values the user typed are left alone.
void translateWidgets(QWidget* root);

} // namespace vnovla::ui
