/*
 * Runs a report design against its datasets and produces prepared pages with every item placed.
 * Setup plans each page's bands into a tree of data bands, groups and details, registers the
 * engine functions that read fields, system values and totals, and compiles every text and
 * highlight into script expressions. Execute walks each page plan: runData steps through rows and
 * groups, show evaluates a band and its child, and place puts it on the page, breaking pages or
 * splitting bands that do not fit. prepareReport runs a counting pass first when texts need the
 * total page count or totals printed before their rows, then a second pass with those numbers.
 * setup must succeed before execute.
 */
#include "platform/report/ReportPreparer.h"
#include "platform/report/ExpressionText.h"
#include "platform/report/ReportScript.h"
#include "platform/report/ReportText.h"

#include "platform/pascal/Engine.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace report {

namespace {

using pascal::Value;

// Conversions between Qt strings and the UTF-16 strings the script engine uses.
std::u16string u16(const QString& s) { return s.toStdU16String(); }
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

// Maps a dataset value to a script value. Date-times become days since 30 December 1899 plus the
// fraction of the day, so 1 January 1900 at noon is 2.5. Byte arrays are read as Latin-1 text.
Value valueOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return Value::null();
    case QMetaType::Bool: return Value::boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Value::integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return Value::real(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        const double days = QDate(1899, 12, 30).daysTo(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0;
        return Value::date(days);
    }
    case QMetaType::QByteArray: return Value::str(u16(QString::fromLatin1(v.toByteArray())));
    default: return Value::str(u16(v.toString()));
    }
}

bool isNumber(const Value& v)
{
    return v.type == pascal::VT::Int || v.type == pascal::VT::Double || v.type == pascal::VT::Currency;
}

// A dataset text holding a date ("2024-05-01 10:00:00.000") as a date value.
bool asDate(const Value& v, double& days)
{
    // Numbers count as days already. Strings are tried first as ISO dates, then with the date
    // format settings.
    if (v.type == pascal::VT::Date || v.type == pascal::VT::Double || v.type == pascal::VT::Int) {
        days = pascal::toFloat(v);
        return true;
    }
    if (!v.isString())
        return false;
    return rtl::TryIsoToDateTime(v.strRef(), days) || rtl::TryStrToDateTime(v.strRef(), days);
}

// Booleans count as numbers. In strings a comma is read as the decimal point, so "1,5" gives 1.5,
// while "1,234.5" becomes "1.234.5" and is not a number.
bool asNumber(const Value& v, double& number)
{
    if (isNumber(v) || v.type == pascal::VT::Bool) {
        number = pascal::toFloat(v);
        return true;
    }
    if (!v.isString())
        return false;
    QString text = qs(v.strRef()).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    number = text.toDouble(&ok);
    return ok;
}

// One total used in a text. The running sum, count and extreme are kept for every function and
// result picks the one the function needs. AVG of 2, 4 and 9 gives 15 / 3 = 5; AVG of no rows
// gives 0.
struct Aggregate {
    QString function;
    int expression = -1; // -1 for COUNT
    const Band* dataBand = nullptr;
    // Shown by a band printed before its rows (title, headers): its value
    // comes from the first pass, one per time the band prints.
    bool ahead = false;
    // How many times the showing band has printed; in the second pass it selects the entry of
    // `recorded` that the current print shows.
    int occurrence = 0;
    // The totals saved for each print of an ahead band: filled in the counting pass, handed to the
    // second pass through aheadValues.
    std::vector<Value> recorded;
    double sum = 0;
    long long count = 0;
    // The smallest or largest value so far; null until the first value that is not null arrives.
    Value extreme;

    void reset()
    {
        sum = 0;
        count = 0;
        extreme.clear();
    }
    Value result() const
    {
        if (function == QLatin1String("COUNT"))
            return Value::integer(count);
        if (function == QLatin1String("SUM"))
            return Value::real(sum);
        if (function == QLatin1String("AVG"))
            return Value::real(count ? sum / double(count) : 0);
        // MIN and MAX return the extreme, or 0 when no row gave a value.
        return extreme.isNullish() ? Value::integer(0) : extreme;
    }
};

// One group level of a data band: its header, the footer matched to it, the compiled condition,
// and the condition's text on the last row, which tells when the group changes.
struct Group {
    Band* header = nullptr;
    Band* footer = nullptr;
    int condition = -1;
    QString last;
};

// A data band in the page's band tree, with the header, footer and groups that belong to it and
// the data bands nested under it.
struct DataNode {
    Band* band = nullptr;
    Band* header = nullptr;
    Band* footer = nullptr;
    std::vector<Group> groups;
    std::vector<std::unique_ptr<DataNode>> details;
};

// The bands of one page sorted by role, with the master data bands at the root of the tree.
struct PagePlan {
    Page* page = nullptr;
    Band *title = nullptr, *summary = nullptr, *pageHeader = nullptr, *pageFooter = nullptr;
    Band *columnHeader = nullptr, *columnFooter = nullptr;
    std::vector<Band*> overlays;
    std::vector<std::unique_ptr<DataNode>> masters;
};

// The memo text split into literal parts and compiled expressions.
struct CompiledText {
    QString source;
    std::vector<std::pair<QString, int>> parts; // literal text, or expression number (text empty)
    std::vector<int> highlights;                // condition per highlight
};

// One placed band before it lands on a page.
struct BandOutput {
    double height = 0;
    std::vector<PreparedItem> items; // rects relative to the band's top
};

// One preparation pass. All state belongs to a single pass, so the two-pass case builds a second
// Preparer rather than running this one again.
class Preparer {
    struct PageLimit {};
    // What a compiled expression does when it is a single field, system value or total; `a` and
    // `b` are that call's numbers.
    struct DirectValue {
        enum Kind { None, Field, System, Aggregate } kind = None;
        int a = 0, b = 0;
    };
    // What items printed from one object share: the object's copies that
    // scripts made, and the text it printed last.
    struct Kept {
        std::vector<ObjectPtr> objects;
        QString text;
    };

public:
    // Dataset names are stored in lower case, so later lookups ignore case; each name's number is
    // the index that __F calls use.
    Preparer(const Report& design, const QHash<QString, DataSource*>& data, const PrepareOptions& options, int totalPages,
             bool counting, std::vector<std::vector<Value>> aheadValues = {})
        : work_(design), options_(options), totalPages_(totalPages), counting_(counting), aheadValues_(std::move(aheadValues))
    {
        for (auto it = data.begin(); it != data.end(); ++it) {
            sourceIndex_[it.key().toLower()] = int(sources_.size());
            sources_.push_back(it.value());
        }
    }

    // Plans the pages and compiles the script and every text; false when
    // nothing can run (the errors say why).
    bool setup()
    {
        // The order matters: plans come before compiling because totals need the band scopes and
        // group conditions need the groups, and names are registered before the script is built.
        // When the script cannot be translated, its raw text is built instead and the error is
        // kept.
        script_ = std::make_unique<ReportScript>(options_.parentEngine);
        registerFunctions();
        for (Page& page : work_.pages)
            if (!isSubreportPage(page.name))
                plans_.push_back(plan(page));
        registerNames();
        compileTexts(plans_);
        QStringList errors;
        ExpressionNames scriptNames = names();
        scriptNames.bareNames = false;
        QString scriptError;
        QString scriptText = translateExpression(work_.scriptText, scriptNames, scriptError);
        if (!scriptError.isEmpty()) {
            errors.append(QStringLiteral("Report file \"%1\": the report script: %2").arg(options_.fileName, scriptError));
            scriptText = work_.scriptText;
        }
        const bool built = script_->build(scriptText, options_.fileName, errors);
        out_.errors += errors;
        return built;
    }

