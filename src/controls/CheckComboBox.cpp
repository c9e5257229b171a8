/*
 * Adds a check-list mode to the platform combo box. The constructor installs ItemDelegate to draw
 * a check box on each row and ListEventFilter on the drop-down list to turn clicks and the space
 * key into toggleCheck calls. It also chains listOpening and listClosed in front of any drop-down
 * and close-up handlers already set. Check flags live in m_checked, which checkedFlags fits to the
 * item count on each access, and the check setters end in refreshCaption, which rebuilds
 * m_caption, m_selectedCount and the edit text. Caption and SetCaption follow m_checkCombo to read
 * either the checks or the single selected item.
 */
#include "controls/CheckComboBox.h"

#include "platform/vcl/ClassBuilder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace zentra::controls {

namespace {
// Space between an item's check box and its text.
constexpr int checkTextGap = 4;
} // namespace

// In check-list mode a left click inside the open list (not on its scroll
// bar) or the space key toggles a check; the list keeps its selection and
// stays open.
class TCheckComboBox::ListEventFilter : public QObject {
public:
    explicit ListEventFilter(TCheckComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Outside check-list mode every event passes on, so the list works as an ordinary
        // drop-down.
        if (!m_combo->MultiSelect())
            return false;
        QAbstractItemView* view = m_combo->Combo()->view();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            // The filter sits on both the view and its viewport; mouse events count only on the
            // viewport, the item area, while key presses arrive at the view.
            if (watched != view->viewport())
                return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            // Press and double click are swallowed too, so the combo box neither picks the item
            // nor closes the list, and only a release toggles. A double click brings two releases
            // and so toggles twice, leaving the check as it was.
            if (event->type() == QEvent::MouseButtonRelease) {
                const QModelIndex index = view->indexAt(mouse->position().toPoint());
                if (index.isValid())
                    m_combo->toggleCheck(index.row());
            }
            return true;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
                const QModelIndex index = view->currentIndex();
                if (index.isValid())
                    m_combo->toggleCheck(index.row());
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    TCheckComboBox* m_combo;
};

// Draws the items: the author's handler when set, else in check-list mode a
// check box and the text after it, else the text alone.
class TCheckComboBox::ItemDelegate : public QStyledItemDelegate {
public:
    explicit ItemDelegate(TCheckComboBox* combo) : QStyledItemDelegate(combo->Combo()), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (m_combo->OnDrawItem) {
            m_combo->OnDrawItem(*painter, option.rect, index.row());
            return;
        }
        if (!m_combo->MultiSelect()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The text is cleared so the style paints only the row background and selection; the text
        // is drawn by hand after the box.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        QStyleOptionButton box;
        const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, item.widget);
        // The box is centred on the row, 2 pixels in: for a row from y 0 to 19 and an indicator
        // size of 13, the centre is 9 and the box top 3.
        box.rect = QRect(option.rect.left() + 2, option.rect.center().y() - size / 2, size, size);
        box.state = QStyle::State_Enabled | (m_combo->ItemsChecked(index.row()) ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, item.widget);

