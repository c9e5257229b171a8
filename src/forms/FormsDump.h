#pragma once
// The loaded forms as one JSON document, read from the same reflection
// tables the script sees: what the loader made, for tests and authors.
#include <QByteArray>
#include <QList>

namespace vcl {
class TForm;
}

namespace zentra::forms {

class TAForm;

// An array of the forms in the given order; each holds "name", "class",
// "props" and "controls", every owned component in component order with its
// "name", "class", "parent" and "props". Property values are their texts.
QByteArray dumpFormsJson(const QList<vcl::TForm*>& forms);
QByteArray dumpFormsJson(const QList<TAForm*>& forms);

} // namespace zentra::forms