    // Datasets start at their first row. When the page limit is reached, the pages made so far are
    // returned along with an error.
    PreparedReport execute()
    {
        // Bands printed before the data bands (the title) see the first row.
        for (DataSource* s : sources_)
            s->first();
        try {
            for (PagePlan& p : plans_)
                runPage(p);
        } catch (const PageLimit&) {
            out_.errors.append(QStringLiteral("Report file \"%1\": the report stopped after %2 pages.")
                                   .arg(options_.fileName)
                                   .arg(options_.maxPages));
        }
        return std::move(out_);
    }

    // Hands over the output without running, which returns setup's errors when setup fails.
    PreparedReport result() { return std::move(out_); }
    void setCounting(bool counting) { counting_ = counting; }

    int pageCount() const { return int(out_.pages.size()); }

private:
    Report work_;
    PrepareOptions options_;
    int totalPages_;
    bool counting_; // the first of two passes: page count and totals shown ahead
    std::vector<std::vector<Value>> aheadValues_;
    std::vector<DataSource*> sources_;
    std::unordered_map<QString, int> sourceIndex_;
    std::unique_ptr<ReportScript> script_;
    std::vector<PagePlan> plans_;
    PreparedReport out_;
    // Compiled texts, keyed by the address of the object's slot in its band; the key stays the
    // same while scripts swap the object the slot holds.
    std::unordered_map<const ObjectPtr*, CompiledText> texts_;
    // Per slot, the object copies and the last text shared by the items printed from it.
    std::unordered_map<const ObjectPtr*, Kept> shared_;
    std::vector<DirectValue> direct_; // per expression
    // Report variables already compiled, by lower-case name, so each is compiled only once and
    // then called by number.
    std::unordered_map<QString, int> variableExpressions_;
    // Variables whose compiling is under way, so a variable that refers back to itself resolves to
    // Null rather than recursing.
    QStringList variablesInProgress_;
    std::vector<Aggregate> aggregates_;
    // The totals each band shows; printing the band resets them. Totals compiled with no band, as
    // in the report script, are filed under null, and no band print resets them.
    std::unordered_map<const Band*, std::vector<int>> aggregatesOfBand_;
    std::unordered_map<QString, QString> reportedErrors_;
    // Context while compiling: the band whose text is being compiled and the data band it sums over.
    const Band* compilingBand_ = nullptr;
    // For each band, the data band its totals sum over when a total names no band.
    std::unordered_map<const Band*, const Band*> aggregateScope_;
    // The value the last evaluated expression gave; __Sys(4), the name "Value", reads it back.
    Value currentValue_;

    // Page state.
    const PagePlan* plan_ = nullptr;
    PreparedPage* page_ = nullptr;
    // The current position on the page, the top of the first content band below the headers, and
    // the lowest position content may reach above the page footer.
    double y_ = 0, contentTop_ = 0, bottom_ = 0;
    size_t itemsOnLastPage_ = 0; // room made for the next page's items
    std::vector<PreparedItem> spareItems_;
    int pageNumber_ = 0, line_ = 0;
    // Depth of keep-together blocks now open; while above 0, placed bands wait in `kept_`.
    int keepDepth_ = 0;
    std::vector<BandOutput> kept_;
    // Headers to print again at the top of every new page while their group or data band is still
    // running.
    std::vector<Band*> reprint_;

    // Each distinct message is reported once, so an error repeated on every row shows up one time.
    void error(const QString& owner, const QString& text)
    {
        const QString message = QStringLiteral("Report file \"%1\", object \"%2\": %3").arg(options_.fileName, owner, text);
        if (!out_.errors.contains(message))
            out_.errors.append(message);
    }

    // A page that any subreport object names, in any case, is printed only inside that subreport
    // and gets no plan of its own.
    bool isSubreportPage(const QString& name) const
    {
        for (const Page& page : work_.pages)
            for (const Band& band : page.bands)
                for (const ObjectPtr& o : band.objects)
                    if (o->kind == ObjectKind::Subreport && o->subreportPage.compare(name, Qt::CaseInsensitive) == 0)
                        return true;
        return false;
    }

    DataSource* source(const QString& name) const
    {
        const auto it = sourceIndex_.find(name.toLower());
        return it == sourceIndex_.end() ? nullptr : sources_[it->second];
    }

    // These three functions are what translated texts call: __F for a field by dataset and field
    // number, __Sys for page, total pages, line and the current value, and __Agg for a total by
    // number. Host functions follow.
    void registerFunctions()
    {
        pascal::Engine& e = script_->engine();
        e.addMethod(u"function __F(d: Integer; f: Integer): Variant", [this](pascal::CallContext& c) {
            return fieldValue(int(pascal::toInt(c.args[0])), int(pascal::toInt(c.args[1])));
        });
        e.addMethod(u"function __Sys(k: Integer): Variant",
                    [this](pascal::CallContext& c) { return systemValue(int(pascal::toInt(c.args[0]))); });
        e.addMethod(u"function __Agg(n: Integer): Variant",
                    [this](pascal::CallContext& c) { return aggregateValue(int(pascal::toInt(c.args[0]))); });
        for (const ReportFunction& f : options_.functions)
            e.addMethod(u16(f.declaration), f.handler);
    }

    // A dataset past its last row gives null for every field.
    Value fieldValue(int dataSet, int field) const
    {
        DataSource* s = sources_[size_t(dataSet)];
        return s->eof() ? Value::null() : valueOf(s->value(field));
    }

    Value systemValue(int kind) const
    {
        switch (kind) {
        case 1: return Value::integer(pageNumber_);
        // In the counting pass totalPages_ is 0, so the total page count reads as the current page
        // number.
        case 2: return Value::integer(totalPages_ > 0 ? totalPages_ : pageNumber_);
        case 3: return Value::integer(line_);
        default: return currentValue_;
        }
    }

    // A total printed before its rows reads, in the second pass, the value recorded for this
    // print, or 0 when the counting pass recorded fewer prints. Every other case reads the running
    // value.
    Value aggregateValue(int id) const
    {
        const Aggregate& a = aggregates_[size_t(id)];
        if (a.ahead && !counting_)
            return size_t(a.occurrence) < a.recorded.size() ? a.recorded[size_t(a.occurrence)] : Value::integer(0);
        return a.result();
    }

    // Lets scripts reach bands and objects by name. Objects are passed by slot so an event can
    // replace the object the band holds.
    void registerNames()
    {
        for (Page& page : work_.pages)
            for (Band& band : page.bands) {
                script_->addBand(band.name, &band);
                for (ObjectPtr& o : band.objects)
                    script_->addObject(o->name, &o);
            }
    }

    // --- band structure -------------------------------------------------

