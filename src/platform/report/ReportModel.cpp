/*
 * Lookups and updates on the report model: every name match ignores case and returns the first hit
 * in stored order, or null or -1 when nothing matches.
 */
#include "platform/report/ReportModel.h"

namespace report {

bool ReportObject::hasExpressions() const
{
    if (kind != ObjectKind::Memo && kind != ObjectKind::SysMemo)
        return false;
    // Only memos can hold expressions, and only when allowed and when their text contains the
    // opening delimiter, the part of expressionDelimiters before its first comma: "[,]" gives "[";
    // an empty opening never matches.
    const QString open = expressionDelimiters.section(QLatin1Char(','), 0, 0);
    return allowExpressions && !open.isEmpty() && text.contains(open);
}

Band* Page::findBand(const QString& bandName)
{
    for (Band& band : bands)
        if (band.name.compare(bandName, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

Page* Report::findPage(const QString& pageName)
{
    for (Page& page : pages)
        if (page.name.compare(pageName, Qt::CaseInsensitive) == 0)
            return &page;
    return nullptr;
}

Band* Report::findBand(const QString& bandName)
{
    for (Page& page : pages)
        if (Band* band = page.findBand(bandName))
            return band;
    return nullptr;
}

ReportObject* Report::findObject(const QString& objectName)
{
    for (Page& page : pages)
        for (Band& band : page.bands)
            for (const ObjectPtr& object : band.objects)
                if (object->name.compare(objectName, Qt::CaseInsensitive) == 0)
                    return object.get();
    return nullptr;
}

int Report::variableIndex(const QString& variableName) const
{
    for (int i = 0; i < variables.size(); ++i)
        if (variables[i].name.compare(variableName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Report::setVariable(const QString& variableName, const QString& value)
{
    // An existing variable of that name, in any case, keeps its spelling and gets the new value;
    // otherwise one is appended under the given spelling.
    const int index = variableIndex(variableName);
    if (index >= 0)
        variables[index].value = value;
    else
        variables.append({variableName, value});
}

} // namespace report
