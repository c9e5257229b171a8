#pragma once
// TRichEdit: a multi-line editor of formatted text. The selection's
// character formatting (SelAttributes), the formatting of all the text
// (DefAttributes) and the selected paragraphs' settings (Paragraph) are
// read and changed through their attribute objects; Lines reads and writes
// RTF files unless PlainText is set; FindText searches the text. The
// widget shows the formatting as the document holds it, and the keys of
// rich text editors format the selection (Ctrl+B, I, U; Ctrl+L, E, R align;
// Ctrl+Shift+L bullets).
#include "platform/vcl/Memo.h"

#include <QTextCharFormat>

#include <functional>

class QTextCursor;
class QTextEdit;

namespace vcl {

class TRichEdit;

enum TNumberingStyle { nsNone, nsBullet, nsArabicNumbers, nsLoCaseLetter, nsUpCaseLetter, nsLoCaseRoman, nsUpCaseRoman };

class TTextAttributes : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    enum class Scope { Selection, AllText };
    TTextAttributes(TRichEdit* edit, Scope scope);

    bool Bold() const { return current().fontWeight() >= QFont::Bold; }
    void SetBold(bool on);
    bool Italic() const { return current().fontItalic(); }
    void SetItalic(bool on);
    bool Underline() const { return current().fontUnderline(); }
    void SetUnderline(bool on);
    bool StrikeOut() const { return current().fontStrikeOut(); }
    void SetStrikeOut(bool on);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    TColor Color() const;
    void SetColor(TColor color);
    int Size() const;
    void SetSize(int points);
    QString Name() const;
    void SetName(const QString& name);

private:
    // For the selection: the format of its first character, or the one new
    // text gets; for all the text: the first character's.
    QTextCharFormat current() const;
    void merge(const QTextCharFormat& change);

    TRichEdit* m_edit;
    Scope m_scope;
};

class TParaAttributes : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TParaAttributes(TRichEdit* edit);

    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    // In pixels: the first line's indent from the left edge, and how much
    // further left (negative: right) the following lines start.
    int FirstIndent() const;
    void SetFirstIndent(int pixels);
    int LeftIndent() const;
    void SetLeftIndent(int pixels);
    int RightIndent() const;
    void SetRightIndent(int pixels);
    TNumberingStyle Numbering() const;
    void SetNumbering(TNumberingStyle style);
    // Tab stops, in pixels from the left edge; at most kMaxTabStops. A
    // larger TabCount adds stops at 0 until Tab sets them.
    static constexpr int kMaxTabStops = 32;
    int TabCount() const;
    void SetTabCount(int count);
    int Tab(int index) const;
    void SetTab(int index, int pixels);

private:
    QTextBlockFormat current() const;
    // A cursor over every paragraph the selection touches.
    QTextCursor selectedParagraphs() const;
    void merge(const QTextBlockFormat& change);
    void setTabs(const QList<QTextOption::Tab>& tabs);

    TRichEdit* m_edit;
};

// Prints a document under a title on the program's printer; the layer that
// owns the printer installs it.
using DocumentPrinter = std::function<void(const QTextDocument& document, const QString& title)>;
void setDocumentPrinter(DocumentPrinter printer);

class TRichEdit : public TMemo {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TRichEdit(TComponent* owner);
    ~TRichEdit() override;

    // Lines of the text that read and write RTF files.
    rtl::TStrings* RichLines() const { return m_richLines.get(); }
    bool PlainText() const { return m_plainText; }
    void SetPlainText(bool v) { m_plainText = v; }
    TTextAttributes* SelAttributes() const { return m_selAttributes; }
    TTextAttributes* DefAttributes() const { return m_defAttributes; }
    TParaAttributes* Paragraph() const { return m_paragraph; }
    // Position (from 0) of SearchStr within Length characters from StartPos, or -1.
    int FindText(const QString& searchStr, int startPos, int length, TSearchTypes options) const;
    // The whole text, formatted, on the printer; an error without one.
    void Print(const QString& caption) const;

    TNotifyEvent OnSelectionChange;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void selectionChanged();
    bool formatKey(int key, Qt::KeyboardModifiers modifiers);

    bool m_plainText = false;
    std::pair<int, int> m_selection{0, 0};
    std::unique_ptr<MemoStrings> m_richLines;
    TTextAttributes* m_selAttributes;
    TTextAttributes* m_defAttributes;
    TParaAttributes* m_paragraph;
};

} // namespace vcl