    PagePlan plan(Page& page)
    {
        PagePlan p;
        p.page = &page;
        std::vector<Band*> ordered;
        QStringList children;
        // Bands that some band names as its child are left out of the tree; show prints them after
        // their parent.
        for (Band& b : page.bands)
            if (!b.child.isEmpty())
                children.append(b.child.toLower());
        for (Band& b : page.bands) {
            switch (b.kind) {
            case BandKind::ReportTitle: p.title = &b; break;
            case BandKind::ReportSummary: p.summary = &b; break;
            case BandKind::PageHeader: p.pageHeader = &b; break;
            case BandKind::PageFooter: p.pageFooter = &b; break;
            case BandKind::ColumnHeader: p.columnHeader = &b; break;
            case BandKind::ColumnFooter: p.columnFooter = &b; break;
            case BandKind::Overlay: p.overlays.push_back(&b); break;
            case BandKind::Child: break;
            default:
                if (!children.contains(b.name.toLower()))
                    ordered.push_back(&b);
            }
        }
        // Bands sorted by their top in the design give the nesting order; a stable sort keeps
        // bands at the same top in file order.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Band* a, const Band* b) { return a->top < b->top; });
        Band* pendingHeader = nullptr;
        std::vector<Band*> pendingGroups;
        // The open data node at each level, indexed by level with slot 0 unused; clearing deeper
        // levels ends their nesting.
        DataNode* atLevel[4] = {nullptr, nullptr, nullptr, nullptr};
        for (Band* b : ordered) {
            // A header waits for the next data band and group headers pile up for it, so they
            // belong to the first data band below them.
            if (b->kind == BandKind::Header) {
                pendingHeader = b;
            } else if (b->kind == BandKind::GroupHeader) {
                pendingGroups.push_back(b);
            } else if (b->isData()) {
                auto node = std::make_unique<DataNode>();
                node->band = b;
                node->header = std::exchange(pendingHeader, nullptr);
                for (Band* g : pendingGroups)
                    node->groups.push_back({g, nullptr, -1, {}});
                pendingGroups.clear();
                int level = b->dataLevel();
                // A data band whose parent level is empty hangs under the nearest open level above
                // it: a level-3 band right under a master becomes that master's detail.
                while (level > 1 && !atLevel[level - 1])
                    --level;
                DataNode* raw = node.get();
                if (level == 1)
                    p.masters.push_back(std::move(node));
                else
                    atLevel[level - 1]->details.push_back(std::move(node));
                atLevel[level] = raw;
                for (int l = level + 1; l < 4; ++l)
                    atLevel[l] = nullptr;
            } else if (b->kind == BandKind::Footer) {
                // A footer belongs to the deepest open data band that has none yet; a group footer
                // to the innermost group without a footer at the deepest open level.
                for (int l = 3; l >= 1; --l)
                    if (atLevel[l] && !atLevel[l]->footer) {
                        atLevel[l]->footer = b;
                        break;
                    }
            } else if (b->kind == BandKind::GroupFooter) {
                bool placed = false;
                for (int l = 3; l >= 1 && !placed; --l) {
                    if (!atLevel[l])
                        continue;
                    for (auto g = atLevel[l]->groups.rbegin(); g != atLevel[l]->groups.rend(); ++g)
                        if (!g->footer) {
                            g->footer = b;
                            placed = true;
                            break;
                        }
                }
            }
        }
        return p;
    }

    // --- compiling texts -------------------------------------------------

    ExpressionNames names()
    {
        // Tells translateExpression what field, variable and total names in a text turn into. A
        // dataset the report lists but that has no source is an error; a name that matches no
        // known dataset returns no translation without an error.
        ExpressionNames n;
        n.field = [this](const QString& dataSet, const QString& field, QString& err) -> std::optional<QString> {
            const auto it = sourceIndex_.find(dataSet.toLower());
            if (it == sourceIndex_.end()) {
                if (work_.dataSets.isEmpty() || std::none_of(work_.dataSets.begin(), work_.dataSets.end(), [&](const DataSetRef& d) {
                        return d.userName.compare(dataSet, Qt::CaseInsensitive) == 0;
                    }))
                    return std::nullopt;
                err = QStringLiteral("the dataset \"%1\" has no rows here").arg(dataSet);
                return std::nullopt;
            }
            const int f = sources_[it->second]->fieldIndex(field);
            if (f < 0) {
                err = QStringLiteral("the dataset \"%1\" has no field \"%2\"").arg(dataSet, field);
                return std::nullopt;
            }
            return QStringLiteral("__F(%1,%2)").arg(it->second).arg(f);
        };
        n.variable = [this](const QString& name) -> std::optional<QString> {
            const QString key = name.toLower();
            if (key == QLatin1String("page#") || key == QLatin1String("page"))
                return QStringLiteral("__Sys(1)");
            if (key == QLatin1String("totalpages#") || key == QLatin1String("totalpages"))
                return QStringLiteral("__Sys(2)");
            if (key == QLatin1String("line#") || key == QLatin1String("line"))
                return QStringLiteral("__Sys(3)");
            if (key == QLatin1String("value"))
                return QStringLiteral("__Sys(4)");
            // Date and Time stay as they are for the script engine to answer.
            if (key == QLatin1String("date") || key == QLatin1String("time"))
                return name;
            return variable(name);
        };
        n.aggregate = [this](const QString& function, const QStringList& args, QString& err) {
            return aggregate(function, args, err);
        };
        return n;
    }

    std::optional<QString> variable(const QString& name)
    {
        // Category entries and names that are not variables give no translation. An empty value
        // compiles to Null.
        const int index = work_.variableIndex(name);
        if (index < 0 || work_.variables[index].isCategory())
            return std::nullopt;
        const QString key = name.toLower();
        if (const auto it = variableExpressions_.find(key); it != variableExpressions_.end())
            return QStringLiteral("__E%1").arg(it->second);
        if (variablesInProgress_.contains(key))
            return QStringLiteral("Null");
        variablesInProgress_.append(key);
        QString value = work_.variables[index].value.trimmed();
        QString err;
        QString code = value.isEmpty() ? QStringLiteral("Null") : translateExpression(value, names(), err);
        variablesInProgress_.removeAll(key);
        if (!err.isEmpty()) {
            error(name, err);
            code = QStringLiteral("Null");
        }
        const int id = addExpression(code, name, value);
        variableExpressions_[key] = id;
        return QStringLiteral("__E%1").arg(id);
    }

    QString aggregate(const QString& function, const QStringList& args, QString& err)
    {
        Aggregate a;
        a.function = function;
        const bool count = function == QLatin1String("COUNT");
        // COUNT names its band first; the other functions take the expression first and the band
        // second. Without a band, the total sums over the band the compiling band is scoped to.
        const QString bandName = count ? args.value(0) : args.value(1);
        if (!bandName.isEmpty()) {
            a.dataBand = work_.findBand(bandName.trimmed());
            if (!a.dataBand) {
                err = QStringLiteral("%1 names the band \"%2\", which the report does not have").arg(function, bandName);
                return {};
            }
        } else {
            const auto it = aggregateScope_.find(compilingBand_);
            a.dataBand = it == aggregateScope_.end() ? nullptr : it->second;
        }
        if (!count) {
            const QString inner = translateExpression(args.value(0), names(), err);
            if (!err.isEmpty())
                return {};
            a.expression = addExpression(inner, function, args.value(0));
        }
        // Totals on a title, header, group header or column header print before their rows. The
        // values from the counting pass match by total number, because both passes compile the
        // same design in the same order.
        if (compilingBand_) {
            const BandKind k = compilingBand_->kind;
            a.ahead = k == BandKind::ReportTitle || k == BandKind::Header || k == BandKind::GroupHeader
                      || k == BandKind::ColumnHeader;
            const size_t id = aggregates_.size();
            if (a.ahead && id < aheadValues_.size())
                a.recorded = aheadValues_[id];
        }
        aggregates_.push_back(a);
        const int id = int(aggregates_.size()) - 1;
        aggregatesOfBand_[compilingBand_].push_back(id);
        return QStringLiteral("__Agg(%1)").arg(id);
    }

