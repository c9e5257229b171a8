#include "script/functions/ScriptDataSet.h"

#include "platform/vcl/DataSource.h"
#include "sql/Database.h"

#include <algorithm>

namespace zentra::functions {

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
    rows_ = runQuery();
    index_ = 0;
    stateChanged();
    scrolled();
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
    source->DataSetStateChanged(active() ? vcl::dsBrowse : vcl::dsInactive);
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
            source->DataSetStateChanged(active() ? vcl::dsBrowse : vcl::dsInactive);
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
    return cachedObject<ScriptField>(engine, fieldHandles_[column], u"TFIELD", weak_from_this(), column);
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
    moveFirst();
    scrolled();
}

void ScriptDataSet::next()
{
    const int before = index_;
    moveNext();
    if (index_ != before && !rows().eof())
        scrolled();
}

void ScriptDataSet::prior()
{
    const int target = std::max(index_ - 1, 0);
    moveFirst();
    while (index_ < target)
        moveNext();
    scrolled();
}

void ScriptDataSet::last()
{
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
