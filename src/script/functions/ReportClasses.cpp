// The report classes scripts use: the host's report (frxReport) with its
// datasets, variables and print options, datasets over a script's query
// (TfrxDBDataset), and the export filters that write files without dialogs
// (FileName, ShowDialog := False). The project script's
// "frxReportBeforePrint" hears of every band and object about to print.
#include "script/functions/FunctionFamilies.h"
#include "script/functions/ScriptDataSet.h"

#include "actions/ReportSession.h"
#include "lang/uLang.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportScript.h"
#include "platform/report/ReportWriter.h"
#include "platform/vcl/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <iostream>

namespace zentra::functions {

namespace {

using actions::ReportSession;
using pascal::CallContext;
using pascal::Value;
using namespace controls;

std::u16string u16(const QString& s) { return s.toStdU16String(); }
QString qs(const Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }

// A dataset the report prints: the rows of a script's query under a user name.
class ReportDataSet : public rtl::TObject {
public:
    const char* ClassName() const override { return "TfrxDBDataset"; }
    std::weak_ptr<ScriptDataSet> dataSet;
    QString userName;
    std::unique_ptr<report::TableData> rows;

    // A copy of the query's rows as they are now.
    report::DataSource* refresh()
    {
        auto source = dataSet.lock();
        if (!source || !source->active())
            return nullptr;
        const sql::ResultSet& all = source->rows();
        QStringList fields;
        for (int c = 0; c < all.columnCount(); ++c)
            fields << all.columnName(c);
        sql::ResultSet copy = all;
        std::vector<std::vector<QVariant>> values;
        for (bool more = copy.first(); more && !copy.eof(); more = copy.next()) {
            std::vector<QVariant> row;
            for (int c = 0; c < copy.columnCount(); ++c)
                row.push_back(copy.value(c));
            values.push_back(std::move(row));
        }
        rows = std::make_unique<report::TableData>(fields, std::move(values));
        return rows.get();
    }
};

// An export filter: its target, the file it writes and whether it asks first.
class ReportExportFilter : public rtl::TObject {
public:
    explicit ReportExportFilter(TReportOpenIn t) : target(t) {}
    const char* ClassName() const override { return "TfrxCustomExportFilter"; }
    TReportOpenIn target;
    QString fileName;
    bool showDialog = true;
    bool openAfterExport = false;
    bool separateFiles = false;
};

class ReportObject : public rtl::TObject {
public:
    const char* ClassName() const override { return "TfrxReport"; }
    std::vector<ReportDataSet*> dataSets;
};

ReportObject& reportObject()
{
    static ReportObject object;
    return object;
}

// The datasets the script added, with their queries' rows as they are now.
void addScriptDataSets()
{
    for (ReportDataSet* ds : reportObject().dataSets)
        if (report::DataSource* rows = ds->refresh())
            ReportSession::instance().addDataSet(ds->userName, rows);
}

bool prepare()
{
    addScriptDataSets();
    return ReportSession::instance().prepare(nullptr);
}

bool exportWith(ReportExportFilter& filter)
{
    ReportSession& session = ReportSession::instance();
    QString path = filter.fileName;
    if (filter.showDialog && !vcl::isHeadless()) {
        path = QFileDialog::getSaveFileName(nullptr, QString(), path,
                                            QStringLiteral("*") + actions::reportExtension(filter.target));
        if (path.isEmpty())
            return false;
    }
    if (path.isEmpty())
        throw pascal::ScriptError("The export filter has no FileName");
    QString error;
    bool written = false;
    if (!session.prepared.pages.empty()) {
        written = actions::exportReport(session.prepared, filter.target, path, &error, filter.separateFiles);
    } else {
        // Nothing prepared yet: the pages go to the file as they are laid out, not kept.
        addScriptDataSets();
        written = session.exportTo(nullptr, filter.target, path, &error, filter.separateFiles);
        if (!written && error.isEmpty())
            return false;
    }
    if (!written)
        throw pascal::ScriptError(error.toStdString());
    if (filter.openAfterExport && !vcl::isHeadless())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}

void registerFilters(pascal::Engine& engine)
{
    auto& base = engine.addClass(u"TfrxCustomExportFilter", u"TComponent");
    base.addProperty(u"FileName", u"String", [](void* i, auto, auto&) { return Value::str(u16(self<ReportExportFilter>(i).fileName)); },
                     [](void* i, auto, auto&, const Value& v) { self<ReportExportFilter>(i).fileName = qs(v); });
    base.addProperty(u"ShowDialog", u"Boolean", [](void* i, auto, auto&) { return Value::boolean(self<ReportExportFilter>(i).showDialog); },
                     [](void* i, auto, auto&, const Value& v) { self<ReportExportFilter>(i).showDialog = pascal::toBool(v); });
    base.addProperty(u"OpenAfterExport", u"Boolean",
                     [](void* i, auto, auto&) { return Value::boolean(self<ReportExportFilter>(i).openAfterExport); },
                     [](void* i, auto, auto&, const Value& v) { self<ReportExportFilter>(i).openAfterExport = pascal::toBool(v); });
    struct Filter {
        const char16_t* className;
        const char16_t* objectName;
        TReportOpenIn target;
    };
    static const Filter filters[] = {
        {u"TfrxPDFExport", u"frxPDFExport1", rpoPDF},    {u"TfrxRTFExport", u"frxRTFExport1", rpoWord},
        {u"TfrxXLSExport", u"frxXLSExport1", rpoExcel},  {u"TfrxHTMLExport", u"frxHTMLExport1", rpoHTML},
        {u"TfrxODTExport", u"frxODTExport1", rpoODT},    {u"TfrxODSExport", u"frxODSExport1", rpoODS},
        {u"TfrxTIFFExport", u"frxTIFFExport1", rpoTIFF}, {u"TfrxJPEGExport", u"frxJPEGExport1", rpoJPEG},
    };
    for (const Filter& f : filters) {
        auto& cls = engine.addClass(f.className, u"TfrxCustomExportFilter");
        cls.addConstructor(u"constructor Create(AOwner: TComponent)", [target = f.target](CallContext& c) {
            auto filter = std::make_shared<ReportExportFilter>(target);
            void* instance = static_cast<rtl::TObject*>(filter.get());
            return Value::object(c.engine.handles().add(instance, c.cls, std::shared_ptr<void>(filter, instance)));
        });
        // The host form's own filters, one per target, as the designer placed them.
        static std::map<TReportOpenIn, std::unique_ptr<ReportExportFilter>> hostFilters;
        auto& hosted = hostFilters[f.target];
        if (!hosted) {
            hosted = std::make_unique<ReportExportFilter>(f.target);
            hosted->openAfterExport = f.target != rpoJPEG && f.target != rpoTIFF;
        }
        engine.addObject(f.objectName, static_cast<rtl::TObject*>(hosted.get()), &cls);
    }
    const_cast<pascal::ClassInfo*>(engine.findClass(u"TfrxJPEGExport"))
        ->addProperty(u"SeparateFiles", u"Boolean", [](void* i, auto, auto&) { return Value::boolean(self<ReportExportFilter>(i).separateFiles); },
                      [](void* i, auto, auto&, const Value& v) { self<ReportExportFilter>(i).separateFiles = pascal::toBool(v); });
}

void registerDataSets(pascal::Engine& engine)
{
    engine.addClass(u"TfrxDataSet", u"TComponent");
    auto& ds = engine.addClass(u"TfrxDBDataset", u"TfrxDataSet");
    auto create = [](CallContext& c) {
        auto object = std::make_shared<ReportDataSet>();
        object->userName = QStringLiteral("Report");
        void* instance = static_cast<rtl::TObject*>(object.get());
        return Value::object(c.engine.handles().add(instance, c.cls, std::shared_ptr<void>(object, instance)));
    };
    ds.addConstructor(u"constructor Create(AOwner: TComponent)", create);
    auto forget = [](CallContext& c) {
        auto* object = &self<ReportDataSet>(c.instance);
        std::erase(reportObject().dataSets, object);
        c.engine.handles().remove(c.engine.handles().find(c.instance));
        return Value();
    };
    ds.addMethod(u"procedure Destroy", forget);
    ds.addMethod(u"procedure Free", forget);
    ds.addProperty(u"UserName", u"String", [](void* i, auto, auto&) { return Value::str(u16(self<ReportDataSet>(i).userName)); },
                   [](void* i, auto, auto&, const Value& v) { self<ReportDataSet>(i).userName = qs(v); });
    ds.addProperty(u"DataSet", u"TDataSet",
                   [&engine](void* i, auto, auto&) {
                       auto source = self<ReportDataSet>(i).dataSet.lock();
                       return Value::object(source ? engine.handles().find(static_cast<rtl::TObject*>(source.get())) : 0);
                   },
                   [&engine](void* i, auto, auto&, const Value& v) {
                       void* target = v.type == pascal::VT::Object ? engine.handles().instance(uint32_t(v.i)) : nullptr;
                       auto* source = target ? dynamic_cast<ScriptDataSet*>(static_cast<rtl::TObject*>(target)) : nullptr;
                       self<ReportDataSet>(i).dataSet = source ? source->weak_from_this() : std::weak_ptr<ScriptDataSet>();
                   });

    auto& list = engine.addClass(u"TfrxReportDataSets", u"TPersistent");
    list.addMethod(u"procedure Add(ds: TfrxDataSet)", [](CallContext& c) {
        void* target = c.args[0].type == pascal::VT::Object ? c.engine.handles().instance(uint32_t(c.args[0].i)) : nullptr;
        auto* ds = target ? dynamic_cast<ReportDataSet*>(static_cast<rtl::TObject*>(target)) : nullptr;
        if (ds && std::find(reportObject().dataSets.begin(), reportObject().dataSets.end(), ds) == reportObject().dataSets.end())
            reportObject().dataSets.push_back(ds);
        return Value();
    });
    list.addMethod(u"procedure Clear", [](CallContext&) {
        reportObject().dataSets.clear();
        ReportSession::instance().clearDataSets();
        return Value();
    });
}

void registerReport(pascal::Engine& engine)
{
    auto& options = engine.addClass(u"TfrxPrintOptions", u"TPersistent");
    options.addProperty(u"Printer", u"String", [](void*, auto, auto&) { return Value::str(u16(ReportSession::instance().print.printer)); },
                        [](void*, auto, auto&, const Value& v) { ReportSession::instance().print.printer = qs(v); });
    options.addProperty(u"Copies", u"Integer", [](void*, auto, auto&) { return Value::integer(ReportSession::instance().print.copies); },
                        [](void*, auto, auto&, const Value& v) { ReportSession::instance().print.copies = int(pascal::toInt(v)); });
    options.addProperty(u"ShowDialog", u"Boolean", [](void*, auto, auto&) { return Value::boolean(ReportSession::instance().print.showDialog); },
                        [](void*, auto, auto&, const Value& v) { ReportSession::instance().print.showDialog = pascal::toBool(v); });

    auto& cls = engine.addClass(u"TfrxReport", u"TComponent");
    const pascal::ClassInfo* listClass = engine.findClass(u"TfrxReportDataSets");
    const pascal::ClassInfo* optionsClass = &options;
    static rtl::TObject dataSetsObject, optionsObject;
    cls.addProperty(u"DataSets", u"TfrxReportDataSets",
                    [&engine, listClass](void*, auto, auto&) { return Value::object(engine.handles().add(&dataSetsObject, listClass)); });
    cls.addProperty(u"PrintOptions", u"TfrxPrintOptions",
                    [&engine, optionsClass](void*, auto, auto&) { return Value::object(engine.handles().add(&optionsObject, optionsClass)); });
    cls.addProperty(u"FileName", u"String", [](void*, auto, auto&) { return Value::str(u16(ReportSession::instance().fileName)); },
                    [](void*, auto, auto&, const Value& v) { ReportSession::instance().fileName = qs(v); });
    cls.addIndexProperty(u"Variables", {u"String"}, u"Variant", [](CallContext& c) {
        report::Report& rep = ReportSession::instance().report;
        const QString name = qs(c.args[0]);
        if (c.name.ends_with(u".SET")) {
            const Value& v = c.args[c.argc - 1];
            rep.setVariable(name, v.isString() ? qs(v) : QString::fromStdU16String(pascal::toStr(v)));
            return Value();
        }
        const int index = rep.variableIndex(name);
        return index < 0 ? Value::null() : Value::str(u16(rep.variables[index].value));
    });
    cls.addMethod(u"function LoadFromFile(const FileName: string; ExceptionIfNotFound: Boolean = False): Boolean", [](CallContext& c) {
        QString error;
        const bool loaded = ReportSession::instance().load(qs(c.args[0]), &error);
        if (!loaded && pascal::toBool(c.args[1]))
            throw pascal::ScriptError(error.toStdString());
        if (!error.isEmpty())
            std::cerr << error.toStdString() << std::endl;
        return Value::boolean(loaded);
    });
    cls.addMethod(u"procedure SaveToFile(const FileName: string)", [](CallContext& c) {
        QString error;
        if (!report::writeReportFile(ReportSession::instance().report, qs(c.args[0]), &error))
            throw pascal::ScriptError(error.toStdString());
        return Value();
    });
    cls.addMethod(u"procedure Clear", [](CallContext&) {
        ReportSession::instance().clear();
        return Value();
    });
    cls.addMethod(u"function PrepareReport(ClearLastReport: boolean = True): boolean",
                  [](CallContext&) { return Value::boolean(prepare()); });
    cls.addMethod(u"procedure ShowReport(ClearLastReport: Boolean = True)", [](CallContext&) {
        if (prepare())
            ReportSession::instance().preview(nullptr);
        return Value();
    });
    cls.addMethod(u"procedure ShowPreparedReport", [](CallContext&) {
        ReportSession::instance().preview(nullptr);
        return Value();
    });
    cls.addMethod(u"function Print: Boolean", [](CallContext&) {
        ReportSession& session = ReportSession::instance();
        if (session.prepared.pages.empty() && !prepare())
            return Value::boolean(false);
        return Value::boolean(session.printOut(nullptr, session.print.showDialog));
    });
    cls.addMethod(u"function Export(Filter: TfrxCustomExportFilter): boolean", [](CallContext& c) {
        void* target = c.args[0].type == pascal::VT::Object ? c.engine.handles().instance(uint32_t(c.args[0].i)) : nullptr;
        auto* filter = target ? dynamic_cast<ReportExportFilter*>(static_cast<rtl::TObject*>(target)) : nullptr;
        if (!filter)
            throw pascal::ScriptError("Export needs an export filter");
        return Value::boolean(exportWith(*filter));
    });
    cls.addMethod(u"procedure DesignReport", [](CallContext&) {
        ReportSession::instance().design(nullptr);
        return Value();
    });
    engine.addObject(u"frxReport", static_cast<rtl::TObject*>(&reportObject()), &cls);
    engine.addClass(u"TfrxDesigner", u"TComponent");
}

} // namespace

void registerReportClasses(pascal::Engine& engine)
{
    report::registerReportObjectClasses(engine);
    registerDataSets(engine);
    registerFilters(engine);
    registerReport(engine);
    static ReportDataSet hostDataSet;
    engine.addObject(u"frxDBDataset", static_cast<rtl::TObject*>(&hostDataSet), engine.findClass(u"TfrxDBDataset"));

    ReportSession& session = ReportSession::instance();
    session.parentEngine = &engine;
    session.beforePrint = [&engine](report::ReportScript& script, void* component) {
        if (component && engine.hasRoutine(u"frxReportBeforePrint"))
            engine.callFunction(u"frxReportBeforePrint", {script.handleOf(component)});
    };
}

} // namespace zentra::functions