    // Totals on page-level bands sum over the page's first master data band; totals on a data
    // band, its header, footer and group bands sum over that data band.
    void scopeAggregates(const PagePlan& p)
    {
        const Band* firstMaster = p.masters.empty() ? nullptr : p.masters.front()->band;
        for (const Band* b : {p.title, p.summary, p.pageHeader, p.pageFooter, p.columnHeader, p.columnFooter})
            if (b)
                aggregateScope_[b] = firstMaster;
        std::function<void(const DataNode&)> visit = [&](const DataNode& node) {
            aggregateScope_[node.band] = node.band;
            if (node.header) aggregateScope_[node.header] = node.band;
            if (node.footer) aggregateScope_[node.footer] = node.band;
            for (const Group& g : node.groups) {
                aggregateScope_[g.header] = node.band;
                if (g.footer) aggregateScope_[g.footer] = node.band;
            }
            for (const auto& d : node.details)
                visit(*d);
        };
        for (const auto& m : p.masters)
            visit(*m);
    }

    // Gives -1 when the text does not translate and reports the error against the owner.
    int compileExpression(const QString& text, const QString& owner)
    {
        QString err;
        const QString code = translateExpression(text, names(), err);
        if (!err.isEmpty()) {
            error(owner, err);
            return -1;
        }
        return addExpression(code, owner, text);
    }

    // The engine numbers expressions; direct_ grows so its entry at that number holds the shortcut
    // for the code.
    int addExpression(const QString& code, const QString& owner, const QString& source)
    {
        const int number = script_->addExpression(code, owner, source);
        direct_.resize(size_t(number) + 1);
        direct_[size_t(number)] = directValue(code);
        return number;
    }

    // An expression that only reads a field, a system value or an aggregate
    // is answered without a call into the script engine: such expressions
    // are most of a list's texts.
    static DirectValue directValue(const QString& code)
    {
        // "__F(2,5)" becomes a field read, "__Sys(1)" a system value and "__Agg(3)" a total.
        // Anything else, such as "__F(2)" or a call inside a larger expression, runs in the
        // engine.
        static const QRegularExpression call(QStringLiteral("^__(F|Sys|Agg)\\((\\d+)(?:,(\\d+))?\\)$"));
        const QRegularExpressionMatch m = call.match(code);
        if (!m.hasMatch())
            return {};
        const QString name = m.captured(1);
        const bool twoArguments = m.hasCaptured(3);
        if (name == QLatin1String("F") && twoArguments)
            return {DirectValue::Field, m.captured(2).toInt(), m.captured(3).toInt()};
        if (name == QLatin1String("Sys") && !twoArguments)
            return {DirectValue::System, m.captured(2).toInt()};
        if (name == QLatin1String("Agg") && !twoArguments)
            return {DirectValue::Aggregate, m.captured(2).toInt()};
        return {};
    }

    // Every band, subreport pages included, is compiled with compilingBand_ set, so totals know
    // which band shows them and which data band they sum over.
    void compileTexts(std::vector<PagePlan>& plans)
    {
        for (const PagePlan& p : plans)
            scopeAggregates(p);
        for (Page& page : work_.pages)
            for (Band& band : page.bands) {
                compilingBand_ = &band;
                for (Group* g : groupsOf(plans, &band))
                    g->condition = compileExpression(band.condition, band.name);
                for (ObjectPtr& o : band.objects)
                    compileObject(o);
            }
        compilingBand_ = nullptr;
    }

    // The groups, across all plans, whose header is the given band. A group header's condition is
    // compiled for each of them.
    std::vector<Group*> groupsOf(std::vector<PagePlan>& plans, const Band* header)
    {
        std::vector<Group*> found;
        std::function<void(DataNode&)> visit = [&](DataNode& node) {
            for (Group& g : node.groups)
                if (g.header == header)
                    found.push_back(&g);
            for (auto& d : node.details)
                visit(*d);
        };
        for (PagePlan& p : plans)
            for (auto& m : p.masters)
                visit(*m);
        return found;
    }

    // Only kinds that show text are compiled. A plain memo without expressions stays one literal
    // part; other text kinds always have their bracketed parts compiled. Highlight conditions are
    // compiled alongside, one per highlight.
    void compileObject(ObjectPtr& slot)
    {
        const ReportObject& o = *slot;
        if (o.kind != ObjectKind::Memo && o.kind != ObjectKind::SysMemo && o.kind != ObjectKind::QrCode
            && o.kind != ObjectKind::Barcode && o.kind != ObjectKind::CheckBox)
            return;
        CompiledText compiled;
        compiled.source = o.text;
        if (o.allowExpressions || o.kind != ObjectKind::Memo) {
            for (const TextPart& part : splitMemoText(o.text, o.expressionDelimiters)) {
                if (part.expression)
                    compiled.parts.emplace_back(QString(), compileExpression(part.text, o.name));
                else
                    compiled.parts.emplace_back(part.text, -1);
            }
        } else {
            compiled.parts.emplace_back(o.text, -1);
        }
        for (const Highlight& h : o.highlights)
            compiled.highlights.push_back(compileExpression(h.condition, o.name));
        texts_[&slot] = std::move(compiled);
    }

    // --- evaluating ----------------------------------------------------

    Value evaluate(int expression, const QString& owner)
    {
        // Shortcut expressions skip the engine. Script failures are reported and give null, so one
        // bad text does not stop the report.
        if (!script_->valid(expression))
            return Value::null();
        switch (const DirectValue& d = direct_[size_t(expression)]; d.kind) {
        case DirectValue::Field: return fieldValue(d.a, d.b);
        case DirectValue::System: return systemValue(d.a);
        case DirectValue::Aggregate: return aggregateValue(d.a);
        case DirectValue::None: break;
        }
        try {
            return script_->value(expression);
        } catch (const pascal::RuntimeError& e) {
            error(owner, QStringLiteral("the expression failed: %1").arg(QString::fromUtf8(e.what())));
        } catch (const std::exception& e) {
            error(owner, QStringLiteral("the expression failed: %1").arg(QString::fromUtf8(e.what())));
        }
        return Value::null();
    }

    // With hideZeros set, a numeric zero shows as empty text; anything else goes through the
    // display format.
    QString showValue(const Value& v, const ReportObject& o)
    {
        if (o.hideZeros && isNumber(v) && pascal::toFloat(v) == 0)
            return {};
        return formatValue(v, o.displayFormat);
    }

