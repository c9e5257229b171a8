#pragma once
// Picture and file controls in records: emptying and filling them when a
// record is shown, and what a save writes for them.
#include "actions/FormFilling.h"

#include <QVariant>
#include <optional>

namespace zentra::actions {

// Where the save's values for a picture or file control go.
class FileValueSink {
public:
    virtual ~FileValueSink() = default;
    // A column with an SQL literal.
    virtual void text(const QString& column, const QString& literal) = 0;
    // The binary column, passed as the parameter of the same name.
    virtual void binary(const QString& column, const QVariant& bytes) = 0;
};

// Writes the values of a picture or file control; nothing when `component`
// is neither, false when its file cannot be read for a new record.
std::optional<bool> collectFileValue(vcl::TComponent* component, bool inserting, FileValueSink& sink);

// Empties a picture or file control; other components are left alone.
void emptyFileControl(vcl::TComponent* component);
// Loads a picture or file control from the row; false for other components.
bool fillFileControl(vcl::TComponent* component, const sql::ResultSet& rows, const RecordContext& record);

} // namespace zentra::actions
