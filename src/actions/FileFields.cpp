// The columns picture and file controls read when their form is filled.
#include "actions/FormFilling.h"

#include "controls/FileControls.h"
#include "controls/ImageControls.h"

namespace zentra::actions {

using namespace zentra::controls;

QList<FileColumn> fileColumns(vcl::TComponent* component)
{
    QString table;
    QString field;
    if (auto* image = dynamic_cast<TdbImageDataBase*>(component)) {
        table = image->dbTable();
        field = image->dbField();
    } else if (auto* file = dynamic_cast<TdbFileToDatabase*>(component)) {
        table = file->dbTable();
        field = file->dbField();
    } else {
        return {};
    }
    return {{table, field}, {table, field + QStringLiteral("_filename")}};
}

} // namespace zentra::actions