    // An object bound to a field shows that field directly, looking in the dataset "Report" when
    // it names none. The compiled parts are used only while the object's text still equals the
    // text they came from.
    QString objectText(ObjectPtr& slot)
    {
        const ReportObject& o = *slot;
        if (!o.dataField.isEmpty()) {
            DataSource* s = source(o.dataSet.isEmpty() ? QStringLiteral("Report") : o.dataSet);
            const int field = s ? s->fieldIndex(o.dataField) : -1;
            if (field < 0) {
                error(o.name, QStringLiteral("the dataset \"%1\" has no field \"%2\"").arg(o.dataSet, o.dataField));
                return {};
            }
            currentValue_ = s->eof() ? Value::null() : valueOf(s->value(field));
            return showValue(currentValue_, o);
        }
        const auto it = texts_.find(&slot);
        if (it == texts_.end() || it->second.source != o.text)
            return scriptSetText(o);
        QString text;
        // Literal parts are copied; every other part, including an empty literal, is evaluated,
        // which also updates the value "Value" reads.
        for (const auto& [literal, expression] : it->second.parts) {
            if (expression < 0 && !literal.isEmpty()) {
                text += literal;
                continue;
            }
            currentValue_ = evaluate(expression, o.name);
            text += showValue(currentValue_, o);
        }
        return text;
    }

    // A text the script put into the object while the report ran.
    QString scriptSetText(const ReportObject& o)
    {
        // Translates and evaluates each part on every print because the text is not among the
        // compiled ones. A part that fails is reported and left out.
        if (!o.allowExpressions)
            return o.text;
        QString text;
        for (const TextPart& part : splitMemoText(o.text, o.expressionDelimiters)) {
            if (!part.expression) {
                text += part.text;
                continue;
            }
            QString err;
            const QString code = translateExpression(part.text, names(), err);
            try {
                currentValue_ = err.isEmpty() ? script_->engine().evaluate(u16(code)) : Value::null();
            } catch (const std::exception& e) {
                err = QString::fromUtf8(e.what());
            }
            if (!err.isEmpty()) {
                error(o.name, err);
                continue;
            }
            text += showValue(currentValue_, o);
        }
        return text;
    }

    // The first highlight whose condition gives a true boolean is used; other results, numbers
    // included, do not select it. Gives -1 when none applies.
    int highlightOf(ObjectPtr& slot)
    {
        const auto it = texts_.find(&slot);
        if (it == texts_.end())
            return -1;
        for (size_t i = 0; i < it->second.highlights.size(); ++i) {
            const Value v = evaluate(it->second.highlights[i], slot->name);
            if (!v.isNullish() && v.type == pascal::VT::Bool && pascal::toBool(v))
                return int(i);
        }
        return -1;
    }

    // Runs the object's or band's script event and then the host's hook. A failure is reported and
    // printing goes on.
    void beforePrint(const QString& handler, void* component)
    {
        try {
            script_->callEvent(handler, component);
            if (options_.beforePrint)
                options_.beforePrint(*script_, component);
        } catch (const std::exception& e) {
            error(QStringLiteral("script"), QStringLiteral("%1 failed: %2").arg(handler, QString::fromUtf8(e.what())));
        }
    }

    void callEvent(const QString& handler, void* component)
    {
        try {
            script_->callEvent(handler, component);
        } catch (const std::exception& e) {
            error(QStringLiteral("script"), QStringLiteral("%1 failed: %2").arg(handler, QString::fromUtf8(e.what())));
        }
    }

    // Pages stay in memory: neither written and dropped nor only counted.
    bool keepsPages() const { return !options_.pageDone && !counting_; }

    // The object an item keeps: the slot's own, or an equal one items already
    // hold. A script that sets a property on every row makes a copy of the
    // object each time; rows printed with the same settings then share one.
    ObjectPtr keptObject(ObjectPtr& slot, Kept& kept)
    {
        // Keeps at most 8 variants per slot and drops the oldest. A script that turns a value red
        // on some rows and blue on others ends up with two shared objects instead of one copy per
        // row.
        constexpr size_t kVariantsKept = 8;
        std::vector<ObjectPtr>& known = kept.objects;
        for (const ObjectPtr& v : known)
            if (v == slot)
                return v;
        for (const ObjectPtr& v : known)
            if (*v == *slot) {
                slot = v;
                return v;
            }
        if (known.size() >= kVariantsKept)
            known.erase(known.begin());
        known.push_back(slot);
        return slot;
    }

    // An item's text as pages keep it: the same characters as the object's
    // last text share them, a new text takes no more room than it needs.
    static void keepText(QString& text, Kept& kept)
    {
        // Assigning the equal kept text makes the item share its characters.
        if (text == kept.text) {
            text = kept.text;
            return;
        }
        if (text.isDetached() && text.capacity() > text.size())
            text.squeeze();
        kept.text = text;
    }

    // Builds a band's items at band-relative positions. Each object's events run, text objects get
    // their text and highlight, stretching memos grow to fit their text, subreports add their own
    // items, and objects below a grown one move down. Every item has an entry in `ownerOf` naming
    // its object's entry in `placed`, so the items of a subreport move with it.
    BandOutput evaluateBand(Band& band)
    {
        BandOutput out;
        struct Placed {
            double designTop, designBottom, growth;
            ShiftMode shift;
        };
        std::vector<Placed> placed;
        std::vector<size_t> ownerOf; // per item: its object's entry in `placed`
        placed.reserve(band.objects.size());
        ownerOf.reserve(band.objects.size());
        out.items.reserve(band.objects.size());
        for (ObjectPtr& slot : band.objects) {
            beforePrint(slot->onBeforePrint, &slot);
            if (!slot->visible)
                continue;
            PreparedItem item;
            // Held for the whole turn: an event may give the slot a changed
            // copy, and keeping pages may swap it for an equal shared one.
            const ObjectPtr current = slot;
            const ReportObject& o = *current;
            item.rect = QRectF(o.left, o.top, o.width, o.height);
            double growth = 0;
            switch (o.kind) {
            case ObjectKind::Memo:
            case ObjectKind::SysMemo:
            case ObjectKind::QrCode:
            case ObjectKind::Barcode:
            case ObjectKind::CheckBox:
                item.text = objectText(slot);
                item.highlight = highlightOf(slot);
                break;
            case ObjectKind::Picture:
                if (!o.dataField.isEmpty())
                    if (DataSource* s = source(o.dataSet.isEmpty() ? QStringLiteral("Report") : o.dataSet)) {
                        const int f = s->fieldIndex(o.dataField);
                        if (f >= 0 && !s->eof())
                            item.data = s->value(f).toByteArray();
                    }
                break;
            case ObjectKind::Subreport: {
                BandOutput inner = subreport(o);
                // A subreport grows by how far its content reaches past its design height.
                growth = inner.height - o.height;
                for (PreparedItem& i : inner.items) {
                    i.rect.translate(o.left, o.top);
                    out.items.push_back(std::move(i));
                    ownerOf.push_back(placed.size());
                }
                break;
            }
            default:
                break;
            }
            callEvent(slot->onAfterData, &slot);
            if (o.kind == ObjectKind::Memo || o.kind == ObjectKind::SysMemo) {
                item.object = slot;
                const FontStyle& font = item.font();
                if (o.autoWidth)
                    item.rect.setWidth(textWidth(item.text, font) + 2 * o.gapX);
                // Rotated memos keep their design height.
                if (o.stretchMode != StretchMode::DontStretch && o.rotation == 0) {
                    const double needed = textHeight(o, item.text, font);
                    growth = needed - o.height;
                    item.rect.setHeight(needed);
                }
            }
            if (o.kind != ObjectKind::Subreport) {
                if (keepsPages()) {
                    Kept& kept = shared_[&slot];
                    item.object = keptObject(slot, kept);
                    keepText(item.text, kept);
                } else {
                    item.object = slot;
                }
                out.items.push_back(std::move(item));
                ownerOf.push_back(placed.size());
            }
            placed.push_back({o.top, o.top + o.height, growth, o.shiftMode});
        }
        // Objects below one that grew move down with it.
        std::vector<double> shifts(placed.size(), 0);
        // Each shifting object moves by the largest growth of an object that ends above it, plus
        // that object's own shift. A memo at 0..20 that grows by 30 moves an object whose top is
        // 25 down by 30. The half-pixel tolerance lets an object start just above the other's
        // bottom.
        for (size_t j = 0; j < placed.size(); ++j) {
            if (placed[j].shift == ShiftMode::DontShift)
                continue;
            for (size_t i = 0; i < placed.size(); ++i)
                if (i != j && placed[i].growth > 0 && placed[i].designBottom <= placed[j].designTop + 0.5)
                    shifts[j] = std::max(shifts[j], placed[i].growth + shifts[i]);
        }
        // A stretched band reaches the lowest item bottom but is never shorter than its design
        // height; an unstretched band keeps its design height and items may reach past it.
        double bottom = band.height;
        for (size_t j = 0; j < out.items.size(); ++j) {
            out.items[j].rect.translate(0, shifts[ownerOf[j]]);
            bottom = std::max(bottom, out.items[j].rect.bottom());
        }
        out.height = band.stretched ? bottom : band.height;
        // MaxHeight items reach down to the band's final bottom.
        for (PreparedItem& item : out.items)
            if (item.object->stretchMode == StretchMode::MaxHeight)
                item.rect.setHeight(out.height - item.rect.top());
        return out;
    }