        // With row left 0, box left 2 and size 13, the box's right edge is 14 and the text starts
        // at x 18.
        const QRect textRect = option.rect.adjusted(box.rect.right() - option.rect.left() + checkTextGap, 0, 0, 0);
        painter->save();
        // Selected rows take the highlighted text colour so the text stays readable; save and
        // restore keep this pen out of later rows.
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    TCheckComboBox* m_combo;
};

TCheckComboBox::TCheckComboBox(vcl::TComponent* owner) : vcl::TComboBox(owner)
{
    Combo()->setItemDelegate(new ItemDelegate(this));
    m_listFilter = new ListEventFilter(this);
    Combo()->view()->viewport()->installEventFilter(m_listFilter);
    Combo()->view()->installEventFilter(m_listFilter);

    // Handlers already set are moved into the wrappers and run after listOpening and listClosed.
    auto opening = std::move(Combo()->onDropDown);
    Combo()->onDropDown = [this, opening] {
        listOpening();
        if (opening)
            opening();
    };
    auto closed = std::move(Combo()->onCloseUp);
    Combo()->onCloseUp = [this, closed] {
        listClosed();
        if (closed)
            closed();
    };
}

// The filter goes first: the list still sends events while the base class
// takes the widgets down, and it must not see a half-destroyed combo box.
TCheckComboBox::~TCheckComboBox()
{
    delete m_listFilter;
}

void TCheckComboBox::SetMultiSelect(bool on)
{
    // The early return keeps a second SetMultiSelect(true) from storing csDropDown over the
    // remembered style.
    if (on == m_checkCombo)
        return;
    m_checkCombo = on;
    if (on) {
        // The current style is kept for switching back; index -1 clears the single selection so
        // the edit part shows only the checked texts.
        m_plainStyle = Style();
        SetStyle(vcl::csDropDown);
        SetAutoComplete(false);
        if (QLineEdit* editor = Combo()->lineEdit())
            editor->setReadOnly(true);
        Combo()->setCurrentIndex(-1);
        refreshCaption();
    } else {
        if (QLineEdit* editor = Combo()->lineEdit())
            editor->setReadOnly(false);
        SetStyle(m_plainStyle);
    }
}

// Flags are tied to positions, not items: with items 0 and 2 of three checked, appending an item
// gives true, false, true, false. The method is const and adjusts the mutable list.
QList<bool>& TCheckComboBox::checkedFlags() const
{
    const int count = GetCount();
    if (m_checked.size() > count)
        m_checked.resize(count);
    while (m_checked.size() < count)
        m_checked.append(false);
    return m_checked;
}

bool TCheckComboBox::ItemsChecked(int index) const
{
    const QList<bool>& flags = checkedFlags();
    return index >= 0 && index < flags.size() && flags[index];
}

void TCheckComboBox::SetItemsChecked(int index, bool checked)
{
    QList<bool>& flags = checkedFlags();
    if (index < 0 || index >= flags.size())
        return;
    // With TopEmptyItem, item 0 stands for all, so its check is copied to every flag. The caption
    // is rebuilt before Change, so change handlers read the new Caption and SelectedCount.
    if (index == 0 && m_firstEmptyItem)
        flags.fill(checked);
    flags[index] = checked;
    refreshCaption();
    Change();
    Combo()->view()->viewport()->update();
}

void TCheckComboBox::toggleCheck(int index)
{
    SetItemsChecked(index, !ItemsChecked(index));
}

void TCheckComboBox::SetAllCheckBoxes(bool checked)
{
    QList<bool>& flags = checkedFlags();
    bool changed = false;
    for (bool& flag : flags) {
        // changed is worked out before the flag is overwritten; when every flag already matched,
        // no event is raised.
        changed = changed || flag != checked;
        flag = checked;
    }
    if (!changed)
        return;
    refreshCaption();
    Change();
    Combo()->view()->viewport()->update();
}

QString TCheckComboBox::Caption() const
{
    if (m_checkCombo)
        return m_caption;
    const int index = ItemIndex();
    return index >= 0 ? Combo()->itemText(index) : QString();
}

void TCheckComboBox::SetCaption(const QString& caption)
{
    if (!m_checkCombo) {
        // MatchFixedString compares whole texts regardless of case; no match gives -1.
        SetItemIndex(Combo()->findText(caption, Qt::MatchFixedString));
        return;
    }
    // Each item not named is unchecked: for items A, b and C, the caption "a, B" checks A and b.
    // Unlike SetItemsChecked, no change event follows.
    QStringList parts = caption.split(QLatin1Char(','));
    for (QString& part : parts)
        part = part.trimmed();
    QList<bool>& flags = checkedFlags();
    for (int i = 0; i < flags.size(); ++i)
        flags[i] = parts.contains(Combo()->itemText(i), Qt::CaseInsensitive);
    refreshCaption();
}

void TCheckComboBox::refreshCaption()
{
    if (!m_checkCombo)
        return;
    const QList<bool>& flags = checkedFlags();
    QStringList texts;
    // Items "", A, B and C with 0, 1 and 3 checked give "A,C" and a count of 2; no space follows
    // the comma.
    const int first = m_firstEmptyItem ? 1 : 0;
    for (int i = first; i < flags.size(); ++i)
        if (flags[i])
            texts << Combo()->itemText(i);
    m_caption = texts.join(QLatin1Char(','));
    m_selectedCount = int(texts.size());
    if (QLineEdit* editor = Combo()->lineEdit())
        editor->setText(m_caption);
}

// Leaving the control shows the checked texts again; a click on the
// read-only text of a check list opens or closes the list.
bool TCheckComboBox::filterEvent(QObject* watched, QEvent* event)
{
    // The caption is restored before the base class handles the event, and the click opens or
    // closes the list after the base class has seen the press.
    if (event->type() == QEvent::FocusOut)
        refreshCaption();
    const bool consumed = vcl::TComboBox::filterEvent(watched, event);
    if (m_checkCombo && event->type() == QEvent::MouseButtonPress && watched == Combo()->lineEdit()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        SetDroppedDown(!DroppedDown());
    return consumed;
}

void TCheckComboBox::listOpening()
{
    if (m_autoWidth)
        applyAutoWidth();
}

void TCheckComboBox::listClosed()
{
    refreshCaption();
}

// The list is as wide as its widest text, and never narrower than the
// control (both counting the list's scroll bar).
void TCheckComboBox::applyAutoWidth()
{
    const QFontMetrics metrics(Combo()->font());
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(Combo()->itemText(i)));
    const int scrollBar = Combo()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Combo());
    // For a width of 120, a 16-pixel scroll bar and widest text 150, this gives max(150, 104) + 16
    // = 166; with widest text 80 it gives 120, the control's own width.
    const int width = std::max(widest, Width() - scrollBar) + scrollBar;
    Combo()->view()->setMinimumWidth(width);
}

const vcl::ClassInfo& TCheckComboBox::staticClassInfo()
{
    using T = TCheckComboBox;
    // Built once, on the first call. With no argument given, a.value(0) is an invalid QVariant, so
    // SetAllCheckBoxes unchecks every box.
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TCheckComboBox", &vcl::TComboBox::staticClassInfo())
        .property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect)
        .property("TopEmptyItem", &T::TopEmptyItem, &T::SetTopEmptyItem)
        .property("AutoWidth", &T::AutoWidth, &T::SetAutoWidth)
        .property("Caption", &T::Caption, &T::SetCaption)
        .readOnly("SelectedCount", &T::SelectedCount)
        .method("SetAllCheckBoxes", "procedure SetAllCheckBoxes(const Checked: boolean)",
                [](T& c, QVariantList& a) {
                    c.SetAllCheckBoxes(a.value(0).toBool());
                    return QVariant();
                })
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
