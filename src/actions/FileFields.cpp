// Picture and file controls in records: the columns they read, emptying and
// filling them from a row, and what a save writes for them (the binary
// column as a parameter, the "_filename" companion as text).
#include "actions/FileFields.h"

#include "actions/Actions.h"
#include "app/state/AppState.h"
#include "controls/FileControls.h"
#include "controls/ImageControls.h"
#include "controls/StoredFiles.h"
#include "sql/ResultSet.h"
#include "sql/SqlDialect.h"
#include "sql/StoredFileTarget.h"

#include <QFile>

namespace zentra::actions {

using namespace zentra::controls;

namespace {

// The escaped name in single quotes, or an unquoted NULL when there is no name, so the "_filename"
// column can be written directly into the statement.
QString nameLiteral(const std::optional<QString>& name)
{
    return name ? QLatin1Char('\'') + sql::EscapeSQL(*name) + QLatin1Char('\'') : QStringLiteral("NULL");
}

// Copies a linked file into the copy-to folder; the name to store when the
// copy was made, else the name unchanged.
QString copiedLink(const QString& fileName, const QString& copyTo)
{
    // With no copy-to folder or no file there is nothing to copy, and the name is kept as it is.
    if (copyTo.isEmpty() || fileName.isEmpty())
        return fileName;
    // StoredFileTarget gives both the path to copy to and the name to store, worked out with the
    // database file. An empty target path means no copy is made.
    const sql::StoredFileLocation target = sql::StoredFileTarget(fileName, appState().databaseFile, copyTo);
    if (target.targetPath.isEmpty())
        return fileName;
    // An earlier file at the target is removed first, because QFile::copy does not overwrite. A
    // failed copy keeps the original name.
    QFile::remove(target.targetPath);
    return QFile::copy(fileName, target.targetPath) ? target.storedPath : fileName;
}

// The value of the "_filename" companion of `field` in the row, matched as
// the control's own column is.
std::optional<QString> fileNameColumn(const sql::ResultSet& rows, const QString& g, const QString& table,
                                      const QString& field)
{
    // The companion column is the field name plus "_filename", e.g. "photo" gives
    // "photo_filename". A missing column or a NULL value yields nullopt.
    const int c = matchingColumn(rows, g, table, field + QStringLiteral("_filename"));
    if (c < 0 || rows.isNull(c))
        return std::nullopt;
    return rows.asString(c);
}

} // namespace

// boundColumns in the show-record query uses this, so a picture or file of another table brings
// both of its columns into the join.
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

// The picture's change flag is reset along with its contents, so that an untouched empty picture
// is not written by the next update.
void emptyFileControl(vcl::TComponent* component)
{
    if (auto* image = dynamic_cast<TdbImageDataBase*>(component)) {
        image->Clear();
        image->SetdbFileName(QString());
        image->SetdbImageIsChanged(false);
    } else if (auto* file = dynamic_cast<TdbFileToDatabase*>(component)) {
        file->ClearEx();
    }
}

bool fillFileControl(vcl::TComponent* component, const sql::ResultSet& rows, const RecordContext& record)
{
    if (auto* image = dynamic_cast<TdbImageDataBase*>(component)) {
        const int c = matchingColumn(rows, record.g, image->dbTable(), image->dbField());
        // When the row has no column for this picture, it stays as emptied. True still reports
        // that the component was handled.
        if (c < 0)
            return true;
        // A stored picture loads from the row's bytes under its companion name. A linked picture
        // loads from a path: the name itself when there is no copy-to folder, else the name
        // resolved by LinkedFilePath against the database file.
        if (image->dbType() == tflStore && !rows.isNull(c)) {
            image->SetdbFileName(fileNameColumn(rows, record.g, image->dbTable(), image->dbField()).value_or(QString()));
            image->LoadPictureFromStream(rows.asBytes(c), image->dbFileName());
        } else if (image->dbType() == tflLinkFile) {
            image->SetdbFileName(fileNameColumn(rows, record.g, image->dbTable(), image->dbField()).value_or(QString()));
            const QString path = image->dbCopyTo().isEmpty() ? image->dbFileName()
                                                              : LinkedFilePath(image->dbFileName(), appState().databaseFile);
            if (!path.isEmpty())
                image->LoadPictureFromStream(std::nullopt, path);
        }
        // Loading counts as no change, so saving the record unchanged writes nothing for this
        // picture.
        image->SetdbImageIsChanged(false);
        return true;
    }
    if (auto* file = dynamic_cast<TdbFileToDatabase*>(component)) {
        // A file control shows a file only when the companion column holds a non-NULL name.
        if (const std::optional<QString> name = fileNameColumn(rows, record.g, file->dbTable(), file->dbField()))
            file->ShowStoredFile(*name, record.id);
        return true;
    }
    return false;
}

// nullopt means the component is not a picture or file control; true means the save goes on; false
// means it stops. Unbound controls, and unchanged ones on an update, write nothing.
std::optional<bool> collectFileValue(vcl::TComponent* component, bool inserting, FileValueSink& sink)
{
    if (auto* image = dynamic_cast<TdbImageDataBase*>(component)) {
        const QString field = image->dbField();
        if (image->dbTable().isEmpty() || field.isEmpty())
            return true;
        if (!inserting && !image->dbImageIsChanged())
            return true;
        // A linked picture writes only its name column, after any copy into the copy-to folder.
        // The binary column is left untouched.
        if (image->dbType() == tflLinkFile) {
            image->SetdbFileName(copiedLink(image->dbFileName(), image->dbCopyTo()));
            sink.text(field + QStringLiteral("_filename"), nameLiteral(image->FileNameColumnText()));
            return true;
        }
        // An empty file name means the picture was removed, so both columns become NULL.
        if (image->dbFileName().isEmpty()) {
            sink.text(field, QStringLiteral("NULL"));
            sink.text(field + QStringLiteral("_filename"), QStringLiteral("NULL"));
            return true;
        }
        const std::optional<QByteArray> bytes = image->PictureBytes();
        // A picture without bytes is passed as a null QVariant.
        sink.binary(field, bytes ? QVariant(*bytes) : QVariant());
        sink.text(field + QStringLiteral("_filename"), nameLiteral(image->FileNameColumnText()));
        return true;
    }
    if (auto* file = dynamic_cast<TdbFileToDatabase*>(component)) {
        const QString field = file->dbField();
        if (file->dbTable().isEmpty() || field.isEmpty())
            return true;
        if (!inserting && !file->dbFileIsChanged())
            return true;
        // A file that is not stored writes only its name column, and only a linked file is copied
        // first.
        if (file->dbType() != tflStore) {
            if (file->dbType() == tflLinkFile)
                file->SetdbFileName(copiedLink(file->dbFileName(), file->dbCopyTo()));
            sink.text(field + QStringLiteral("_filename"), nameLiteral(file->FileNameColumnText()));
            return true;
        }
        if (file->dbFileName().isEmpty()) {
            sink.text(field, QStringLiteral("NULL"));
            sink.text(field + QStringLiteral("_filename"), QStringLiteral("NULL"));
            return true;
        }
        const std::optional<QByteArray> bytes = file->FileBytesToStore();
        // A new record never stores an unreadable file as "no file": the save
        // stops; an update leaves the stored file as it is.
        if (!bytes)
            return !inserting;
        sink.binary(field, *bytes);
        sink.text(field + QStringLiteral("_filename"), nameLiteral(file->FileNameColumnText()));
        return true;
    }
    return std::nullopt;
}

} // namespace zentra::actions