    // The subreport's page printed as one block, from the object's top-left corner.
    BandOutput subreport(const ReportObject& o)
    {
        // Page headers, footers and overlays of the subreport page are not printed. A data band
        // repeats for each row of its dataset, or rowCount times when it has no dataset; the block
        // is never shorter than the object.
        BandOutput out;
        out.height = o.height;
        Page* page = work_.findPage(o.subreportPage);
        if (!page) {
            error(o.name, QStringLiteral("the subreport's page \"%1\" is not in the report").arg(o.subreportPage));
            return out;
        }
        std::vector<Band*> bands;
        for (Band& b : page->bands)
            if (b.kind != BandKind::PageHeader && b.kind != BandKind::PageFooter && b.kind != BandKind::Overlay)
                bands.push_back(&b);
        std::stable_sort(bands.begin(), bands.end(), [](const Band* a, const Band* b) { return a->top < b->top; });
        double y = 0;
        auto add = [&](Band& b) {
            BandOutput part = evaluateBand(b);
            for (PreparedItem& item : part.items) {
                item.rect.translate(0, y);
                out.items.push_back(std::move(item));
            }
            y += part.height;
        };
        for (Band* b : bands) {
            beforePrint(b->onBeforePrint, b);
            if (!b->visible)
                continue;
            if (!b->isData()) {
                add(*b);
                continue;
            }
            DataSource* s = source(b->dataSet);
            if (!s) {
                for (int r = 0; r < b->rowCount; ++r)
                    add(*b);
                continue;
            }
            for (s->first(); !s->eof(); s->next())
                add(*b);
        }
        out.height = std::max(o.height, y);
        return out;
    }

    // --- pages -------------------------------------------------------------

    double pageTop() const { return plan_->page->topMargin * kPixelsPerMm; }

    // Throws PageLimit once maxPages pages exist. The item list reuses the previous page's storage
    // when pages are not kept, sized to that page's item count.
    void openPage(bool first)
    {
        if (int(out_.pages.size()) >= options_.maxPages)
            throw PageLimit{};
        const Page& page = *plan_->page;
        out_.pages.push_back({QSizeF(page.widthPx(), page.heightPx()), page.orientation, {}});
        page_ = &out_.pages.back();
        page_->items = std::move(spareItems_);
        page_->items.reserve(itemsOnLastPage_);
        ++pageNumber_;
        y_ = pageTop();
        bottom_ = page.heightPx() - page.bottomMargin * kPixelsPerMm;
        // A visible page footer's height is kept free at the bottom of the page.
        if (plan_->pageFooter && plan_->pageFooter->visible)
            bottom_ -= plan_->pageFooter->height;
        // The title goes above the page header when the page says so and below it otherwise;
        // headers being reprinted come after the column header, and the content starts below them
        // all.
        if (first && plan_->title && page.titleBeforeHeader)
            printNow(*plan_->title);
        if (plan_->pageHeader && (!first || plan_->pageHeader->printOnFirstPage))
            printNow(*plan_->pageHeader);
        if (first && plan_->title && !page.titleBeforeHeader)
            printNow(*plan_->title);
        if (plan_->columnHeader)
            printNow(*plan_->columnHeader);
        if (!first)
            for (Band* b : reprint_)
                printNow(*b);
        contentTop_ = y_;
    }

    // The column footer follows the content; the page footer is placed at its fixed position above
    // the bottom margin, on the last page only when printOnLastPage is set. Overlays go last at
    // their design position, over everything else.
    void closePage(bool last)
    {
        const Page& page = *plan_->page;
        if (plan_->columnFooter)
            printNow(*plan_->columnFooter);
        if (plan_->pageFooter && (!last || plan_->pageFooter->printOnLastPage)) {
            y_ = page.heightPx() - page.bottomMargin * kPixelsPerMm - plan_->pageFooter->height;
            printNow(*plan_->pageFooter);
        }
        for (Band* overlay : plan_->overlays) {
            beforePrint(overlay->onBeforePrint, overlay);
            if (!overlay->visible)
                continue;
            BandOutput o = evaluateBand(*overlay);
            put(o, pageTop() + overlay->top);
        }
    }

    // A finished page goes to the sink (and leaves memory) when there is one;
    // the counting pass of a two-pass report keeps no items either.
    void pageFinished()
    {
        // The sink gets each page only in the final pass, so the counting pass writes nothing.
        if (options_.pageDone && !counting_)
            options_.pageDone(*page_);
        itemsOnLastPage_ = page_->items.size();
        if (keepsPages()) {
            page_->items.shrink_to_fit();
        } else {
            // The next page fills the same list.
            spareItems_ = std::move(page_->items);
            spareItems_.clear();
            page_->items = {};
        }
    }

    // Footers and overlays close the old page before the new one opens, in that order.
    void breakPage()
    {
        closePage(false);
        pageFinished();
        openPage(false);
    }

    // Moves band-relative items to the page, past the left margin and to the given top.
    void put(BandOutput& band, double top)
    {
        const double left = plan_->page->leftMargin * kPixelsPerMm;
        for (PreparedItem& item : band.items) {
            item.rect.translate(left, top);
            page_->items.push_back(std::move(item));
        }
    }

