#pragma once
// The editing operations a memo needs from its Qt editor, over both editor
// classes: a memo edits plain text in a QPlainTextEdit, whose layout draws
// lines only; a rich edit uses a QTextEdit, whose layout draws paragraph
// formats (alignment, indents, lists) as well. Both hold a QTextDocument.
#include <QAbstractScrollArea>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace vcl {

class TextEditor {
public:
    virtual ~TextEditor() = default;

    virtual QAbstractScrollArea* widget() const = 0;
    virtual QTextDocument* document() const = 0;
    virtual QTextCursor textCursor() const = 0;
    virtual void setTextCursor(const QTextCursor& cursor) = 0;
    virtual QString toPlainText() const = 0;
    virtual void setPlainText(const QString& text) = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool on) = 0;
    virtual void setTabChangesFocus(bool on) = 0;
    // Lines wrap at the widget's width, or not at all.
    virtual void setWrapsToWidth(bool on) = 0;
    virtual void setWordWrapMode(QTextOption::WrapMode mode) = 0;
    virtual QTextCharFormat currentCharFormat() const = 0;
    virtual void mergeCurrentCharFormat(const QTextCharFormat& format) = 0;
    virtual void clear() = 0;
    virtual void selectAll() = 0;
    virtual void copy() = 0;
    virtual void cut() = 0;
    virtual void paste() = 0;
    virtual void onTextChanged(QObject* context, std::function<void()> handler) = 0;
    virtual void onSelectionChanged(QObject* context, std::function<void()> handler) = 0;
};

// The editor over a widget of class W (QPlainTextEdit or QTextEdit), which
// the control owns through its widget tree.
template <class W>
class TextEditorOf final : public TextEditor {
public:
    explicit TextEditorOf(W* w) : m_w(w) {}

    QAbstractScrollArea* widget() const override { return m_w; }
    QTextDocument* document() const override { return m_w->document(); }
    QTextCursor textCursor() const override { return m_w->textCursor(); }
    void setTextCursor(const QTextCursor& cursor) override { m_w->setTextCursor(cursor); }
    QString toPlainText() const override { return m_w->toPlainText(); }
    void setPlainText(const QString& text) override { m_w->setPlainText(text); }
    bool isReadOnly() const override { return m_w->isReadOnly(); }
    void setReadOnly(bool on) override { m_w->setReadOnly(on); }
    void setTabChangesFocus(bool on) override { m_w->setTabChangesFocus(on); }
    void setWrapsToWidth(bool on) override { m_w->setLineWrapMode(on ? W::WidgetWidth : W::NoWrap); }
    void setWordWrapMode(QTextOption::WrapMode mode) override { m_w->setWordWrapMode(mode); }
    QTextCharFormat currentCharFormat() const override { return m_w->currentCharFormat(); }
    void mergeCurrentCharFormat(const QTextCharFormat& format) override { m_w->mergeCurrentCharFormat(format); }
    void clear() override { m_w->clear(); }
    void selectAll() override { m_w->selectAll(); }
    void copy() override { m_w->copy(); }
    void cut() override { m_w->cut(); }
    void paste() override { m_w->paste(); }
    void onTextChanged(QObject* context, std::function<void()> handler) override
    {
        QObject::connect(m_w, &W::textChanged, context, std::move(handler));
    }
    void onSelectionChanged(QObject* context, std::function<void()> handler) override
    {
        QObject::connect(m_w, &W::cursorPositionChanged, context, handler);
        QObject::connect(m_w, &W::selectionChanged, context, std::move(handler));
    }

private:
    W* m_w;
};

template <class W>
std::unique_ptr<TextEditor> makeTextEditor()
{
    return std::make_unique<TextEditorOf<W>>(new W);
}

} // namespace vcl
