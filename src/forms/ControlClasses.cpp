/*
 * Keeps a fixed table of the form-file element names this loader accepts, each paired with a bit
 * mask of the shared attributes its controls read, an optional default for Color, a panel flag and
 * the builder that creates the control. controlClassElements lists the names in table order.
 * findControlClass returns a pointer into the same namespace-scope table, so that pointer stays
 * valid for the life of the program.
 */
#include "forms/ControlClasses.h"

#include <array>

namespace zentra::forms {

namespace {

// Cursor, hint and visibility: every entry includes both bits except TdbTabSheet, which reads only
// cursor and hint, and TdbMap, which reads only tab and visibility.
constexpr unsigned common = ReadsCursorAndHint | ReadsVisible;
// The full mask, shared by the edit, edit count, memo, panel and file-to-database entries.
constexpr unsigned editLike = ReadsFont | ReadsTab | ReadsAlignment | ReadsBevels | ReadsBorderStyle | common;

// Only TdbPanel sets the panel flag; an empty optional means Color is never read for that class.
const std::array<ControlClass, 19> classes = {{
    {"TdbButton", ReadsFont | ReadsTab | common, std::nullopt, false, buildButton},
    {"TdbEdit", editLike, vcl::clWindow, false, buildEdit},
    {"TdbEditCount", editLike, vcl::clWindow, false, buildEditCount},
    {"TdbMemo", editLike, vcl::clWindow, false, buildMemo},
    {"TdbCheckBox", ReadsFont | ReadsTab | common, std::nullopt, false, buildCheckBox},
    {"TdbDateTimePicker", ReadsFont | ReadsTab | ReadsBevels | common, std::nullopt, false, buildDateTimePicker},
    {"TdbMonthCalendar", ReadsTab | common, std::nullopt, false, buildMonthCalendar},
    {"TdbComboBox", ReadsFont | ReadsTab | ReadsBevels | common, vcl::clWindow, false, buildComboBox},
    {"TdbStringGrid", ReadsFont | ReadsTab | common, vcl::clWindow, false, buildStringGrid},
    {"TdbTreeView", ReadsFont | ReadsTab | common, vcl::clWindow, false, buildTreeView},
    {"TdbLabel", ReadsFont | ReadsAlignment | common, vcl::clBtnFace, false, buildLabel},
    {"TdbPanel", editLike, vcl::clBtnFace, true, buildPanel},
    {"TdbGroupBox", ReadsFont | ReadsTab | common, std::nullopt, false, buildGroupBox},
    {"TdbPageControl", ReadsFont | ReadsTab | common, std::nullopt, false, buildPageControl},
    {"TdbTabSheet", ReadsCursorAndHint, std::nullopt, false, buildTabSheet},
    {"TdbImage", common, std::nullopt, false, buildImage},
    {"TdbImageDataBase", common, std::nullopt, false, buildImageDataBase},
    {"TdbFileToDatabase", editLike, vcl::clWindow, false, buildFileToDatabase},
    {"TdbMap", ReadsTab | ReadsVisible, std::nullopt, false, buildMap},
}};

} // namespace

QStringList controlClassElements()
{
    QStringList names;
    for (const ControlClass& c : classes)
        names << QString::fromLatin1(c.element);
    return names;
}

const ControlClass* findControlClass(const QString& element)
{
    for (const ControlClass& c : classes)
        if (element == QLatin1String(c.element))
            return &c;
    return nullptr;
}

} // namespace zentra::forms
