// TWord for scripts: word-processing documents opened from .docx or .odt
// files and templates, filled with text and files, searched and replaced,
// and saved as .docx, .odt, PDF or text. Documents still open and never
// saved when the object is freed without Quit are written to a temporary
// file and opened in the desktop's program (headless: only reported), so
// the work a script did is not lost unseen.
#include "script/functions/FunctionFamilies.h"

#include "platform/document/WordDocument.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/vcl/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QDebug>

#include <memory>
#include <vector>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

struct OpenDocument {
    std::unique_ptr<document::WordDocument> document;
    QString name;
    QString savedPath;
    bool readOnly = false;
    // Where Selection-based commands (InsertFile, FindAndReplace) work.
    int selection = 0;
};

class ScriptWord : public rtl::TObject {
public:
    ~ScriptWord() override { showUnsaved(); }

    std::vector<OpenDocument> documents;
    int active = -1;
    int rangeStart = 0;
    int rangeEnd = 0;
    int untitled = 0;

    void add(std::unique_ptr<document::WordDocument> doc, const QString& name, const QString& path, bool readOnly)
    {
        documents.push_back({std::move(doc), name, path, readOnly, 0});
        active = int(documents.size()) - 1;
    }
    QString nextUntitled() { return QStringLiteral("Document%1").arg(++untitled); }

    OpenDocument& current()
    {
        if (active < 0 || active >= int(documents.size()))
            throw pascal::ScriptError("No document is open");
        return documents[size_t(active)];
    }
    OpenDocument& at(qint64 index)
    {
        if (index < 1 || index > qint64(documents.size()))
            throw pascal::ScriptError("The requested member of the collection does not exist (document "
                                      + std::to_string(index) + " of " + std::to_string(documents.size()) + ")");
        return documents[size_t(index - 1)];
    }
    void closeActive()
    {
        current();
        documents.erase(documents.begin() + active);
        active = int(documents.size()) - 1;
    }

private:
    void showUnsaved()
    {
        for (const OpenDocument& d : documents) {
            if (!d.savedPath.isEmpty())
                continue;
            const QString folder = QDir::temp().filePath(QStringLiteral("zentra-documents"));
            QDir().mkpath(folder);
            const QString suffix =
                d.document->format() == document::WordDocument::Format::Odt ? QStringLiteral(".odt") : QStringLiteral(".docx");
            const QString path = QDir(folder).filePath(d.name + suffix);
            QString error;
            if (!d.document->save(path, &error)) {
                qWarning().noquote() << error;
                continue;
            }
            if (vcl::isHeadless() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
                qInfo().noquote() << "The document" << d.name << "was written to" << QDir::toNativeSeparators(path);
        }
    }
};

ScriptWord& self(void* instance) { return functions::self<ScriptWord>(instance); }

std::unique_ptr<document::WordDocument> openFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw pascal::ScriptError("The document \"" + path.toStdString() + "\" does not exist");
    QString error;
    std::unique_ptr<document::WordDocument> doc = document::WordDocument::open(path, &error);
    if (!doc)
        throw pascal::ScriptError(error.toStdString());
    return doc;
}

// A file's contents as text: a document's paragraphs, or a text file.
// A document's paragraphs with their formatting; any other file is read as
// plain text, a line break starting a paragraph.
document::WordDocument::Content fileContent(const QString& path)
{
    QString error;
    if (std::unique_ptr<document::WordDocument> doc = document::WordDocument::open(path, &error))
        return doc->content();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw pascal::ScriptError("The file \"" + path.toStdString() + "\" cannot be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromStdU16String(rtl::decodeText(std::string_view(bytes.constData(), size_t(bytes.size()))));
    document::WordDocument::Content content;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        content.append({document::WordDocument::Run{line}});
    return content;
}

void insertAt(OpenDocument& d, int position, const QString& text)
{
    d.document->insert(position, text);
}

Value none() { return Value(); }

} // namespace

