#include "platform/vcl/ComboBox.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QCompleter>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace vcl {

void ComboBoxWidget::showPopup()
{
    if (onDropDown)
        onDropDown();
    QComboBox::showPopup();
}

void ComboBoxWidget::hidePopup()
{
    QComboBox::hidePopup();
    if (onCloseUp)
        onCloseUp();
}

const ClassInfo& TComboBox::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TComboBox>("TComboBox", &customClassInfo(u"TCustomComboBox"))
            .property("AutoCloseUp", &TComboBox::AutoCloseUp, &TComboBox::SetAutoCloseUp)
            .property("AutoComplete", &TComboBox::AutoComplete, &TComboBox::SetAutoComplete)
            .property("AutoCompleteDelay", &TComboBox::AutoCompleteDelay, &TComboBox::SetAutoCompleteDelay)
            .property("AutoDropDown", &TComboBox::AutoDropDown, &TComboBox::SetAutoDropDown)
            .enumeration("CharCase", "TEditCharCase", &TComboBox::CharCase, &TComboBox::SetCharCase)
            .property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount)
            .property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex)
            .strings("Items", &TComboBox::Items)
            .property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength)
            .property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted)
            .enumeration("Style", "TComboBoxStyle", &TComboBox::Style, &TComboBox::SetStyle)
            .property("Text", &TComboBox::Text, &TComboBox::SetText)
            .property("TextHint", &TComboBox::TextHint, &TComboBox::SetTextHint)
            .property("DroppedDown", &TComboBox::DroppedDown, &TComboBox::SetDroppedDown)
            .property("SelStart", &TComboBox::SelStart, &TComboBox::SetSelStart)
            .property("SelLength", &TComboBox::SelLength, &TComboBox::SetSelLength)
            .method("Clear", "procedure Clear", [](TComboBox& c, QVariantList&) { c.Clear(); return QVariant(); })
            .method("GetCount", "function GetCount: Integer",
                    [](TComboBox& c, QVariantList&) { return QVariant(c.GetCount()); })
            .method("SelectAll", "procedure SelectAll",
                    [](TComboBox& c, QVariantList&) { c.SelectAll(); return QVariant(); })
            .event("OnChange", &TComboBox::OnChange)
            .event("OnCloseUp", &TComboBox::OnCloseUp)
            .event("OnDropDown", &TComboBox::OnDropDown)
            .event("OnSelect", &TComboBox::OnSelect)
            .creatable()
            .build();
    return info;
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner, new ComboBoxWidget)
{
    makeInputControl();
    m_items = std::make_unique<ComboStrings>(Combo());
    SetColor(clWindow);
    Combo()->setInsertPolicy(QComboBox::NoInsert);
    Combo()->onDropDown = [this] {
        m_droppedDown = true;
        if (OnDropDown)
            OnDropDown(this);
    };
    Combo()->onCloseUp = [this] {
        m_droppedDown = false;
        if (OnCloseUp)
            OnCloseUp(this);
    };
    QObject::connect(Combo(), &QComboBox::activated, this, [this] {
        if (OnSelect)
            OnSelect(this);
        Change();
    });
    SetStyle(csDropDown);
    SetBounds(0, 0, 145, Combo()->sizeHint().height());
}

TComboBox::~TComboBox() = default;

ComboBoxWidget* TComboBox::Combo() const
{
    return static_cast<ComboBoxWidget*>(Widget());
}

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

int TComboBox::ItemIndex() const
{
    return Combo() ? Combo()->currentIndex() : -1;
}

void TComboBox::SetItemIndex(int index)
{
    if (Combo())
        Combo()->setCurrentIndex(index >= 0 && index < Combo()->count() ? index : -1);
}

QString TComboBox::Text() const
{
    return Combo() ? Combo()->currentText() : QString();
}

