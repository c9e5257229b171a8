#pragma once
// How a lookup list names its table and builds its item texts: the table
// behind a foreign-key text, the display fields of a field or template text
// ("{lastname}, {firstname}") and the filling of such a template.
#include <QString>
#include <QStringList>

namespace zentra::controls {

// "orders.id_customers2" gives "customers", "cities.id" gives "cities", a
// bare name is itself: the column after the "." without "id_" and without
// up to two trailing digits 0 to 9.
QString LookupTableOf(const QString& foreignKey);

// The field itself when the text holds neither "{" nor "}"; otherwise every
// name between a "{" and the next "}", in order, up to the first pair that
// is not well formed.
QStringList DisplayFieldsOf(const QString& fieldOrTemplate);

bool IsDisplayTemplate(const QString& fieldOrTemplate);

// Every "{field}" of the template (field compared without regard to case)
// replaced by the text.
QString FillTemplate(const QString& templateText, const QString& field, const QString& text);

} // namespace zentra::controls
