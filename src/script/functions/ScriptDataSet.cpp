#include "script/functions/ScriptDataSet.h"

#include "platform/vcl/DataSource.h"
#include "sql/Database.h"

#include <algorithm>

namespace zentra::functions {

namespace {

[[noreturn]] void refuseChanges()
{
    throw pascal::ScriptError("Cannot modify a read-only dataset", "EDatabaseError");
}

} // namespace

ScriptDataSet::ScriptDataSet(QString sqlText, std::unique_ptr<sql::ResultSet> rows)
    : sqlText_(std::move(sqlText)), rows_(std::move(rows))
{
}

std::unique_ptr<sql::ResultSet> ScriptDataSet::runQuery()
{
    return sql::db().active().query(sqlText_);
}

void ScriptDataSet::open()
{
    if (!rows_)
        reopen();
}

void ScriptDataSet::reopen()
{
    rows_.reset();
    openOn(runQuery());
}

void ScriptDataSet::openOn(std::unique_ptr<sql::ResultSet> rows)
{
    keepFieldsFor(*rows);
    rows_ = std::move(rows);
    index_ = 0;
    stateChanged();
    scrolled();
}

void ScriptDataSet::keepFieldsFor(const sql::ResultSet& rows)
{
    QStringList signature;
    for (int c = 0; c < rows.columnCount(); ++c)
        signature << rows.columnName(c) + QLatin1Char(':') + QString::number(int(rows.columnType(c).kind));
    if (signature != fieldSignature_)
        fieldHandles_.clear();
    fieldSignature_ = signature;
}

void ScriptDataSet::edit() { refuseChanges(); }
void ScriptDataSet::append() { refuseChanges(); }
void ScriptDataSet::insert() { refuseChanges(); }
void ScriptDataSet::remove() { refuseChanges(); }

bool ScriptDataSet::locate(const QString& fieldNames, const std::vector<QString>& values, bool caseInsensitive,
                           bool partial)
{
    std::vector<int> columns;
    for (const QString& name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int column = rows().columnIndex(name.trimmed());
        if (column < 0)
            throw pascal::ScriptError("Field '" + name.trimmed().toStdString() + "' not found", "EDatabaseError");
        columns.push_back(column);
    }
    if (columns.size() != values.size())
        throw pascal::ScriptError("Locate needs one value for each key field", "EDatabaseError");
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const auto matches = [&] {
        for (size_t k = 0; k < columns.size(); ++k) {
            const QString cell = rows().asString(columns[k]);
            if (partial ? !cell.startsWith(values[k], cs) : cell.compare(values[k], cs) != 0)
                return false;
        }
        return true;
    };
    beforeMove();
    const int start = index_;
    for (moveFirst(); !rows().eof(); moveNext())
        if (matches()) {
            scrolled();
            return true;
        }
    moveFirst();
    while (index_ < start)
        moveNext();
    return false;
}

vcl::TDataSetState ScriptDataSet::state() const
{
    return active() ? vcl::dsBrowse : vcl::dsInactive;
}

void ScriptDataSet::setFieldValue(int, const QVariant&)
{
    refuseChanges();
}

void ScriptDataSet::close()
{
    rows_.reset();
    stateChanged();
}

void ScriptDataSet::attach(vcl::TDataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.emplace_back(source);
    source->DataSetStateChanged(state());
}

void ScriptDataSet::detach(vcl::TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void ScriptDataSet::stateChanged()
{
    // A handler may free a source or attach another: work on a copy.
    const auto sources = sources_;
    for (const QPointer<vcl::TDataSource>& source : sources)
        if (source)
            source->DataSetStateChanged(state());
}

void ScriptDataSet::scrolled()
{
    const auto sources = sources_;
    for (const QPointer<vcl::TDataSource>& source : sources)
        if (source)
            source->DataSetScrolled();
}

sql::ResultSet& ScriptDataSet::rows() const
{
    if (!rows_)
        throw pascal::ScriptError("Cannot perform this operation on a closed dataset", "EDatabaseError");
    return *rows_;
}

namespace {

// A handle kept by the data set stays valid until the script frees that
// object; a freed one is made again.
template <class T, class... A>
pascal::Value cachedObject(pascal::Engine& engine, uint32_t& handle, const char16_t* className, A&&... a)
{
    pascal::HandleTable& handles = engine.handles();
    if (!handles.instance(handle)) {
        auto object = std::make_shared<T>(std::forward<A>(a)...);
        void* instance = static_cast<rtl::TObject*>(object.get());
        handle = handles.add(instance, engine.findClass(className), std::shared_ptr<void>(object, instance));
    }
    return pascal::Value::object(handle);
}

} // namespace

pascal::Value ScriptDataSet::field(pascal::Engine& engine, int column)
{
    if (column < 0 || column >= rows().columnCount())
        throw pascal::ScriptError("List index out of bounds (" + std::to_string(column) + ")", "EListError");
    if (fieldSignature_.isEmpty())
        keepFieldsFor(rows());
    const sql::ColumnType type = rows().columnType(column);
    return cachedObject<ScriptField>(engine, fieldHandles_[column], fieldClassName(type.kind), weak_from_this(), column,
                                     type);
}

pascal::Value ScriptDataSet::fields(pascal::Engine& engine)
{
    return cachedObject<ScriptFields>(engine, fieldsHandle_, u"TFIELDS", weak_from_this());
}

namespace {

ScriptDataSet& alive(const std::weak_ptr<ScriptDataSet>& link)
{
    auto dataSet = link.lock();
    if (!dataSet)
        throw pascal::ScriptError("The data set of this field has been freed", "EDatabaseError");
    return *dataSet;
}

} // namespace

sql::ResultSet& ScriptField::rows() const
{
    return alive(dataSet_).rows();
}

ScriptDataSet& ScriptField::dataSet() const
{
    return alive(dataSet_);
}

ScriptDataSet& ScriptFields::dataSet() const
{
    return alive(dataSet_);
}

pascal::Value newScriptDataSet(pascal::Engine& engine, const QString& sqlText, std::unique_ptr<sql::ResultSet> rows)
{
    auto dataSet = std::make_shared<ScriptDataSet>(sqlText, std::move(rows));
    void* instance = static_cast<rtl::TObject*>(dataSet.get());
    return pascal::Value::object(
        engine.handles().add(instance, engine.findClass(u"TDATASET"), std::shared_ptr<void>(dataSet, instance)));
}

void ScriptDataSet::moveFirst()
{
    rows().first();
    index_ = 0;
}

void ScriptDataSet::moveNext()
{
    if (!rows().eof()) {
        rows().next();
        ++index_;
    }
}

void ScriptDataSet::first()
{
    beforeMove();
    moveFirst();
    scrolled();
}

void ScriptDataSet::next()
{
    beforeMove();
    const int before = index_;
    moveNext();
    if (index_ != before && !rows().eof())
        scrolled();
}

void ScriptDataSet::prior()
{
    beforeMove();
    const int target = std::max(index_ - 1, 0);
    moveFirst();
    while (index_ < target)
        moveNext();
    scrolled();
}

void ScriptDataSet::last()
{
    beforeMove();
    moveFirst();
    while (index_ + 1 < rows().rowCount())
        moveNext();
    scrolled();
}

int ScriptDataSet::recNo() const
{
    return rows().eof() ? rows().rowCount() : index_ + 1;
}

pascal::Value cellValue(const sql::ResultSet& rows, int column)
{
    const QVariant& v = rows.value(column);
    switch (v.typeId()) {
    case QMetaType::UnknownType: return pascal::Value::null();
    case QMetaType::LongLong: return pascal::Value::integer(v.toLongLong());
    case QMetaType::Double: return pascal::Value::real(v.toDouble());
    default: return pascal::Value::str(rows.asString(column).toStdU16String());
    }
}

namespace {

ScriptDataSet* dataSetOf(pascal::Engine& engine, uint32_t handle)
{
    const pascal::ClassInfo* cls = handle ? engine.handles().classOf(handle) : nullptr;
    if (!cls || !cls->inheritsFrom(u"TDATASET"))
        return nullptr;
    return dynamic_cast<ScriptDataSet*>(static_cast<rtl::TObject*>(engine.handles().instance(handle)));
}

} // namespace

void linkDataSource(pascal::Engine& engine, vcl::TDataSource& source, uint32_t from, uint32_t to)
{
    if (ScriptDataSet* old = dataSetOf(engine, from))
        old->detach(&source);
    if (ScriptDataSet* now = dataSetOf(engine, to))
        now->attach(&source);
    else
        source.DataSetStateChanged(vcl::dsInactive);
}

} // namespace zentra::functions
