#include "platform/report/PreparedReport.h"

namespace report {

const FontStyle& PreparedItem::font() const
{
    if (highlight >= 0 && highlight < object->highlights.size() && object->highlights[highlight].applyFont)
        return object->highlights[highlight].font;
    return object->font;
}

QColor PreparedItem::fill() const
{
    if (highlight >= 0 && highlight < object->highlights.size() && object->highlights[highlight].fill.isValid())
        return object->highlights[highlight].fill;
    return object->fill;
}

std::vector<std::pair<int, int>> PreparedReport::find(const QString& text) const
{
    std::vector<std::pair<int, int>> found;
    for (size_t p = 0; p < pages.size(); ++p)
        for (size_t i = 0; i < pages[p].items.size(); ++i)
            if (pages[p].items[i].text.contains(text, Qt::CaseInsensitive))
                found.emplace_back(int(p), int(i));
    return found;
}

} // namespace report
