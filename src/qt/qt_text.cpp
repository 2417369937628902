/*
 * Turns a texts::Text into the shown QString: the source is translated, then each value is
 * translated in turn by the same function and filled in.
 */
#include "qt/qt_text.h"

#include "qt/qt_convert.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace vnovla::qt {

QString translated(const texts::Text& text)
{
    const std::string& source = text.source();
    if (text.isVerbatim() || source.empty())
        return fromUtf8(source);
    const QString pattern = QCoreApplication::translate(kTranslationContext, source.c_str());
    // Without values the translated pattern is returned as it is, never passing through
    // texts::fill.
    if (text.values().empty())
        return pattern;
    std::vector<std::string> values;
    values.reserve(text.values().size());
    for (const texts::Text& value : text.values())
        values.push_back(toUtf8(translated(value)));
    return fromUtf8(texts::fill(toUtf8(pattern), values));
}

} // namespace vnovla::qt
