// The script's file and folder functions and its file packs.
#include "script/functions/FunctionFamilies.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileNames.h"
#include "platform/vcl/Dialogs.h"
#include "script/lib/Desktop.h"
#include "util/FilePackFiles.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;
namespace fs = std::filesystem;

fs::path pathOf(const QString& name)
{
    return rtl::filesystemPath(name.toStdU16String());
}

// "*.*" means every file, also one without an extension.
QStringList nameFilter(const QString& pattern)
{
    return {pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern};
}

QString withoutOneTrailingDelimiter(QString path)
{
    if (path.endsWith(QLatin1Char('\\')) || (path.size() > 1 && path.endsWith(QLatin1Char('/'))))
        path.chop(1);
    return path;
}

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Files of the folder by name, then those of each subfolder in turn. An
// empty path names no folder (not the current one).
void listFiles(const QString& folder, const QStringList& filter, bool subDirs, QString& out)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(filter, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        out += joined(folder, name) + QStringLiteral("\r\n");
    if (subDirs)
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
            listFiles(joined(folder, sub), filter, true, out);
}

void listDirectories(const QString& folder, const QStringList& filter, QString& out)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList matching = dir.entryList(filter, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (matching.contains(sub))
            out += joined(folder, sub) + QStringLiteral("\r\n");
        listDirectories(joined(folder, sub), filter, out);
    }
}

[[noreturn]] void raiseOsError(const std::string& what, const std::error_code& ec)
{
    throw pascal::ScriptError(what + ": " + ec.message(), "EInOutError");
}

Value DirectoryCopy(CallContext& c)
{
    std::error_code ec;
    fs::copy(pathOf(text(c, 0)), pathOf(text(c, 1)),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec)
        raiseOsError("Cannot copy the folder \"" + text(c, 0).toStdString() + "\"", ec);
    return {};
}

Value DirectoryMove(CallContext& c)
{
    const fs::path from = pathOf(text(c, 0)), to = pathOf(text(c, 1));
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        // Another file system: copy, then remove the source.
        ec.clear();
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (!ec)
            fs::remove_all(from, ec);
    }
    if (ec)
        raiseOsError("Cannot move the folder \"" + text(c, 0).toStdString() + "\"", ec);
    return {};
}

Value CopyFile(CallContext& c)
{
    std::error_code ec;
    const auto option = flag(c, 2) ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return Value::boolean(fs::copy_file(pathOf(text(c, 0)), pathOf(text(c, 1)), option, ec) && !ec);
}

// A move that, like the system's, does not replace an existing target.
Value RenameFile(CallContext& c)
{
    const fs::path from = pathOf(text(c, 0)), to = pathOf(text(c, 1));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec)) || !fs::exists(fs::symlink_status(from, ec)))
        return Value::boolean(false);
    fs::rename(from, to, ec);
    return Value::boolean(!ec);
}

// "C:" of "C:\dir\name", "\\server\share" of a network path, else nothing.
QString fileDrive(const QString& name)
{
    if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter())
        return name.left(2);
    if (name.startsWith(QLatin1String("\\\\")) || name.startsWith(QLatin1String("//"))) {
        const QRegularExpression unc(QStringLiteral("^[\\\\/]{2}[^\\\\/]+[\\\\/][^\\\\/]+"));
        return unc.match(name).captured(0);
    }
    return {};
}

Value WriteLnToFile(CallContext& c)
{
    const QString fileName = text(c, 0);
    QFile file(filePath(c, 0));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw pascal::ScriptError("Cannot open file \"" + fileName.toStdString() + "\". " + file.errorString().toStdString(),
                                  "EFOpenError");
    if (file.write((text(c, 1) + QStringLiteral("\r\n")).toUtf8()) < 0)
        throw pascal::ScriptError("Cannot write file \"" + fileName.toStdString() + "\"", "EWriteError");
    return {};
}

Value SelectDirectory(CallContext& c)
{
    if (vcl::isHeadless() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Value::boolean(false);
    QString start = text(c, 2);
    if (start.isEmpty())
        start = text(c, 1);
    QFileDialog::Options options;
    if (!flag(c, 4))
        options |= QFileDialog::ShowDirsOnly;
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), text(c, 0), start, options);
    if (chosen.isEmpty())
        return Value::boolean(false);
    c.args[2] = textValue(chosen);
    return Value::boolean(true);
}

rtl::TDateTime toDateTime(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return rtl::EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

enum class FileTime { Created, Modified, Accessed };

QDateTime fileTime(const QString& fileName, FileTime which)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    switch (which) {
    case FileTime::Created: return info.birthTime();
    case FileTime::Modified: return info.lastModified();
    case FileTime::Accessed: return info.lastRead();
    }
    return {};
}

// CreatedFileTime and its sisters: the time into the var argument, true when it could be read.
pascal::CallHandler fileTimeInto(FileTime which)
{
    return [which](CallContext& c) {
        const QDateTime moment = fileTime(filePath(c, 0), which);
        if (!moment.isValid())
            return Value::boolean(false);
        c.args[1] = Value::date(toDateTime(moment));
        return Value::boolean(true);
    };
}

