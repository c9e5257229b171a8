#pragma once
// A text of the language record, or its English fallback while the record
// leaves it empty (no language filled yet, or a language file without it).
#include <QString>

namespace zentra {

inline QString LangText(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace zentra