    // Prints a band at the current position without a page break (page headers, footers).
    void printNow(Band& band)
    {
        // No room check is made, so these bands never start a new page.
        beforePrint(band.onBeforePrint, &band);
        if (!band.visible)
            return;
        BandOutput out = evaluateBand(band);
        put(out, y_);
        y_ += out.height;
        resetAggregates(band);
    }

    // The small tolerance treats rounding leftovers as an empty page.
    bool pageEmpty() const { return y_ <= contentTop_ + 0.01; }

    // A band that does not fit goes to a new page first. Only on an empty page is it split, part
    // by part, across as many pages as it needs.
    void place(BandOutput out)
    {
        if (keepDepth_ > 0) {
            kept_.push_back(std::move(out));
            return;
        }
        while (out.height > bottom_ - y_ + 0.01) {
            if (!pageEmpty()) {
                breakPage();
                continue;
            }
            BandOutput rest = split(out, bottom_ - y_);
            if (out.items.empty() && out.height <= 0.01) {
                // Nothing of it fits even on an empty page: print it whole, cut by the page.
                out = std::move(rest);
                break;
            }
            put(out, y_);
            y_ += out.height;
            breakPage();
            out = std::move(rest);
        }
        put(out, y_);
        y_ += out.height;
    }

    // Cuts a band taller than `room`: what fits stays in `band`, the rest is returned.
    BandOutput split(BandOutput& band, double room)
    {
        // Items wholly inside the room stay. Items wholly below move up by the room. A cut memo
        // keeps the lines that fit: room 100, top 40, gap 2 and line height 16 give (100 - 40 - 2)
        // / 16 = 3 lines, and the rest starts at the top of the next part. Other cut items move
        // whole to the next part.
        BandOutput rest;
        std::vector<PreparedItem> keep;
        for (PreparedItem& item : band.items) {
            if (item.rect.bottom() <= room + 0.01) {
                keep.push_back(std::move(item));
                continue;
            }
            if (item.rect.top() >= room) {
                item.rect.translate(0, -room);
                rest.items.push_back(std::move(item));
                continue;
            }
            const ReportObject& o = *item.object;
            const bool memo = o.kind == ObjectKind::Memo || o.kind == ObjectKind::SysMemo;
            if (!memo || o.rotation != 0) {
                item.rect.moveTop(0);
                rest.items.push_back(std::move(item));
                continue;
            }
            const QStringList lines = textLines(o, item.text, item.font());
            const int fit = int((room - item.rect.top() - o.gapY) / lineHeight(item.font()));
            if (fit <= 0) {
                item.rect.moveTop(0);
                rest.items.push_back(std::move(item));
                continue;
            }
            PreparedItem tail = item;
            item.text = lines.mid(0, fit).join(QLatin1Char('\n'));
            const double bottom = item.rect.bottom();
            item.rect.setHeight(room - item.rect.top());
            tail.text = lines.mid(fit).join(QLatin1Char('\n'));
            tail.rect = QRectF(item.rect.left(), 0, item.rect.width(),
                               std::max(bottom - room, textHeight(o, tail.text, tail.font())));
            keep.push_back(std::move(item));
            rest.items.push_back(std::move(tail));
        }
        band.items = std::move(keep);
        // The remainder is at least the band's height beyond the room, and the kept part is
        // exactly the room, or 0 when nothing stayed.
        double restBottom = band.height - room;
        for (const PreparedItem& item : rest.items)
            restBottom = std::max(restBottom, item.rect.bottom());
        rest.height = restBottom;
        band.height = band.items.empty() ? 0 : room;
        return rest;
    }

    void beginKeep() { ++keepDepth_; }

    // Only the outermost end places anything. A block that does not fit what is left, but would
    // fit an empty page, starts a new page; a block taller than a page is placed band by band and
    // may still be split.
    void endKeep()
    {
        if (keepDepth_ == 0 || --keepDepth_ > 0)
            return;
        double total = 0;
        for (const BandOutput& b : kept_)
            total += b.height;
        if (total > bottom_ - y_ && total <= bottom_ - contentTop_ && !pageEmpty())
            breakPage();
        std::vector<BandOutput> bands = std::move(kept_);
        kept_.clear();
        for (BandOutput& b : bands)
            place(std::move(b));
    }

    // Runs after the band prints. In the counting pass, the value built up since the previous
    // print is recorded: a group header printed 3 times records values at its second and third
    // prints, and aheadValues adds the third, giving entries 0 to 2 for occurrences 0 to 2.
    void resetAggregates(const Band& band)
    {
        const auto it = aggregatesOfBand_.find(&band);
        if (it == aggregatesOfBand_.end())
            return;
        for (int id : it->second) {
            Aggregate& a = aggregates_[id];
            // What was summed since the band last printed belongs to that print.
            if (a.ahead && counting_ && a.occurrence > 0)
                a.recorded.push_back(a.result());
            if (a.ahead)
                ++a.occurrence;
            a.reset();
        }
    }

public:
    // After a counting pass: the values of the aggregates shown before their rows.
    std::vector<std::vector<Value>> aheadValues()
    {
        // The last print of each ahead total has had no later print to record it, so it is
        // recorded here.
        std::vector<std::vector<Value>> values;
        for (Aggregate& a : aggregates_) {
            if (a.ahead && a.occurrence > 0)
                a.recorded.push_back(a.result());
            values.push_back(a.recorded);
        }
        return values;
    }

    bool needsSecondPass() const
    {
        return std::any_of(aggregates_.begin(), aggregates_.end(), [](const Aggregate& a) { return a.ahead; });
    }

private:

    // COUNT counts every row. The other functions skip null values, sum the ones that read as
    // numbers and compare each value with the extreme, using less-than for MIN and greater-than
    // otherwise.
    void accumulate(const Band& dataBand)
    {
        for (Aggregate& a : aggregates_) {
            if (a.dataBand != &dataBand)
                continue;
            if (a.expression < 0) {
                ++a.count;
                continue;
            }
            const Value v = evaluate(a.expression, a.function);
            if (v.isNullish())
                continue;
            ++a.count;
            double number = 0;
            if (asNumber(v, number))
                a.sum += number;
            try {
                const auto order = a.function == QLatin1String("MIN") ? pascal::BinOp::Lt : pascal::BinOp::Gt;
                if (a.extreme.isNullish() || pascal::toBool(pascal::variantOp(order, v, a.extreme)))
                    a.extreme = v;
            } catch (const std::exception& e) {
                error(a.function, QStringLiteral("values that cannot be compared: %1").arg(QString::fromUtf8(e.what())));
            }
        }
    }

    // Shows a band with its events, page break, keep-together and child.
    void show(Band* band)
    {
        // A new page is started only when something is already on the page and no keep-together
        // block is open. The child band follows its parent through the same steps.
        if (!band)
            return;
        beforePrint(band->onBeforePrint, band);
        if (!band->visible)
            return;
        if (band->startNewPage && !pageEmpty() && keepDepth_ == 0)
            breakPage();
        place(evaluateBand(*band));
        resetAggregates(*band);
        if (!band->child.isEmpty())
            show(plan_->page->findBand(band->child));
    }

    // Group values are compared as text in the default format.
    QString groupValue(const Group& g)
    {
        return formatValue(evaluate(g.condition, g.header->name), DisplayFormat());
    }

