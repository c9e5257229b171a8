#pragma once
// Builds every form of the form definition file once, at start-up: the
// first form element becomes the host form (the project's main form), each
// further one a project form, created hidden and in document order.
#include "forms/FormsXml.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vcl {
class TComponent;
}

namespace zentra::forms {

class FormEventSink;
class TAForm;

struct LoadOptions {
    vcl::TComponent* projectFormOwner = nullptr; // owner of the project forms
    FormEventSink* sink = nullptr;               // null: nothing is bound
    int dotsPerInch = 0;                         // 0: the primary screen's
};

struct LoadResult {
    bool ok = false;
    QString errorText;     // why start-up cannot go on
    QList<TAForm*> forms;  // in form order, the host form first; those built before an error too
    // What the file holds that the loader does not know (LoadForms with a path).
    QStringList warnings;
};

LoadResult LoadForms(TAForm* hostForm, const QString& path, const LoadOptions& options);
LoadResult LoadForms(TAForm* hostForm, const QList<XmlElement>& formElements, const LoadOptions& options);

} // namespace zentra::forms
