#include "platform/vcl/ControlStrings.h"
#include "platform/vcl/Memo.h"

#include <QComboBox>
#include <QListWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace vcl {

namespace {

QString q(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// Where a sorted list puts a new item: after every item that is not greater.
template <class TextAt>
int sortedPosition(int count, const QString& s, TextAt textAt)
{
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (QString::compare(textAt(mid), s, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

int MemoStrings::Count() const
{
    const QTextDocument* doc = m_editor->document();
    int count = doc->blockCount();
    if (doc->lastBlock().text().isEmpty())
        --count;
    return count;
}

std::u16string MemoStrings::Get(int index) const
{
    if (index < 0 || index >= Count())
        indexError(index);
    return m_editor->document()->findBlockByNumber(index).text().toStdU16String();
}

// A line too long to wrap at word boundaries switches the editor to wrapping
// anywhere before it goes in, not after the editor has laid it out once.
void MemoStrings::fitWrapModeFor(const QString& line)
{
    if (hasOverlongWord(line))
        m_editor->setWordWrapMode(QTextOption::WrapAnywhere);
}

void MemoStrings::Put(int index, std::u16string_view s)
{
    if (index < 0 || index >= Count())
        indexError(index);
    fitWrapModeFor(q(s));
    QTextCursor cursor(m_editor->document()->findBlockByNumber(index));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(q(s));
}

void MemoStrings::InsertObject(int index, std::u16string_view s, ObjectRef)
{
    const int count = Count();
    if (index < 0 || index > count)
        indexError(index);
    fitWrapModeFor(q(s));
    QTextDocument* doc = m_editor->document();
    if (index < count) {
        QTextCursor cursor(doc->findBlockByNumber(index));
        cursor.insertText(q(s) + QLatin1Char('\n'));
        return;
    }
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    const bool endsWithBreak = doc->lastBlock().text().isEmpty();
    cursor.insertText((endsWithBreak ? QString() : QStringLiteral("\n")) + q(s) + QLatin1Char('\n'));
}

void MemoStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        indexError(index);
    QTextBlock block = m_editor->document()->findBlockByNumber(index);
    QTextCursor cursor(block);
    if (block.next().isValid()) {
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (block.previous().isValid()) {
            cursor.setPosition(block.previous().position() + block.previous().length() - 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
    }
    cursor.removeSelectedText();
}

void MemoStrings::Clear()
{
    m_editor->clear();
}

int ComboStrings::Count() const
{
    return m_combo->count();
}

std::u16string ComboStrings::Get(int index) const
{
    if (index < 0 || index >= Count())
        indexError(index);
    return m_combo->itemText(index).toStdU16String();
}

void ComboStrings::Put(int index, std::u16string_view s)
{
    if (index < 0 || index >= Count())
        indexError(index);
    m_combo->setItemText(index, q(s));
}

ObjectRef ComboStrings::GetObject(int index) const
{
    if (index < 0 || index >= Count())
        indexError(index);
    return m_combo->itemData(index).toLongLong();
}

void ComboStrings::PutObject(int index, ObjectRef object)
{
    if (index < 0 || index >= Count())
        indexError(index);
    m_combo->setItemData(index, qlonglong(object));
}

void ComboStrings::InsertObject(int index, std::u16string_view s, ObjectRef object)
{
    if (index < 0 || index > Count())
        indexError(index);
    m_combo->insertItem(index, q(s), qlonglong(object));
}

int ComboStrings::AddObject(std::u16string_view s, ObjectRef object)
{
    const QString text = q(s);
    const int index = Sorted ? sortedPosition(Count(), text, [this](int i) { return m_combo->itemText(i); })
                             : Count();
    m_combo->insertItem(index, text, qlonglong(object));
    return index;
}

void ComboStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        indexError(index);
    m_combo->removeItem(index);
}

void ComboStrings::Clear()
{
    m_combo->clear();
}

int ListBoxStrings::Count() const
{
    return m_list->count();
}

std::u16string ListBoxStrings::Get(int index) const
{
    if (index < 0 || index >= Count())
        indexError(index);
    return m_list->item(index)->text().toStdU16String();
}

void ListBoxStrings::Put(int index, std::u16string_view s)
{
    if (index < 0 || index >= Count())
        indexError(index);
    m_list->item(index)->setText(q(s));
}

ObjectRef ListBoxStrings::GetObject(int index) const
{
    if (index < 0 || index >= Count())
        indexError(index);
    return m_list->item(index)->data(Qt::UserRole).toLongLong();
}

void ListBoxStrings::PutObject(int index, ObjectRef object)
{
    if (index < 0 || index >= Count())
        indexError(index);
    m_list->item(index)->setData(Qt::UserRole, qlonglong(object));
}

void ListBoxStrings::InsertObject(int index, std::u16string_view s, ObjectRef object)
{
    if (index < 0 || index > Count())
        indexError(index);
    auto* item = new QListWidgetItem(q(s));
    item->setData(Qt::UserRole, qlonglong(object));
    m_list->insertItem(index, item);
}

int ListBoxStrings::AddObject(std::u16string_view s, ObjectRef object)
{
    const QString text = q(s);
    const int index = Sorted ? sortedPosition(Count(), text, [this](int i) { return m_list->item(i)->text(); })
                             : Count();
    InsertObject(index, s, object);
    return index;
}

void ListBoxStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        indexError(index);
    delete m_list->takeItem(index);
}

void ListBoxStrings::Clear()
{
    m_list->clear();
}

} // namespace vcl
