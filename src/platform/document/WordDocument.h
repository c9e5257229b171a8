#pragma once
// A word-processing document read from and written to .docx (Office Open
// XML) or .odt (OpenDocument text), also saved as PDF or plain text. Its
// text is seen as Word's object model sees it: every paragraph followed by
// a carriage return, a tab as '\t', a line break inside a paragraph as
// '\v', positions counted in characters from 0. Edits change
// the text of the document's runs in place, so the formatting of a template
// stays where its text stays.
#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace document {

class WordDocument {
public:
    enum class Format { Docx, Odt };

    // A piece of text with the character formatting it keeps when inserted
    // into another document. A tab is '\t', a line break '\v'.
    struct Run {
        QString text;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
    };
    // Paragraphs of runs.
    using Content = QList<QList<Run>>;

    // An empty document of one empty paragraph.
    static std::unique_ptr<WordDocument> blank();
    // Null, with the reason, when the file cannot be read or is no .docx or
    // .odt document (recognised by its contents, not its name).
    static std::unique_ptr<WordDocument> open(const QString& path, QString* error);

    Format format() const { return m_format; }
    QString text() const;
    int length() const { return int(text().size()); }
    // Inserts at a character position (clamped to the document). A carriage
    // return or line feed in text starts a new paragraph.
    void insert(int position, const QString& text);
    // Every paragraph with its runs, in order.
    Content content() const;
    // Inserts paragraphs at a character position as a file is inserted: the
    // first joins the text before the position, the last the text after it.
    // Returns the number of characters inserted.
    int insert(int position, const Content& content);
    // Replaces, without regard to case and within paragraphs, the first
    // occurrence at or after position `from`, or every occurrence. True when
    // something was found.
    bool replace(const QString& find, const QString& replacement, bool all, int from = 0);
    // Writes the document in the format its file name ends with: .docx,
    // .odt, .pdf or .txt. False, with the reason, otherwise.
    bool save(const QString& path, QString* error) const;

private:
    struct Paragraph {
        QDomElement element;
        QList<QDomText> runs; // the editable texts, in order
        QString text() const;
    };

    WordDocument() = default;
    bool load(const QByteArray& main, QString* error);
    QList<Paragraph> paragraphs() const;
    void collect(const QDomElement& element, QList<Paragraph>& out) const;
    void collectRuns(const QDomNode& node, Paragraph& paragraph) const;
    bool isParagraph(const QDomElement& e) const;
    QDomText addRun(Paragraph& paragraph);
    // The paragraph a character position falls in and the offset inside it.
    std::pair<int, int> locate(const QList<Paragraph>& list, int position) const;
    QList<QDomNode> runNodes(const Run& run);
    QString textStyle(const Run& run);
    void readRuns(const QDomElement& element, const Run& format, QList<Run>& out) const;
    void applyOdfTextStyle(const QString& styleName, Run& run) const;
    void keepSpaces(QDomText& run) const;
    // Splits every paragraph at the line breaks its texts now hold.
    void splitAtBreaks();
    QByteArray mainPart() const;
    QStringList paragraphTexts() const;

    Format m_format = Format::Docx;
    QDomDocument m_dom;
    QString m_prefix; // the XML prefix of the text elements ("w", "text")
    QString m_mainName;
    QList<std::pair<QString, QByteArray>> m_package;
};

} // namespace document