    // A keep-together group holds everything from its header to its footer in one block. Line
    // numbering starts again in each group.
    void openGroup(Group& g)
    {
        if (g.header->keepTogether)
            beginKeep();
        show(g.header);
        if (g.header->reprintOnNewPage)
            reprint_.push_back(g.header);
        line_ = 0;
    }

    void closeGroup(Group& g)
    {
        std::erase(reprint_, g.header);
        show(g.footer);
        if (g.header->keepTogether)
            endKeep();
    }

    // Runs one data band over its rows: a dataset's rows, or rowCount rows when no dataset is
    // named. With no rows, neither header nor footer prints. For each row, changed groups close
    // and reopen, the row prints, its totals grow and its detail bands run.
    void runData(DataNode& node)
    {
        Band& band = *node.band;
        DataSource* s = band.dataSet.isEmpty() ? nullptr : source(band.dataSet);
        if (!band.dataSet.isEmpty() && !s) {
            error(band.name, QStringLiteral("the dataset \"%1\" is not given to the report").arg(band.dataSet));
            return;
        }
        int row = 0;
        auto more = [&] { return s ? !s->eof() : row < band.rowCount; };
        if (s)
            s->first();
        if (!more())
            return;
        show(node.header);
        if (node.header && node.header->reprintOnNewPage)
            reprint_.push_back(node.header);
        line_ = 0;
        bool firstRow = true;
        for (; more(); ++row) {
            size_t changed = node.groups.size();
            std::vector<QString> values(node.groups.size());
            for (size_t g = 0; g < node.groups.size(); ++g) {
                values[g] = groupValue(node.groups[g]);
                // The outermost group whose value changed decides it: every group from there
                // inward closes and reopens. On the first row all groups open.
                if (changed == node.groups.size() && (firstRow || values[g] != node.groups[g].last))
                    changed = g;
            }
            if (!firstRow && changed < node.groups.size()) {
                // Footers of the groups that end print with their last row.
                const int current = s ? s->row() : 0;
                if (s)
                    s->seek(current - 1);
                for (size_t g = node.groups.size(); g-- > changed;)
                    closeGroup(node.groups[g]);
                if (s)
                    s->seek(current);
            }
            for (size_t g = changed; g < node.groups.size(); ++g) {
                node.groups[g].last = values[g];
                openGroup(node.groups[g]);
            }
            ++line_;
            callEvent(band.onAfterData, &band);
            if (band.keepTogether && !node.details.empty())
                beginKeep();
            accumulate(band);
            show(&band);
            // Details may move the dataset, so the row is saved and sought again before stepping
            // on.
            const int current = s ? s->row() : row;
            for (auto& detail : node.details)
                runData(*detail);
            if (band.keepTogether && !node.details.empty())
                endKeep();
            if (s) {
                s->seek(current);
                s->next();
            }
            firstRow = false;
        }
        // The group and band footers see the last row, then the dataset steps past it again.
        if (s && s->row() > 0)
            s->seek(s->row() - 1);
        for (size_t g = node.groups.size(); g-- > 0;)
            closeGroup(node.groups[g]);
        if (node.header)
            std::erase(reprint_, node.header);
        show(node.footer);
        if (s)
            s->next();
    }

    // Keep-together blocks still open at the end are closed so their bands are placed before the
    // last page closes.
    void runPage(PagePlan& p)
    {
        plan_ = &p;
        beforePrint(p.page->onBeforePrint, nullptr);
        openPage(true);
        for (auto& master : p.masters)
            runData(*master);
        show(p.summary);
        while (keepDepth_ > 0)
            endKeep();
        closePage(true);
        pageFinished();
    }
};

// A pattern with '%' goes through Format; if it also has a 'd', the number is rounded first, so
// "%d" with 2.6 shows 3. Other patterns go through FormatFloat. A failing pattern gives the plain
// number. A given decimal separator replaces the one from the format settings.
QString numberText(double number, const DisplayFormat& format)
{
    QString text;
    const std::u16string pattern = u16(format.formatStr);
    try {
        if (format.formatStr.contains(QLatin1Char('%'))) {
            if (format.formatStr.contains(QLatin1Char('d'), Qt::CaseInsensitive))
                text = qs(rtl::Format(pattern, {static_cast<long long>(std::llround(number))}));
            else
                text = qs(rtl::Format(pattern, {number}));
        } else {
            text = qs(rtl::FormatFloat(pattern, number));
        }
    } catch (const std::exception&) {
        text = qs(rtl::FloatToStr(number));
    }
    if (!format.decimalSeparator.isEmpty()) {
        const QChar system = QChar(rtl::formatSettings().DecimalSeparator);
        if (format.decimalSeparator != QString(system))
            text.replace(system, format.decimalSeparator);
    }
    return text;
}

} // namespace

// Null shows as empty. The format applies only when its pattern is set and the value converts: a
// boolean pattern "No,Yes" shows "Yes" for true or a non-zero number. Otherwise dates, strings and
// other values show their plain text, or empty text when they cannot be converted.
QString formatValue(const Value& value, const DisplayFormat& format)
{
    if (value.isNullish())
        return {};
    switch (format.kind) {
    case DisplayFormat::Kind::Numeric: {
        double number = 0;
        if (!format.formatStr.isEmpty() && asNumber(value, number))
            return numberText(number, format);
        break;
    }
    case DisplayFormat::Kind::DateTime: {
        double days = 0;
        if (!format.formatStr.isEmpty() && asDate(value, days))
            return qs(rtl::FormatDateTime(u16(format.formatStr), days));
        break;
    }
    case DisplayFormat::Kind::Boolean: {
        const QStringList words = format.formatStr.split(QLatin1Char(','));
        if (words.size() == 2 && (value.type == pascal::VT::Bool || isNumber(value)))
            return pascal::toBool(value) ? words[1] : words[0];
        break;
    }
    case DisplayFormat::Kind::Text:
        break;
    }
    if (value.type == pascal::VT::Date)
        return qs(rtl::DateTimeToStr(value.d));
    if (value.isString())
        return qs(value.strRef());
    try {
        return qs(pascal::toStr(value));
    } catch (const std::exception&) {
        return {};
    }
}

// TotalPages in the script or in any object's text needs the page count before printing. When
// neither that nor any ahead total is present, the counting pass turns into the only pass.
// Otherwise its page count and recorded totals feed a second Preparer.
PreparedReport prepareReport(const Report& report, const QHash<QString, DataSource*>& data, const PrepareOptions& options)
{
    bool totalPages = usesTotalPages(report.scriptText);
    for (const Page& page : report.pages)
        for (const Band& band : page.bands)
            for (const ObjectPtr& o : band.objects)
                totalPages = totalPages || usesTotalPages(o->text);
    Preparer first(report, data, options, 0, true);
    if (!first.setup())
        return first.result();
    if (!totalPages && !first.needsSecondPass()) {
        first.setCounting(false);
        return first.execute();
    }
    // The first pass counts the pages and the totals that print before their rows.
    const int pages = int(first.execute().pages.size());
    Preparer second(report, data, options, pages, false, first.aheadValues());
    if (!second.setup())
        return second.result();
    return second.execute();
}

} // namespace report