void TComboBox::SetText(const QString& text)
{
    if (!Combo())
        return;
    const int index = Combo()->findText(text, Qt::MatchFixedString);
    if (Combo()->isEditable()) {
        Combo()->setCurrentIndex(index);
        applyMaxLength(text.size());
        Combo()->setEditText(text);
    } else {
        Combo()->setCurrentIndex(index);
    }
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    m_style = style;
    if (!Combo())
        return;
    const bool editable = style == csDropDown || style == csSimple;
    if (editable == Combo()->isEditable())
        return;
    Combo()->setEditable(editable);
    if (editable)
        connectEditor();
}

// The editor of an editable style is a widget of its own: its keys, mouse
// and typing are the combo box's.
void TComboBox::connectEditor()
{
    QLineEdit* editor = Combo()->lineEdit();
    if (!editor)
        return;
    watch(editor);
    applyMaxLength(Text().size());
    SetAutoComplete(m_autoComplete);
    QObject::connect(editor, &QLineEdit::textEdited, this, [this, editor](const QString& text) {
        applyMaxLength(text.size());
        const QString cased = m_charCase == ecUpperCase   ? text.toUpper()
                              : m_charCase == ecLowerCase ? text.toLower()
                                                          : text;
        if (cased != text) {
            const int pos = editor->cursorPosition();
            editor->setText(cased);
            editor->setCursorPosition(pos);
        }
        if (m_autoDropDown && !m_droppedDown)
            Combo()->showPopup();
        Change();
    });
}

int TComboBox::DropDownCount() const
{
    return Combo() ? Combo()->maxVisibleItems() : 8;
}

void TComboBox::SetDropDownCount(int n)
{
    if (Combo())
        Combo()->setMaxVisibleItems(std::max(1, n));
}

void TComboBox::SetMaxLength(int n)
{
    m_maxLength = std::max(0, n);
    applyMaxLength(Text().size());
}

// As an edit's: the editor takes no more typing than MaxLength allows (0: no
// limit, where Qt's default would stop at 32767), but never cuts a text
// already there or set by the program.
void TComboBox::applyMaxLength(qsizetype textLength)
{
    if (Combo() && Combo()->lineEdit())
        Combo()->lineEdit()->setMaxLength(m_maxLength > 0 ? int(std::max<qsizetype>(m_maxLength, textLength))
                                                          : std::numeric_limits<int>::max());
}

void TComboBox::SetSorted(bool v)
{
    m_items->Sorted = v;
    if (v && Combo())
        Combo()->model()->sort(0);
}

void TComboBox::SetAutoComplete(bool v)
{
    m_autoComplete = v;
    if (!Combo() || !Combo()->isEditable())
        return;
    if (!v) {
        Combo()->setCompleter(nullptr);
    } else if (!Combo()->completer()) {
        auto* completer = new QCompleter(Combo()->model(), Combo());
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        Combo()->setCompleter(completer);
    }
}

QString TComboBox::TextHint() const
{
    return Combo() ? Combo()->placeholderText() : QString();
}

void TComboBox::SetTextHint(const QString& hint)
{
    if (Combo())
        Combo()->setPlaceholderText(hint);
}

void TComboBox::SetDroppedDown(bool v)
{
    if (!Combo() || v == m_droppedDown)
        return;
    if (v)
        Combo()->showPopup();
    else
        Combo()->hidePopup();
}

void TComboBox::Clear()
{
    m_items->Clear();
    if (Combo() && Combo()->isEditable())
        Combo()->clearEditText();
}

int TComboBox::SelStart() const
{
    QLineEdit* e = Combo() ? Combo()->lineEdit() : nullptr;
    if (!e)
        return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TComboBox::SetSelStart(int v)
{
    if (QLineEdit* e = Combo() ? Combo()->lineEdit() : nullptr)
        e->setCursorPosition(v);
}

int TComboBox::SelLength() const
{
    QLineEdit* e = Combo() ? Combo()->lineEdit() : nullptr;
    return e ? int(e->selectedText().size()) : 0;
}

void TComboBox::SetSelLength(int v)
{
    if (QLineEdit* e = Combo() ? Combo()->lineEdit() : nullptr)
        e->setSelection(SelStart(), v);
}

void TComboBox::SelectAll()
{
    if (QLineEdit* e = Combo() ? Combo()->lineEdit() : nullptr)
        e->selectAll();
}

} // namespace vcl
