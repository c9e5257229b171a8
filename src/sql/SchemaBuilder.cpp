#include "sql/SchemaBuilder.h"

#include "app/state/AppState.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableDefinitions.h"

#include <QDir>
#include <QFileInfo>

namespace sql {

namespace {

QString mappedType(const QString& type, bool mysql)
{
    if (type == QLatin1String("CURRENCY"))
        return QStringLiteral("REAL");
    if (type == QLatin1String("BOOLEAN"))
        return QStringLiteral("INTEGER");
    if (type == QLatin1String("IMAGE") || type == QLatin1String("FILE"))
        return mysql ? QStringLiteral("MEDIUMBLOB") : QStringLiteral("BLOB");
    if (!mysql && (type == QLatin1String("DATE") || type == QLatin1String("TIME") || type == QLatin1String("DATETIME")))
        return QStringLiteral("TEXT");
    return type;
}

// The file of that name in the project folder, its letter case ignored, as
// project files written on another system may spell it differently.
QString projectFile(const QString& name)
{
    const QDir folder(zentra::appState().projectFolder);
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return folder.filePath(name);
}

// Builds one statement; the key grammar is that of tables.ini.
class StatementBuilder {
public:
    StatementBuilder(const rtl::IniFile::Section& table, bool mysql)
        : table_(table), name_(QString::fromStdString(table.name)), mysql_(mysql),
          q_(mysql ? QStringLiteral("`") : QStringLiteral("\""))
    {
    }

    QString build()
    {
        sql_ = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + q_ + name_ + q_
            + (mysql_ ? QStringLiteral(" (id INTEGER NOT NULL PRIMARY KEY AUTO_INCREMENT")
                      : QStringLiteral(" (id INTEGER PRIMARY KEY ASC AUTOINCREMENT"));
        for (const auto& entry : table_.entries)
            addColumn(parseFieldKey(QString::fromStdString(entry.key)), QString::fromStdString(entry.value));
        for (const auto& entry : table_.entries)
            addConstraint(parseFieldKey(QString::fromStdString(entry.key)), QString::fromStdString(entry.value));
        sql_ += mysql_ ? QStringLiteral(") ENGINE=INNODB DEFAULT CHARACTER SET=utf8mb4;") : QStringLiteral(");");
        return sql_;
    }

private:
    QString quoted(const QString& name) const { return q_ + name + q_; }

    // The value of key "@" field, empty when absent.
    QString defaultValue(const QString& field) const
    {
        const std::string key = "@" + field.toStdString();
        for (const auto& entry : table_.entries)
            if (rtl::equalsIgnoreCase(entry.key, key))
                return QString::fromStdString(entry.value);
        return {};
    }

    QString quotedDefault(const QString& value) const
    {
        return QStringLiteral(" DEFAULT '") + EscapeSQL(value, mysql_) + QLatin1Char('\'');
    }

    void addColumn(const FieldKey& key, const QString& value)
    {
        switch (key.kind) {
        case FieldKind::Optional:
        case FieldKind::Required:
            addTypedColumn(key, value);
            break;
        case FieldKind::ForeignKey: {
            QString nullability = key.requiredForeignKey() ? QStringLiteral(" NOT NULL")
                                                           : (mysql_ ? QStringLiteral(" NULL") : QString());
            const QString fallback = defaultValue(key.name);
            sql_ += QStringLiteral(", ") + quoted(key.name) + QStringLiteral(" INTEGER") + nullability
                + (fallback.isEmpty() ? QString() : quotedDefault(fallback));
            break;
        }
        case FieldKind::Counter:
            sql_ += QStringLiteral(", ") + quoted(key.name) + QStringLiteral(" INTEGER");
            break;
        default:
            break;
        }
    }

    void addTypedColumn(const FieldKey& key, const QString& value)
    {
        const QString declared = declaredType(value);
        const QString type = mappedType(declared, mysql_);
        const bool blob = type == QLatin1String("BLOB") || type == QLatin1String("MEDIUMBLOB");
        const QString nullability = key.kind == FieldKind::Required ? QStringLiteral(" NOT NULL")
                                                                    : (mysql_ ? QStringLiteral(" NULL") : QString());
        QString fallback;
        const QString defaultText = defaultValue(key.name);
        if (!defaultText.isEmpty() && !(mysql_ && (type == QLatin1String("TEXT") || blob))) {
            // Quoted for text and binary columns; other defaults are SQL as written.
            fallback = declared != QLatin1String("TEXT") && !blob ? QStringLiteral(" DEFAULT ") + defaultText
                                                                  : quotedDefault(defaultText);
        }
        sql_ += QStringLiteral(", ") + quoted(key.name) + QLatin1Char(' ') + type + nullability + fallback;
        if (blob)
            sql_ += QStringLiteral(", ") + quoted(key.name + QStringLiteral("_filename")) + QStringLiteral(" TEXT")
                + nullability + (mysql_ ? QString() : fallback);
    }

    void addConstraint(const FieldKey& key, const QString& value)
    {
        if (key.kind != FieldKind::ForeignKey)
            return;
        const QString referenced = value.isEmpty() ? QStringLiteral("ERROR") : value;
        const bool cascade = key.cascadingForeignKey();
        sql_ += QStringLiteral(", ");
        if (mysql_)
            sql_ += QStringLiteral("CONSTRAINT ") + quoted(name_ + QLatin1Char('_') + key.name)
                + QStringLiteral(" FOREIGN KEY(") + (cascade ? key.name : quoted(key.name)) + QLatin1Char(')');
        else
            sql_ += QStringLiteral("FOREIGN KEY(") + key.name + QLatin1Char(')');
        sql_ += QStringLiteral(" REFERENCES ") + quoted(referenced) + QStringLiteral("(id)");
        if (cascade)
            sql_ += QStringLiteral(" ON DELETE CASCADE");
    }

    const rtl::IniFile::Section& table_;
    QString name_;
    bool mysql_;
    QString q_;
    QString sql_;
};

} // namespace

QString CreateTableStatement(const rtl::IniFile::Section& table, bool mysql)
{
    return StatementBuilder(table, mysql).build();
}

QStringList CreateTableStatements(const rtl::IniFile& tables, const QString& onlyTable, bool mysql)
{
    QStringList statements;
    for (const rtl::IniFile::Section& section : tables.sections())
        if (onlyTable.isEmpty() || rtl::equalsIgnoreCase(section.name, onlyTable.toStdString()))
            statements << CreateTableStatement(section, mysql);
    return statements;
}

QStringList CreateTableStatements(const QString& path, const QString& onlyTable)
{
    rtl::IniFile tables;
    tables.load(path.toStdString());
    return CreateTableStatements(tables, onlyTable, zentra::appState().isMySQL);
}

bool CreateMySQLTables()
{
    MySqlConnection& mysql = db().mysql();
    if (!mysql.connected())
        return false;
    rtl::IniFile tables;
    tables.load(projectFile(QStringLiteral("tables.ini")).toStdString());
    bool ok = true;
    try {
        mysql.execute(QStringLiteral("SET foreign_key_checks = 0;"));
        for (const QString& statement : CreateTableStatements(tables, {}, true))
            mysql.execute(statement);
    } catch (const SqlError& error) {
        vcl::showMessage(QStringLiteral("Exception raised with message: ") + error.message());
        ok = false;
    }
    try {
        mysql.execute(QStringLiteral("SET foreign_key_checks = 1;"));
    } catch (const SqlError& error) {
        if (ok)
            vcl::showMessage(QStringLiteral("Exception raised with message: ") + error.message());
        ok = false;
    }
    return ok;
}

} // namespace sql
