#pragma once
// Run-time type information of the component model.
//
// Every class keeps one table (ClassInfo) of its published properties,
// methods and events, chained to its ancestor's table. The script bridge and
// the form dump read only these tables, so a property declared here is seen
// by both at once. Values travel as QVariant: integers, enumerations, sets
// and colours as int, floats (and TDateTime) as double, strings as QString,
// booleans as bool, nested objects as TPersistent*.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace rtl {
class TStrings;
}

namespace vcl {

class TPersistent;
class TComponent;

// An enumerated type: its value names with their ordinal values.
struct EnumValue {
    QString name;
    int value;
};

class EnumType {
public:
    EnumType(QString name, std::vector<EnumValue> values);
    // Names in ordinal order 0, 1, 2, ...
    EnumType(QString name, std::initializer_list<const char*> names);

    const QString& name() const { return m_name; }
    const std::vector<EnumValue>& values() const { return m_values; }
    std::optional<int> valueOf(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // The name of a value, or the value as decimal text when it has none.
    QString nameOf(int value) const;

private:
    QString m_name;
    std::vector<EnumValue> m_values;
};

// Registry of enumerated types, keyed by type name without regard to case.
// The standard types of the component model are present from the start.
const EnumType* findEnumType(QStringView name);
// Adds a type (or replaces one of the same name) and returns the stored copy.
const EnumType* registerEnumType(EnumType type);

// "[a,b]" with the names of the set bits in ordinal order; "[]" when empty.
QString setToText(unsigned set, const EnumType& elements);
// Reads a set text: blanks and "[" are skipped at the start, names are
// separated by blanks, "," or "]", and compared without regard to case. A
// name that is not an element makes the whole result the empty set.
unsigned textToSet(QStringView text, const EnumType& elements);

enum class PropKind { Integer, Float, String, Boolean, Enumeration, Set, Color, Object, Strings };

struct ClassInfo;

struct PropertyInfo {
    QString name;
    PropKind kind = PropKind::Integer;
    QString typeName;                      // "Integer", "TAlign", "TFont", "TDateTime", ...
    const EnumType* enumType = nullptr;    // values of an enumeration, elements of a set
    std::function<QVariant(const TPersistent*)> get;
    std::function<void(TPersistent*, const QVariant&)> set; // empty: read-only
    // Object kind: the nested object (its own class table describes it).
    std::function<TPersistent*(const TPersistent*)> object;
    // Strings kind: the list itself (get and set read and write its Text).
    std::function<rtl::TStrings*(const TPersistent*)> strings;

    bool readOnly() const { return !set; }
};

struct MethodInfo {
    QString name;
    QString declaration; // "procedure SetFocus", "function CanFocus: Boolean"
    // Arguments in declaration order; var parameters are written back into args.
    std::function<QVariant(TPersistent*, QVariantList& args)> invoke;
};

// A generic event handler: the sender and the event's arguments after the
// sender; reference parameters are read back from args when it returns.
using EventHandler = std::function<void(TComponent* sender, QVariantList& args)>;

struct EventInfo {
    QString name;       // "OnClick"
    QString typeName;   // "TNotifyEvent"
    QString parameters; // "Sender: TObject; var Key: Word; Shift: TShiftState"
    // Installs a generic handler (an empty one clears the event).
    std::function<void(TPersistent*, EventHandler)> assign;
    std::function<bool(const TPersistent*)> assigned;
};

struct ClassInfo {
    QString name;
    const ClassInfo* parent = nullptr;
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    std::vector<EventInfo> events;
    // Creates an instance for component classes that can be made by name.
    std::function<TComponent*(TComponent* owner)> create;

    bool inheritsFrom(const ClassInfo& other) const;
    bool inheritsFrom(QStringView className) const;

    // Lookups by name without regard to case; a class's own entry hides an
    // ancestor's entry of the same name.
    const PropertyInfo* findProperty(QStringView name) const;
    const MethodInfo* findMethod(QStringView name) const;
    const EventInfo* findEvent(QStringView name) const;

    // Everything the class publishes, ancestors' entries first, each in
    // declaration order; a redeclared entry keeps its ancestor's position.
    std::vector<const PropertyInfo*> allProperties() const;
    std::vector<const MethodInfo*> allMethods() const;
    std::vector<const EventInfo*> allEvents() const;
};

// Class registry, filled as each class's table is built; the classes of
// the component model are always there.
const ClassInfo* findClass(QStringView name);
void registerClass(const ClassInfo& info);
// Keeps a table for the life of the program and registers it.
const ClassInfo& publishClass(ClassInfo&& info);
std::vector<const ClassInfo*> registeredClasses();
// Builds the tables of the component model's own classes.
void registerStandardClasses();

// Property values as the text of the form dump: enumerations by name, sets as
// "[a,b]", booleans "True"/"False", colours and integers in decimal, floats
// with "." and no grouping. Object properties have no text of their own.
QString propertyText(const PropertyInfo& prop, const TPersistent* instance);
// Sets a property from such a text; returns false when the text does not fit
// the property's type (the property is then left unchanged).
bool setPropertyText(const PropertyInfo& prop, TPersistent* instance, const QString& text);

// Every simple property of an object with its text, nested objects flattened
// with "." ("Font.Height"), in declaration order.
std::vector<std::pair<QString, QString>> publishedValues(const TPersistent* instance);

} // namespace vcl
