#include "platform/vcl/RichEdit.h"

#include "platform/document/RichText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/CustomClasses.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>

#include <cmath>

namespace vcl {

namespace {

// The editor widget. Pasted formatted text takes the formatting an RTF file
// keeps, no more: what the user sees after pasting is what a save and a load
// give back (pictures and tables from a web page would vanish on saving).
class RichTextWidget : public QTextEdit {
protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        QTextDocument pasted;
        QByteArray rtf;
        for (const char* type : {"text/rtf", "application/rtf"})
            if (source->hasFormat(QLatin1String(type))) {
                rtf = source->data(QLatin1String(type));
                break;
            }
        if (rtf.isEmpty() && source->hasHtml()) {
            QTextDocument html;
            html.setHtml(source->html());
            rtf = document::writeRtf(html);
        }
        if (!rtf.isEmpty() && document::readRtf(rtf, pasted)) {
            textCursor().insertFragment(QTextDocumentFragment(&pasted));
            ensureCursorVisible();
        } else if (source->hasText()) {
            insertPlainText(source->text());
        }
    }
};

// The editor's lines, read from and written to files as RTF unless the
// editor holds plain text.
class RichEditStrings : public MemoStrings {
public:
    explicit RichEditStrings(TRichEdit* edit) : MemoStrings(edit->Editor()), m_edit(edit) {}
    const char* ClassName() const override { return "TRichEditStrings"; }

    void LoadFromStream(rtl::TStream& stream) override
    {
        const std::string bytes = stream.ReadRemaining();
        const QByteArray data(bytes.data(), qsizetype(bytes.size()));
        if (!m_edit->PlainText() && document::isRtf(data)) {
            QString error;
            if (!document::readRtf(data, *m_edit->Editor()->document(), &error))
                throw rtl::EStreamError(u"The RTF text is damaged: " + error.toStdU16String());
            return;
        }
        SetText(rtl::decodeText(bytes));
    }
    void SaveToStream(rtl::TStream& stream) const override
    {
        if (m_edit->PlainText()) {
            MemoStrings::SaveToStream(stream);
            return;
        }
        const QByteArray rtf = document::writeRtf(*m_edit->Editor()->document());
        stream.WriteBuffer(rtf.constData(), rtf.size());
    }

private:
    TRichEdit* m_edit;
};

QTextListFormat::Style listStyleOf(TNumberingStyle style)
{
    switch (style) {
    case nsBullet:
        return QTextListFormat::ListDisc;
    case nsArabicNumbers:
        return QTextListFormat::ListDecimal;
    case nsLoCaseLetter:
        return QTextListFormat::ListLowerAlpha;
    case nsUpCaseLetter:
        return QTextListFormat::ListUpperAlpha;
    case nsLoCaseRoman:
        return QTextListFormat::ListLowerRoman;
    case nsUpCaseRoman:
        return QTextListFormat::ListUpperRoman;
    case nsNone:
        break;
    }
    return QTextListFormat::ListStyleUndefined;
}

} // namespace

const ClassInfo& TTextAttributes::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTextAttributes>("TTextAttributes", &TPersistent::staticClassInfo())
            .property("Bold", &TTextAttributes::Bold, &TTextAttributes::SetBold)
            .color("Color", &TTextAttributes::Color, &TTextAttributes::SetColor)
            .property("Italic", &TTextAttributes::Italic, &TTextAttributes::SetItalic)
            .property("Name", &TTextAttributes::Name, &TTextAttributes::SetName)
            .property("Size", &TTextAttributes::Size, &TTextAttributes::SetSize)
            .property("StrikeOut", &TTextAttributes::StrikeOut, &TTextAttributes::SetStrikeOut)
            .setProperty("Style", "TFontStyles", "TFontStyle", &TTextAttributes::Style, &TTextAttributes::SetStyle)
            .property("Underline", &TTextAttributes::Underline, &TTextAttributes::SetUnderline)
            .build();
    return info;
}

TTextAttributes::TTextAttributes(TRichEdit* edit, Scope scope) : TPersistent(edit), m_edit(edit), m_scope(scope) {}