// GetFileCreationTime and its sisters: the time, or the system's error.
pascal::CallHandler fileTimeOf(FileTime which)
{
    return [which](CallContext& c) {
        const QString fileName = filePath(c, 0);
        const QDateTime moment = fileTime(fileName, which);
        if (!moment.isValid())
            throw pascal::ScriptError(QFileInfo::exists(fileName)
                                          ? "The file system keeps no such time for \"" + fileName.toStdString() + "\""
                                          : "The system cannot find the file specified: \"" + fileName.toStdString() + "\"",
                                      "EOSError");
        return Value::date(toDateTime(moment));
    };
}

} // namespace

FunctionTable fileFunctions()
{
    return {
        {u"function OpenFile(FileName: string; OpenWith: string = '');",
         [](CallContext& c) { scriptlib::OpenFile(filePath(c, 0), text(c, 1)); return Value::integer(0); }},
        {u"function FileExists(const FileName: string): boolean;",
         [](CallContext& c) { return Value::boolean(QFileInfo(filePath(c, 0)).isFile()); }},
        {u"function DirectoryExists(const Directory: string): boolean",
         [](CallContext& c) { return Value::boolean(QFileInfo(filePath(c, 0)).isDir()); }},
        {u"function GetFilesList(Path: string; ext: string = '*.*'; SubDirs: boolean = True): string",
         [](CallContext& c) {
             QString out;
             listFiles(withoutOneTrailingDelimiter(filePath(c, 0)), nameFilter(text(c, 1)), flag(c, 2), out);
             return textValue(out);
         }},
        {u"function GetDirectories(Path: string; SearchPattern: string = '*'): string",
         [](CallContext& c) {
             QString out;
             listDirectories(withoutOneTrailingDelimiter(filePath(c, 0)), nameFilter(text(c, 1)), out);
             return textValue(out);
         }},
        {u"function RemoveDir(const Dir: string): Boolean",
         [](CallContext& c) { return Value::boolean(QDir().rmdir(filePath(c, 0))); }},
        {u"function CreateDir(Dir: string): boolean",
         [](CallContext& c) { return Value::boolean(QDir().mkdir(filePath(c, 0))); }},
        {u"function ForceDirectories(Dir: string): boolean",
         [](CallContext& c) { return Value::boolean(QDir().mkpath(filePath(c, 0))); }},
        {u"procedure DirectoryCopy(const SourceDirName, DestDirName: string)", DirectoryCopy},
        {u"procedure DirectoryMove(const SourceDirName, DestDirName: string)", DirectoryMove},
        {u"function CopyFile(ExistingFileName, NewFileName: string; bFailIfExists: boolean = False): boolean", CopyFile},
        {u"function DeleteFile(const FileName: string): Boolean",
         [](CallContext& c) { return Value::boolean(QFileInfo(filePath(c, 0)).isFile() && QFile::remove(filePath(c, 0))); }},
        {u"function RenameFile(const OldName, NewName: string): Boolean", RenameFile},
        {u"function ExtractFileDrive(const FileName: string): string",
         [](CallContext& c) { return textValue(fileDrive(text(c, 0))); }},
        {u"function GetTempFileName: string", [](CallContext&) { return textValue(scriptlib::GetTempFileName()); }},
        {u"procedure WriteLnToFile(const FileName: string; text: string)", WriteLnToFile},
        {u"function SelectDirectory(const Caption: string; const Root: String; var Directory: string; "
         u"optNewFolder: boolean = False; optShowFiles: boolean = False) : Boolean",
         SelectDirectory},
        {u"function GetFileSize(const FileName: string): Int64",
         [](CallContext& c) {
             const QFileInfo info(filePath(c, 0));
             return Value::integer(info.exists() ? info.size() : -1);
         }},
        {u"function CreatedFileTime(const FileName: string; var FileTime: TDateTime): boolean",
         fileTimeInto(FileTime::Created)},
        {u"function ModifiedFileTime(const FileName: string; var FileTime: TDateTime): boolean",
         fileTimeInto(FileTime::Modified)},
        {u"function AccessedFileTime(const FileName: string; var FileTime: TDateTime): boolean",
         fileTimeInto(FileTime::Accessed)},
        {u"function GetFileCreationTime(const FileName: string): TDateTime", fileTimeOf(FileTime::Created)},
        {u"function GetFileLastWriteTime(const FileName: string): TDateTime", fileTimeOf(FileTime::Modified)},
        {u"function GetFileLastAccessTime(const FileName: string): TDateTime", fileTimeOf(FileTime::Accessed)},
        {u"procedure CompressDirectory(DirectoryName, ZlibFilename: string)",
         [](CallContext& c) { util::CompressDirectory(filePath(c, 0).toStdU16String(), filePath(c, 1).toStdU16String()); return Value(); }},
        {u"procedure CompressFile(FileName, ZlibFilename: string)",
         [](CallContext& c) { util::CompressFile(filePath(c, 0).toStdU16String(), filePath(c, 1).toStdU16String()); return Value(); }},
        {u"procedure DecompressFiles(const ZlibFilename, DestDirectory : string)",
         [](CallContext& c) { util::DecompressFiles(filePath(c, 0).toStdU16String(), filePath(c, 1).toStdU16String()); return Value(); }},
    };
}

} // namespace zentra::functions
