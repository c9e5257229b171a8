// A save on an edit form followed by the refresh of every view of its table:
// 20 open forms each show the table in a grid. Reports the time of one save
// (its UPDATE and the refresh of all 20 grids) against loading one grid,
// the unit the refresh is made of.
//
//   bench_refresh [rows] [forms]
#include "actions/ActionHost.h"
#include "app/state/AppState.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"
#include "forms/FormEventSink.h"
#include "forms/FormLoader.h"
#include "forms/FormsXml.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/SchemaBuilder.h"
#include "sql/TableCatalogue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zentra;

namespace {

// Passes button clicks from loaded forms to the action host and ignores script calls. `host` must
// be set before any click.
class Sink : public forms::FormEventSink {
public:
    actions::ActionHost* host = nullptr;

protected:
    void buttonClick(controls::TdbButton* button) override { host->OnButtonClick(button); }
    void callScript(vcl::TComponent*, const forms::EventRoute&, QVariantList&) override {}
};

QByteArray formsXml(int forms)
{
    // Builds `frmMain`, then `forms` list forms that each show `items` in a grid with a column
    // from `cities`, then `frmItem` last.
    QByteArray xml = "<main><frmMain Caption=\"Main\"/>";
    for (int i = 0; i < forms; ++i)
        xml += QStringLiteral("<frmList%1 Caption=\"List %1\"><TdbStringGrid Name=\"grid\" dbGeneralTable=\"items\" "
                              "dbListFields=\"items.name,items.qty,items.price,cities.name\" dbListFieldsNames=\"Name,Qty,Price,City\" "
                              "dbAutoExecute=\"True\"/></frmList%1>")
                   .arg(i)
                   .toUtf8();
    // A save button bound to `edtName` that keeps the form open. This lets the same form save once
    // per run.
    xml += "<frmItem Caption=\"Item\"><TdbEdit Name=\"edtName\" dbTable=\"items\" dbField=\"name\"/>"
           "<TdbButton Name=\"btnSave\" dbActionType=\"adbSaveRecord\" dbGeneralTable=\"items\" "
           "dbListControls=\"edtName\" dbCheckNotNull=\"False\" dbCloseFormAfterSave=\"False\"/></frmItem></main>";
    return xml;
}

double medianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    // Takes the middle element after sorting. With 7 runs, that is index 3.
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int formCount = argc > 2 ? std::atoi(argv[2]) : 20;
    vcl::setHeadless(true);
    // Prints any message box text and returns its default answer, so no dialog waits for input.
    vcl::setMessageInterceptor([](const vcl::MessageRequest& request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return request.defaultResult;
    });
    FillLangTexts(false);

    QTemporaryDir dir;
    QFile tables(dir.filePath(QStringLiteral("tables.ini")));
    tables.open(QIODevice::WriteOnly);
    // `cities` is a dictionary table. `items` refers to it through `id_cities`, which is the join
    // the grids' `cities.name` column uses.
    tables.write("[cities]\nisdictionary=1\n-name=TEXT\n\n[items]\n-name=TEXT\n_qty=INTEGER\n_price=CURRENCY\n"
                 ">id_cities=cities\n");
    tables.close();
    appState().projectFolder = dir.path() + QLatin1Char('/');
    appState().databaseFile = dir.filePath(QStringLiteral("sqlite.db"));
    sql::LoadTableCatalogue(tables.fileName());
    sql::SqliteConnection& db = sql::db().sqlite();
    db.open(appState().databaseFile);
    for (const QString& statement : sql::CreateTableStatements(tables.fileName()))
        db.execute(statement);
    // One transaction for all inserts. Each item's city is `r % 50 + 1`, which is always one of
    // the 50 cities inserted above.
    db.execute(QStringLiteral("BEGIN"));
    for (int c = 1; c <= 50; ++c)
        db.execute(QStringLiteral("INSERT INTO cities (name) VALUES ('City %1')").arg(c));
    for (int r = 0; r < rows; ++r)
        db.execute(QStringLiteral("INSERT INTO items (name, qty, price, id_cities) VALUES ('Item %1', %2, %3, %4)")
                       .arg(r)
                       .arg(r % 97)
                       .arg(r * 0.25)
                       .arg(r % 50 + 1));
    db.execute(QStringLiteral("COMMIT"));
    // Set only after the data is in place.
    appState().databaseReady = true;

    Sink sink;
    vcl::TComponent owner(nullptr);
    auto* mainForm = new forms::TAForm(&owner);
    forms::LoadOptions options;
    options.projectFormOwner = &owner;
    options.sink = &sink;
    const forms::FormsXmlResult file = forms::parseFormsXml(formsXml(formCount), QStringLiteral("forms.xml"));
    // The code relies on this list's order following the XML: `forms[1]` as the first list form
    // and `forms.last()` as `frmItem`.
    const QList<forms::TAForm*> forms = forms::LoadForms(mainForm, file.forms, options).forms;
    actions::ActionHost host([&forms] { return forms; });
    // The sink gets its host only now, after the list of forms exists for the host's lambda and
    // before any click.
    sink.host = &host;

    auto* firstGrid = dynamic_cast<controls::TdbStringGridEx*>(forms[1]->FindComponent(QStringLiteral("grid")));
    for (forms::TAForm* form : forms)
        if (form->Name().startsWith(QLatin1String("frmList")))
            form->Show();
    forms::TAForm* itemForm = forms.last();
    auto* edit = dynamic_cast<controls::TdbEdit*>(itemForm->FindComponent(QStringLiteral("edtName")));
    auto* save = dynamic_cast<controls::TdbButton*>(itemForm->FindComponent(QStringLiteral("btnSave")));

    constexpr int runs = 7;
    std::vector<double> oneGrid;
    std::vector<double> saves;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // One grid load is timed on its own as the unit of the refresh.
        firstGrid->dbExecute();
        oneGrid.push_back(timer.nsecsElapsed() / 1e6);

        // Each run saves record 1 with a new name, so every save writes a changed value.
        save->SetdbGeneralTableId(1);
        edit->SetText(QStringLiteral("Renamed %1").arg(run));
        timer.restart();
        // Times the whole click: the UPDATE and the refresh of the grids that show `items`.
        save->Click();
        saves.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double grid = medianMs(oneGrid);
    const double saveRefresh = medianMs(saves);
    std::printf("rows per grid:                 %d\n", firstGrid->Grid()->rowCount());
    std::printf("open forms showing the table:  %d\n", formCount);
    std::printf("one grid load (median):        %.1f ms\n", grid);
    std::printf("save + refresh (median):       %.1f ms\n", saveRefresh);
    // The parenthesis prints `formCount` twice: once as the number of grids and once as the ratio
    // that many separate grid loads would give.
    std::printf("ratio to one grid load:        %.1f (the %d grids alone would be %d)\n", saveRefresh / grid,
                formCount, formCount);
    return 0;
}