QTextCharFormat TTextAttributes::current() const
{
    TextEditor* editor = m_edit->Editor();
    const QTextCursor selection = editor->textCursor();
    if (m_scope == Scope::Selection && !selection.hasSelection())
        return editor->currentCharFormat();
    QTextCursor first(editor->document());
    first.setPosition(m_scope == Scope::Selection ? selection.selectionStart() + 1
                                                  : std::min(1, editor->document()->characterCount() - 1));
    return first.charFormat();
}

void TTextAttributes::merge(const QTextCharFormat& change)
{
    TextEditor* editor = m_edit->Editor();
    QTextCursor cursor = editor->textCursor();
    if (m_scope == Scope::AllText) {
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(change);
    } else if (cursor.hasSelection()) {
        cursor.mergeCharFormat(change);
    }
    editor->mergeCurrentCharFormat(change);
}

void TTextAttributes::SetBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    merge(f);
}

void TTextAttributes::SetItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    merge(f);
}

void TTextAttributes::SetUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    merge(f);
}

void TTextAttributes::SetStrikeOut(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    merge(f);
}

TFontStyles TTextAttributes::Style() const
{
    TFontStyles style = 0;
    if (Bold())
        style |= 1u << fsBold;
    if (Italic())
        style |= 1u << fsItalic;
    if (Underline())
        style |= 1u << fsUnderline;
    if (StrikeOut())
        style |= 1u << fsStrikeOut;
    return style;
}

