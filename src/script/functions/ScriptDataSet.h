#pragma once
// The result set a script owns (SQLQuery hands it out, the script frees it),
// with its fields as script objects. Fields keep only a weak link to their
// data set, so a field read after the data set was freed is a script error.
#include "platform/pascal/Engine.h"
#include "platform/rtl/TObject.h"
#include "platform/vcl/DataSource.h"
#include "sql/ResultSet.h"

#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace zentra::functions {

class ScriptDataSet : public rtl::TObject, public std::enable_shared_from_this<ScriptDataSet> {
public:
    // `sqlText` is kept so a closed data set can be opened again.
    ScriptDataSet(QString sqlText, std::unique_ptr<sql::ResultSet> rows);
    const char* ClassName() const override { return "TDataSet"; }

    // Runs the statement again unless the data set is open; errors reach the caller.
    void open();
    // Runs the statement afresh, also when the data set is open.
    void reopen();
    void close();
    bool active() const { return rows_ != nullptr; }
    // The rows of an open data set; a script error when it is closed.
    sql::ResultSet& rows() const;

    // Browsing, or a record being edited or inserted (data sets held in
    // memory only); inactive when closed.
    virtual vcl::TDataSetState state() const;
    // A field's new value for the current record; data sets read from the
    // database are read-only, which this says.
    virtual void setFieldValue(int column, const QVariant& value);

    // Editing the current record, for data sets held in memory: the others
    // refuse Edit, Append, Insert and Delete as read-only, and Post and
    // Cancel have nothing to do.
    virtual void edit();
    virtual void append();
    virtual void insert();
    virtual void post() {}
    virtual void cancel() {}
    virtual void remove();

    // Moves to the first record whose fields (names separated by ";") hold
    // the values, compared as text; False, and the cursor where it was,
    // when none does.
    bool locate(const QString& fieldNames, const std::vector<QString>& values, bool caseInsensitive, bool partial);

    // The cursor: the rows only step forward, so moving back starts over
    // from the first row. `recNo` counts from 1; 0 for no rows.
    void first();
    void next();
    void prior();
    void last();
    int recNo() const;
    bool bof() const { return index_ == 0; }

    // A data source that shows this data set: it hears of opening and
    // closing and of every move to another record. Detaching forgets it.
    void attach(vcl::TDataSource* source);
    void detach(vcl::TDataSource* source);

    // The handle of the field object for a column, made once per column.
    pascal::Value field(pascal::Engine& engine, int column);
    // The handle of the data set's Fields object.
    pascal::Value fields(pascal::Engine& engine);

protected:
    // The statement's rows; the project's own database answers by default.
    virtual std::unique_ptr<sql::ResultSet> runQuery();
    // Called before the cursor moves, so an edited record can be kept.
    virtual void beforeMove() {}
    // Opens the data set on rows made elsewhere.
    void openOn(std::unique_ptr<sql::ResultSet> rows);
    void stateChanged();
    void scrolled();
    // Takes the rows' cursor as the current record after rows came or went.
    void syncCursor() { index_ = rows().position(); }
    QString sqlText_;

private:
    void moveFirst();
    void moveNext();
    // Forgets the field objects when the columns are no longer those they
    // were made for.
    void keepFieldsFor(const sql::ResultSet& rows);

    std::shared_ptr<sql::ResultSet> rows_;
    std::vector<QPointer<vcl::TDataSource>> sources_;
    int index_ = 0; // of the current row; the row count at the end
    std::map<int, uint32_t> fieldHandles_;
    QStringList fieldSignature_;
    uint32_t fieldsHandle_ = 0;
};

// One column of a data set as the script's TField, of the class its
// declared type gives (TIntegerField, TStringField, ...).
class ScriptField : public rtl::TObject {
public:
    ScriptField(std::weak_ptr<ScriptDataSet> dataSet, int column, sql::ColumnType type)
        : dataSet_(std::move(dataSet)), column_(column), type_(type)
    {
    }
    const char* ClassName() const override { return "TField"; }

    int column() const { return column_; }
    const sql::ColumnType& type() const { return type_; }
    // The rows of the data set; a script error once it is closed or freed.
    sql::ResultSet& rows() const;
    // The data set; a script error once it is freed.
    ScriptDataSet& dataSet() const;

    // What a grid or a report shows as the column's title; the field name
    // until a script sets it.
    QString displayLabel;
    bool visible = true;

private:
    std::weak_ptr<ScriptDataSet> dataSet_;
    int column_;
    sql::ColumnType type_;
};

// The script class of a field of that kind ("TINTEGERFIELD") and the
// ordinal of its TFieldType.
const char16_t* fieldClassName(sql::ColumnKind kind);
int fieldTypeOrdinal(sql::ColumnKind kind);
// The kind a TFieldType ordinal stands for; Unknown for those no column has.
sql::ColumnKind columnKindOfFieldType(int fieldType);

// The fields of a data set as the script's TFields.
class ScriptFields : public rtl::TObject {
public:
    explicit ScriptFields(std::weak_ptr<ScriptDataSet> dataSet) : dataSet_(std::move(dataSet)) {}
    const char* ClassName() const override { return "TFields"; }
    // A script error once the data set was freed.
    ScriptDataSet& dataSet() const;

private:
    std::weak_ptr<ScriptDataSet> dataSet_;
};

// The current row's value of a column as a script value: Null, an integer,
// a real, or a text (also for BLOBs and the engine's exact decimals).
pascal::Value cellValue(const sql::ResultSet& rows, int column);

// Hands a data set to the script, which owns it from then on.
pascal::Value newScriptDataSet(pascal::Engine& engine, const QString& sqlText, std::unique_ptr<sql::ResultSet> rows);

// Moves a data source from the data set of handle `from` to that of handle
// `to` (0: none); handles of other objects are ignored.
void linkDataSource(pascal::Engine& engine, vcl::TDataSource& source, uint32_t from, uint32_t to);

} // namespace zentra::functions
