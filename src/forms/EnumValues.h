#pragma once
// Conversions from the symbolic texts the form file uses for enumerated and
// set-valued properties to their values. Single values compare exactly (case
// and blanks matter); any other text gives the table's default. Set texts are
// read by parseSet, which never fails.
#include <QString>
#include <QStringList>
#include <span>

namespace zentra::forms {

struct EnumName {
    const char* name;
    int value;
};

struct EnumTable {
    std::span<const EnumName> names;
    int defaultValue;

    int valueOf(const QString& text) const;
    // The same lookup with a default of the caller's (tables whose default
    // depends on the control, such as bevels and border styles).
    int valueOf(const QString& text, int fallback) const;
    // The name of a value, empty when the table has none.
    QString nameOf(int value) const;
    bool knows(const QString& text) const;
};

struct SetType {
    const char* elementType; // the enumeration registered for the elements; element i is bit i
    const char* emptyText;   // text used when the attribute is empty
};

namespace enums {
extern const EnumTable Cursor;
extern const EnumTable Position;
extern const EnumTable FormBorderStyle;
extern const EnumTable WindowState;
extern const EnumTable DefaultMonitor;
extern const EnumTable BiDiMode;
extern const EnumTable Alignment;
extern const EnumTable CheckBoxAlignment;
extern const EnumTable VerticalAlignment;
extern const EnumTable TextLayout;
extern const EnumTable Bevel;        // BevelInner, BevelOuter: defaults depend on the control
extern const EnumTable BevelKind;
extern const EnumTable ControlBorderStyle; // default depends on the control
extern const EnumTable CharCase;
extern const EnumTable ScrollStyle;
extern const EnumTable ComboBoxStyle;
extern const EnumTable ButtonStyle;
extern const EnumTable ImageAlignment;
extern const EnumTable CalAlignment;
extern const EnumTable GridLinesStyle;
extern const EnumTable GridStyle;
extern const EnumTable HeaderStyle;
extern const EnumTable HomeEndBehaviour;
extern const EnumTable SelectionMoveDirection;
extern const EnumTable SortedStyle;
extern const EnumTable MapType;
extern const EnumTable MapLanguage;
extern const EnumTable ActionDbType;
extern const EnumTable ReportOpenIn;
extern const EnumTable TabStyle;
extern const EnumTable TabPosition;
extern const EnumTable DateFormat;
extern const EnumTable DateMode;
extern const EnumTable CheckBoxState;
extern const EnumTable FileDatabaseType;

extern const SetType BorderIcons;
extern const SetType GridOptions;
extern const SetType GridAppearanceOptions;
} // namespace enums

// Reads a set text such as "[biSystemMenu, biMaximize]" into a bit mask.
// Element names compare without regard to case; one unknown name makes the
// whole set empty. The empty text gives the empty set.
quint32 parseSet(const QString& text, const SetType& type);
// The set the form file means by an attribute: its empty text stands for the type's default text.
quint32 parseSetAttribute(const QString& text, const SetType& type);
// "[a,b]" in bit order.
QString setText(quint32 bits, const SetType& type);

} // namespace zentra::forms