void TTextAttributes::SetStyle(TFontStyles style)
{
    QTextCharFormat f;
    f.setFontWeight(inSet(style, fsBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(inSet(style, fsItalic));
    f.setFontUnderline(inSet(style, fsUnderline));
    f.setFontStrikeOut(inSet(style, fsStrikeOut));
    merge(f);
}

TColor TTextAttributes::Color() const
{
    const QTextCharFormat f = current();
    return f.foreground().style() == Qt::NoBrush ? clWindowText : fromQColor(f.foreground().color());
}

void TTextAttributes::SetColor(TColor color)
{
    QTextCharFormat f;
    const QColor c = toQColor(color);
    f.setForeground(c.isValid() ? QBrush(c) : QBrush());
    merge(f);
}

int TTextAttributes::Size() const
{
    const double points = current().fontPointSize();
    return int(std::lround(points > 0 ? points : m_edit->Editor()->document()->defaultFont().pointSizeF()));
}

void TTextAttributes::SetSize(int points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    merge(f);
}

QString TTextAttributes::Name() const
{
    const QStringList families = current().fontFamilies().toStringList();
    return families.isEmpty() ? m_edit->Editor()->document()->defaultFont().family() : families.first();
}

void TTextAttributes::SetName(const QString& name)
{
    if (name.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    merge(f);
}

const ClassInfo& TParaAttributes::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TParaAttributes>("TParaAttributes", &TPersistent::staticClassInfo())
            .enumeration("Alignment", "TAlignment", &TParaAttributes::Alignment, &TParaAttributes::SetAlignment)
            .property("FirstIndent", &TParaAttributes::FirstIndent, &TParaAttributes::SetFirstIndent)
            .property("LeftIndent", &TParaAttributes::LeftIndent, &TParaAttributes::SetLeftIndent)
            .enumeration("Numbering", "TNumberingStyle", &TParaAttributes::Numbering, &TParaAttributes::SetNumbering)
            .property("RightIndent", &TParaAttributes::RightIndent, &TParaAttributes::SetRightIndent)
            .property("TabCount", &TParaAttributes::TabCount, &TParaAttributes::SetTabCount)
            .build();
    return info;
}

TParaAttributes::TParaAttributes(TRichEdit* edit) : TPersistent(edit), m_edit(edit) {}

QTextBlockFormat TParaAttributes::current() const
{
    const QTextCursor selection = m_edit->Editor()->textCursor();
    return m_edit->Editor()->document()->findBlock(selection.selectionStart()).blockFormat();
}

QTextCursor TParaAttributes::selectedParagraphs() const
{
    const QTextCursor selection = m_edit->Editor()->textCursor();
    QTextCursor cursor(m_edit->Editor()->document());
    cursor.setPosition(selection.selectionStart());
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return cursor;
}

void TParaAttributes::merge(const QTextBlockFormat& change)
{
    selectedParagraphs().mergeBlockFormat(change);
}

TAlignment TParaAttributes::Alignment() const
{
    const Qt::Alignment a = current().alignment();
    return a & Qt::AlignHCenter ? taCenter : a & Qt::AlignRight ? taRightJustify : taLeftJustify;
}

void TParaAttributes::SetAlignment(TAlignment alignment)
{
    QTextBlockFormat f;
    f.setAlignment(alignment == taCenter ? Qt::AlignHCenter : alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
    merge(f);
}

// The paragraph's left margin counts the indent steps that Qt gives a
// paragraph taken out of a list by the keyboard, as RTF files count them.
int TParaAttributes::FirstIndent() const
{
    const QTextBlockFormat f = current();
    return int(std::lround(document::leftIndentPixels(f, *m_edit->Editor()->document()) + f.textIndent()));
}

void TParaAttributes::SetFirstIndent(int pixels)
{
    QTextBlockFormat f;
    f.setLeftMargin(pixels + LeftIndent());
    f.setIndent(0);
    merge(f);
}

int TParaAttributes::LeftIndent() const
{
    return int(std::lround(-current().textIndent()));
}

void TParaAttributes::SetLeftIndent(int pixels)
{
    const int first = FirstIndent();
    QTextBlockFormat f;
    f.setLeftMargin(first + pixels);
    f.setIndent(0);
    f.setTextIndent(-pixels);
    merge(f);
}

int TParaAttributes::RightIndent() const
{
    return int(std::lround(current().rightMargin()));
}

void TParaAttributes::SetRightIndent(int pixels)
{
    QTextBlockFormat f;
    f.setRightMargin(pixels);
    merge(f);
}

TNumberingStyle TParaAttributes::Numbering() const
{
    const QTextCursor selection = m_edit->Editor()->textCursor();
    const QTextList* list = m_edit->Editor()->document()->findBlock(selection.selectionStart()).textList();
    if (!list)
        return nsNone;
    for (TNumberingStyle style : {nsBullet, nsArabicNumbers, nsLoCaseLetter, nsUpCaseLetter, nsLoCaseRoman, nsUpCaseRoman})
        if (listStyleOf(style) == list->format().style())
            return style;
    return nsBullet;
}

void TParaAttributes::SetNumbering(TNumberingStyle style)
{
    QTextCursor cursor = selectedParagraphs();
    if (style == nsNone) {
        QTextDocument* document = m_edit->Editor()->document();
        for (QTextBlock block = document->findBlock(cursor.selectionStart());
             block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next())
            if (QTextList* list = block.textList()) {
                // Qt keeps a removed item where it stood by indenting it as
                // deep as the list was; the paragraph goes back to its margin.
                const int listIndent = list->format().indent();
                list->remove(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(std::max(0, format.indent() - listIndent));
                QTextCursor(block).setBlockFormat(format);
            }
        return;
    }
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        format.setStyle(listStyleOf(style));
        list->setFormat(format);
    } else
        cursor.createList(listStyleOf(style));
}

int TParaAttributes::TabCount() const
{
    return int(current().tabPositions().size());
}

void TParaAttributes::setTabs(const QList<QTextOption::Tab>& tabs)
{
    QTextBlockFormat f;
    f.setTabPositions(tabs);
    merge(f);
}

void TParaAttributes::SetTabCount(int count)
{
    QList<QTextOption::Tab> tabs = current().tabPositions();
    tabs.resize(std::clamp(count, 0, kMaxTabStops));
    setTabs(tabs);
}

int TParaAttributes::Tab(int index) const
{
    const QList<QTextOption::Tab> tabs = current().tabPositions();
    if (index < 0 || index >= tabs.size())
        throw rtl::EListError(u"List index out of bounds (" + rtl::toUtf16(std::to_string(index)) + u")");
    return int(std::lround(tabs[index].position));
}

void TParaAttributes::SetTab(int index, int pixels)
{
    QList<QTextOption::Tab> tabs = current().tabPositions();
    if (index < 0 || index >= tabs.size())
        throw rtl::EListError(u"List index out of bounds (" + rtl::toUtf16(std::to_string(index)) + u")");
    tabs[index].position = std::max(0, pixels);
    setTabs(tabs);
}

const ClassInfo& TRichEdit::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TRichEdit>("TRichEdit", &customClassInfo(u"TCustomRichEdit"))
            .object("DefAttributes", "TTextAttributes", &TRichEdit::DefAttributes)
            .strings("Lines", &TRichEdit::RichLines)
            .object("Paragraph", "TParaAttributes", &TRichEdit::Paragraph)
            .property("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText)
            .object("SelAttributes", "TTextAttributes", &TRichEdit::SelAttributes)
            .event("OnSelectionChange", &TRichEdit::OnSelectionChange)
            .method("Print", "procedure Print(const Caption: string)",
                    [](TRichEdit& r, QVariantList& a) {
                        r.Print(a.value(0).toString());
                        return QVariant();
                    })
            .method("FindText",
                    "function FindText(const SearchStr: string; StartPos, Length: Integer; Options: TSearchTypes): "
                    "Integer",
                    [](TRichEdit& r, QVariantList& a) {
                        return QVariant(r.FindText(a.value(0).toString(), a.value(1).toInt(), a.value(2).toInt(),
                                                   a.value(3).toUInt()));
                    })
            .creatable()
            .build();
    return info;
}

TRichEdit::TRichEdit(TComponent* owner)
    : TMemo(owner, makeTextEditor<RichTextWidget>()),
      m_richLines(std::make_unique<RichEditStrings>(this)),
      m_selAttributes(new TTextAttributes(this, TTextAttributes::Scope::Selection)),
      m_defAttributes(new TTextAttributes(this, TTextAttributes::Scope::AllText)),
      m_paragraph(new TParaAttributes(this))
{
    Editor()->onSelectionChanged(this, [this] { selectionChanged(); });
}

TRichEdit::~TRichEdit() = default;

int TRichEdit::FindText(const QString& searchStr, int startPos, int length, TSearchTypes options) const
{
    const QString text = Text();
    startPos = std::clamp(startPos, 0, int(text.size()));
    const QString range = text.mid(startPos, std::max(0, length));
    if (searchStr.isEmpty())
        return -1;
    QString pattern = QRegularExpression::escape(searchStr);
    if (inSet(options, stWholeWord))
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    QRegularExpression re(pattern, inSet(options, stMatchCase) ? QRegularExpression::NoPatternOption
                                                              : QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(range);
    return m.hasMatch() ? startPos + int(m.capturedStart()) : -1;
}

// The caret and the selection move together in one edit, and Qt tells of
// each: the script hears of every new selection once.
void TRichEdit::selectionChanged()
{
    const QTextCursor cursor = Editor()->textCursor();
    const std::pair<int, int> now{cursor.anchor(), cursor.position()};
    if (now == m_selection)
        return;
    m_selection = now;
    if (OnSelectionChange)
        OnSelectionChange(this);
}

bool TRichEdit::formatKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (ReadOnly() || !(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (modifiers & Qt::ShiftModifier) {
        if (key != Qt::Key_L)
            return false;
        m_paragraph->SetNumbering(m_paragraph->Numbering() == nsNone ? nsBullet : nsNone);
        return true;
    }
    switch (key) {
    case Qt::Key_B:
        m_selAttributes->SetBold(!m_selAttributes->Bold());
        return true;
    case Qt::Key_I:
        m_selAttributes->SetItalic(!m_selAttributes->Italic());
        return true;
    case Qt::Key_U:
        m_selAttributes->SetUnderline(!m_selAttributes->Underline());
        return true;
    case Qt::Key_L:
        m_paragraph->SetAlignment(taLeftJustify);
        return true;
    case Qt::Key_E:
        m_paragraph->SetAlignment(taCenter);
        return true;
    case Qt::Key_R:
        m_paragraph->SetAlignment(taRightJustify);
        return true;
    default:
        return false;
    }
}

bool TRichEdit::filterEvent(QObject* watched, QEvent* event)
{
    if (TMemo::filterEvent(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return formatKey(key->key(), key->modifiers());
}

namespace {

DocumentPrinter& documentPrinter()
{
    static DocumentPrinter printer;
    return printer;
}

} // namespace

void setDocumentPrinter(DocumentPrinter printer)
{
    documentPrinter() = std::move(printer);
}

void TRichEdit::Print(const QString& caption) const
{
    if (!documentPrinter())
        throw rtl::Exception(u"There is no printer to print on", "EPrinter");
    documentPrinter()(*Editor()->document(), caption);
}

} // namespace vcl