void registerWordClass(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TWord", u"TObject");
    cls.addConstructor(u"constructor Create", [](CallContext& c) { return newScriptObject(c, std::make_shared<ScriptWord>()); });
    cls.addMethod(u"procedure Open(FileName: string; ReadOnly: boolean = False)", [](CallContext& c) {
        const QString path = filePath(c, 0);
        self(c.instance).add(openFile(path), QFileInfo(path).fileName(), path, c.argc > 1 && flag(c, 1));
        return none();
    });
    cls.addMethod(u"procedure AddDocument", [](CallContext& c) {
        ScriptWord& w = self(c.instance);
        w.add(document::WordDocument::blank(), w.nextUntitled(), {}, false);
        return none();
    });
    cls.addMethod(u"procedure AddTemplate(FileName: string)", [](CallContext& c) {
        ScriptWord& w = self(c.instance);
        std::unique_ptr<document::WordDocument> doc = openFile(filePath(c, 0));
        w.add(std::move(doc), w.nextUntitled(), {}, false);
        return none();
    });
    cls.addMethod(u"function DocumentsCount: integer",
                  [](CallContext& c) { return Value::integer(qint64(self(c.instance).documents.size())); });
    cls.addMethod(u"function GetDocumentName(index: integer): string",
                  [](CallContext& c) { return textValue(self(c.instance).at(integer(c, 0)).name); });
    cls.addMethod(u"procedure ActivateDocument(index: integer)", [](CallContext& c) {
        ScriptWord& w = self(c.instance);
        w.at(integer(c, 0));
        w.active = int(integer(c, 0)) - 1;
        return none();
    });
    cls.addMethod(u"function ActiveDocumentText: string",
                  [](CallContext& c) { return textValue(self(c.instance).current().document->text()); });
    cls.addMethod(u"procedure Insert(text: string; pos: integer)", [](CallContext& c) {
        insertAt(self(c.instance).current(), int(integer(c, 1)), text(c, 0));
        return none();
    });
    cls.addMethod(u"procedure InsertBefore(text: string)", [](CallContext& c) {
        insertAt(self(c.instance).current(), 0, text(c, 0));
        return none();
    });
    cls.addMethod(u"procedure InsertAfter(text: string)", [](CallContext& c) {
        OpenDocument& d = self(c.instance).current();
        insertAt(d, d.document->length(), text(c, 0));
        return none();
    });
    cls.addMethod(u"procedure InsertFile(FileName: string)", [](CallContext& c) {
        OpenDocument& d = self(c.instance).current();
        const QString path = filePath(c, 0);
        if (!QFileInfo(path).isFile())
            throw pascal::ScriptError("The file \"" + path.toStdString() + "\" does not exist");
        d.selection += d.document->insert(d.selection, fileContent(path));
        return none();
    });
    cls.addMethod(u"procedure SetRange(AStart, AEnd: integer)", [](CallContext& c) {
        ScriptWord& w = self(c.instance);
        w.rangeStart = int(integer(c, 0));
        w.rangeEnd = int(integer(c, 1));
        return none();
    });
    cls.addMethod(u"procedure RangeInsertBefore(text: string)", [](CallContext& c) {
        ScriptWord& w = self(c.instance);
        insertAt(w.current(), w.rangeStart, text(c, 0));
        return none();
    });
    cls.addMethod(u"procedure RangeInsertAfter(text: string)", [](CallContext& c) {
        ScriptWord& w = self(c.instance);
        insertAt(w.current(), w.rangeEnd, text(c, 0));
        return none();
    });
    cls.addMethod(u"procedure SaveAs(FileName: string)", [](CallContext& c) {
        OpenDocument& d = self(c.instance).current();
        const QString path = filePath(c, 0);
        if (d.readOnly && QFileInfo(path) == QFileInfo(d.savedPath))
            throw pascal::ScriptError("The document \"" + path.toStdString()
                                      + "\" was opened read-only: save it under another name");
        QString error;
        if (!d.document->save(path, &error))
            throw pascal::ScriptError(error.toStdString());
        d.savedPath = path;
        d.readOnly = false;
        d.name = QFileInfo(path).fileName();
        return none();
    });
    cls.addMethod(u"procedure ActiveDocumentClose", [](CallContext& c) {
        self(c.instance).closeActive();
        return none();
    });
    cls.addMethod(u"procedure Quit", [](CallContext& c) {
        ScriptWord& w = self(c.instance);
        w.documents.clear();
        w.active = -1;
        return none();
    });
    cls.addMethod(u"function FindAndReplace(const FindText, ReplaceText: string; ReplaceAll: boolean = true): boolean",
                  [](CallContext& c) {
                      OpenDocument& d = self(c.instance).current();
                      const bool all = c.argc < 3 || flag(c, 2);
                      return Value::boolean(d.document->replace(text(c, 0), text(c, 1), all, d.selection));
                  });
}

} // namespace zentra::functions
