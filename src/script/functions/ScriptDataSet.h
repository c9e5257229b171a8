#pragma once
// The result set a script owns (SQLQuery hands it out, the script frees it),
// with its fields as script objects. Fields keep only a weak link to their
// data set, so a field read after the data set was freed is a script error.
#include "platform/pascal/Engine.h"
#include "platform/rtl/TObject.h"
#include "sql/ResultSet.h"

#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace vcl {
class TDataSource;
}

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
    QString sqlText_;

private:
    void moveFirst();
    void moveNext();
    void stateChanged();
    void scrolled();

    std::shared_ptr<sql::ResultSet> rows_;
    std::vector<QPointer<vcl::TDataSource>> sources_;
    int index_ = 0; // of the current row; the row count at the end
    std::map<int, uint32_t> fieldHandles_;
    uint32_t fieldsHandle_ = 0;
};

// One column of a data set as the script's TField.
class ScriptField : public rtl::TObject {
public:
    ScriptField(std::weak_ptr<ScriptDataSet> dataSet, int column) : dataSet_(std::move(dataSet)), column_(column) {}
    const char* ClassName() const override { return "TField"; }

    int column() const { return column_; }
    // The rows of the data set; a script error once it is closed or freed.
    sql::ResultSet& rows() const;

private:
    std::weak_ptr<ScriptDataSet> dataSet_;
    int column_;
};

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
