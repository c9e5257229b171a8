#include "actions/GridViews.h"

#include "controls/GridControls.h"
#include "forms/TAForm.h"

namespace zentra::actions {

using namespace zentra::controls;

bool isQueryGrid(const vcl::TComponent* component)
{
    return component && component->ClassName() == QLatin1String("TdbStringGridEx");
}

TdbStringGridEx* asQueryGrid(vcl::TComponent* component)
{
    return isQueryGrid(component) ? static_cast<TdbStringGridEx*>(component) : nullptr;
}

void executeGrid(TdbStringGridEx* grid)
{
    grid->dbExecute();
}

QString refreshGrid(TdbStringGridEx* grid)
{
    if (grid->dbSQL().isEmpty()) {
        grid->dbExecute();
        return {};
    }
    return grid->dbSQLExecute();
}

void runGridSql(TdbStringGridEx* grid, const QString& sqlText, const QString& captions, const QString& table)
{
    grid->SetdbListFieldsNames(captions);
    grid->SetdbSQL(sqlText);
    grid->SetdbGeneralTable(table);
    grid->SetdbGetSqlStatement(grid->dbSQLExecute());
}

void setGridParent(TdbStringGridEx* grid, const QString& table, int id)
{
    grid->SetdbParentTable(table);
    grid->SetdbParentTableId(id);
}

void loadGridOfRecord(TdbStringGridEx* grid, const QString& parentTable, int parentId)
{
    if (grid->dbAutoExecute()) {
        forms::TAForm::ResetGridColumns(grid);
    } else {
        setGridParent(grid, parentTable, parentId);
        grid->SetdbListControls(QString());
    }
    grid->dbExecute();
}

} // namespace zentra::actions
