#pragma once
// What forms.xml holds that the loader does not know: while a LoadDiagnostics
// lives, the form loader tells it every attribute it read, every control
// element whose class it does not know and every enumeration value it could
// not place; afterwards the attributes nobody read are the unknown ones.
#include "forms/FormsXml.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

namespace zentra::forms {

class LoadDiagnostics {
public:
    // The new object records until it is destroyed (one at a time).
    LoadDiagnostics();
    ~LoadDiagnostics();
    LoadDiagnostics(const LoadDiagnostics&) = delete;
    LoadDiagnostics& operator=(const LoadDiagnostics&) = delete;

    // Called by the loader; nothing happens while no object records. The
    // attributes read come through the forms file's read observer.
    static void unknownValue(const XmlElement& element, const QString& attribute, const QString& value);
    static void unknownClass(const XmlElement& element);

    // One line per finding, in document order, each naming the element by its
    // path ("frmMain/TdbEdit edName"), the attribute and the value.
    QStringList warnings(const QList<XmlElement>& forms) const;

private:
    void collect(const XmlElement& element, const QString& path, QStringList& out) const;

    AttributeReadObserver previous_;
    QHash<const XmlElement*, QSet<QString>> read_;
    QHash<const XmlElement*, QList<std::pair<QString, QString>>> unknownValues_;
    QSet<const XmlElement*> unknownClasses_;
};

} // namespace zentra::forms
