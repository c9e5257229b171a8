#include "platform/vcl/Menus.h"

#include "platform/vcl/ActionList.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <stdexcept>

namespace vcl {

namespace {

QString stripAmpersands(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

QKeySequence toKeySequence(TShortCut shortCut)
{
    if (shortCut == 0)
        return {};
    const int key = toQtKey(shortCut & 0xFF);
    if (key == Qt::Key_unknown)
        return {};
    TShiftState shift = 0;
    if (shortCut & scShift)
        shift |= 1u << ssShift;
    if (shortCut & scCtrl)
        shift |= 1u << ssCtrl;
    if (shortCut & scAlt)
        shift |= 1u << ssAlt;
    return QKeySequence(QKeyCombination(toModifiers(shift), Qt::Key(key)));
}

} // namespace

TShortCut ShortCut(int virtualKey, TShiftState shift)
{
    TShortCut result = virtualKey & 0xFF;
    if (inSet(shift, ssShift))
        result |= scShift;
    if (inSet(shift, ssCtrl))
        result |= scCtrl;
    if (inSet(shift, ssAlt))
        result |= scAlt;
    return result;
}

QString ShortCutToText(TShortCut shortCut)
{
    const int key = toQtKey(shortCut & 0xFF);
    if (shortCut == 0 || key == Qt::Key_unknown)
        return {};
    QString text;
    if (shortCut & scShift)
        text += QLatin1String("Shift+");
    if (shortCut & scCtrl)
        text += QLatin1String("Ctrl+");
    if (shortCut & scAlt)
        text += QLatin1String("Alt+");
    return text + QKeySequence(key).toString(QKeySequence::PortableText);
}

TShortCut TextToShortCut(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('+'));
    if (text.endsWith(QLatin1String("++"))) { // the "+" key itself
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    const QString keyName = parts.takeLast().trimmed();
    TShiftState shift = 0;
    for (const QString& part : parts) {
        const QString name = part.trimmed().toLower();
        if (name == QLatin1String("shift"))
            shift |= 1u << ssShift;
        else if (name == QLatin1String("ctrl"))
            shift |= 1u << ssCtrl;
        else if (name == QLatin1String("alt"))
            shift |= 1u << ssAlt;
        else
            return 0;
    }
    const QKeySequence sequence = QKeySequence::fromString(keyName, QKeySequence::PortableText);
    if (sequence.count() != 1)
        return 0;
    const int key = toVirtualKey(sequence[0].key());
    return key ? ShortCut(key, shift) : 0;
}

namespace {

// A position for Delete (up to Count - 1) or Insert (up to Count); others are an error.
int checkedIndex(int index, int last)
{
    if (index < 0 || index > last)
        throw std::out_of_range("Menu index out of range (" + std::to_string(index) + ")");
    return index;
}

} // namespace

const ClassInfo& TMenuItem::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TMenuItem>("TMenuItem", &TComponent::staticClassInfo())
            .object("Action", "TAction", &TMenuItem::LinkedAction, &TMenuItem::SetLinkedAction)
            .property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
            .property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
            .property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
            .property("Default", &TMenuItem::Default, &TMenuItem::SetDefault)
            .property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
            .property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
            .property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
            .property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
            .property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
            .property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
            .property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
            .readOnly("Count", &TMenuItem::Count)
            .readOnly("MenuIndex", &TMenuItem::MenuIndex)
            .object("Parent", "TMenuItem", &TMenuItem::Parent)
            .method("Click", "procedure Click", [](TMenuItem& m, QVariantList&) { m.Click(); return QVariant(); })
            .method("Add", "procedure Add(Item: TMenuItem)",
                    [](TMenuItem& m, QVariantList& a) {
                        m.Add(dynamic_cast<TMenuItem*>(a.value(0).value<TPersistent*>()));
                        return QVariant();
                    })
            .method("Delete", "procedure Delete(Index: Integer)",
                    [](TMenuItem& m, QVariantList& a) {
                        m.Delete(checkedIndex(a.value(0).toInt(), m.Count() - 1));
                        return QVariant();
                    })
            .method("Insert", "procedure Insert(Index: Integer; Item: TMenuItem)",
                    [](TMenuItem& m, QVariantList& a) {
                        m.Insert(checkedIndex(a.value(0).toInt(), m.Count()),
                                 dynamic_cast<TMenuItem*>(a.value(1).value<TPersistent*>()));
                        return QVariant();
                    })
            .method("Remove", "procedure Remove(Item: TMenuItem)",
                    [](TMenuItem& m, QVariantList& a) {
                        m.Remove(dynamic_cast<TMenuItem*>(a.value(0).value<TPersistent*>()));
                        return QVariant();
                    })
            .method("IndexOf", "function IndexOf(Item: TMenuItem): Integer",
                    [](TMenuItem& m, QVariantList& a) {
                        return QVariant(m.IndexOf(dynamic_cast<TMenuItem*>(a.value(0).value<TPersistent*>())));
                    })
            .method("Clear", "procedure Clear", [](TMenuItem& m, QVariantList&) { m.Clear(); return QVariant(); })
            .method("Find", "function Find(ACaption: string): TMenuItem",
                    [](TMenuItem& m, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(m.Find(a.value(0).toString())));
                    })
            .event("OnClick", &TMenuItem::OnClick)
            .creatable()
            .build();
    return info;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), m_action(new QAction)
{
    QObject::connect(m_action, &QAction::triggered, this, [this] {
        // Qt toggles checkable actions itself; the item's own state rules.
        m_action->setChecked(m_checked);
        Click();
    });
}

TMenuItem::~TMenuItem()
{
    if (m_parentItem)
        m_parentItem->Remove(this);
    const auto children = m_items;
    for (TMenuItem* child : children) {
        child->m_parentItem = nullptr;
        if (!child->Owner())
            delete child;
    }
    delete m_subMenu;
    delete m_action;
}

void TMenuItem::SetCaption(const QString& caption)
{
    m_caption = caption;
    m_action->setSeparator(IsLine());
    m_action->setText(caption);
    if (m_subMenu)
        m_subMenu->setTitle(caption);
    changed();
}

void TMenuItem::SetChecked(bool v)
{
    if (v && m_radioItem && m_parentItem) {
        for (TMenuItem* sibling : m_parentItem->m_items)
            if (sibling != this && sibling->m_radioItem && sibling->m_groupIndex == m_groupIndex)
                sibling->SetChecked(false);
    }
    m_checked = v;
    m_action->setCheckable(m_checked || m_autoCheck || m_radioItem);
    m_action->setChecked(v);
}

void TMenuItem::SetEnabled(bool v)
{
    m_enabled = v;
    m_action->setEnabled(v);
}

void TMenuItem::SetVisible(bool v)
{
    m_visible = v;
    m_action->setVisible(v);
    changed();
}

void TMenuItem::SetAutoCheck(bool v)
{
    m_autoCheck = v;
    m_action->setCheckable(m_checked || m_autoCheck || m_radioItem);
}

void TMenuItem::SetRadioItem(bool v)
{
    m_radioItem = v;
    m_action->setCheckable(m_checked || m_autoCheck || m_radioItem);
}

void TMenuItem::SetDefault(bool v)
{
    m_default = v;
    QFont f = m_action->font();
    f.setBold(v);
    m_action->setFont(f);
}

void TMenuItem::SetShortCut(TShortCut shortCut)
{
    m_shortCut = shortCut;
    m_action->setShortcut(toKeySequence(shortCut));
}

void TMenuItem::SetHint(const QString& hint)
{
    m_hint = hint;
    m_action->setStatusTip(hint);
}

void TMenuItem::SetImageIndex(int index)
{
    m_imageIndex = index;
    applyImage();
}

void TMenuItem::applyImage()
{
    TMenu* menu = GetParentMenu();
    TImageList* images = menu ? menu->Images() : nullptr;
    m_action->setIcon(images ? images->Icon(m_imageIndex) : QIcon());
    for (TMenuItem* child : m_items)
        child->applyImage();
}

TMenuItem* TMenuItem::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)] : nullptr;
}

int TMenuItem::MenuIndex() const
{
    return m_parentItem ? m_parentItem->IndexOf(this) : -1;
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

TMenuItem* TMenuItem::Find(const QString& caption) const
{
    const QString wanted = stripAmpersands(caption);
    for (TMenuItem* item : m_items)
        if (stripAmpersands(item->m_caption).compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this || item->m_parentItem == this)
        return;
    for (const TMenuItem* p = this; p; p = p->m_parentItem)
        if (p == item)
            return; // an item cannot hold its own ancestor
    if (item->m_parentItem)
        item->m_parentItem->Remove(item);
    index = std::clamp(index, 0, Count());
    ensureSubMenu();
    QAction* before = index < Count() ? m_items[size_t(index)]->m_action : nullptr;
    m_subMenu->insertAction(before, item->m_action);
    m_items.insert(m_items.begin() + index, item);
    item->m_parentItem = this;
    item->applyImage();
    changed();
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    if (m_subMenu)
        m_subMenu->removeAction(item->m_action);
    item->m_parentItem = nullptr;
    changed();
}

void TMenuItem::Delete(int index)
{
    if (TMenuItem* item = Items(index)) {
        Remove(item);
        delete item;
    }
}

void TMenuItem::Clear()
{
    while (Count() > 0)
        Delete(Count() - 1);
}

void TMenuItem::Click()
{
    if (!m_enabled)
        return;
    if (m_autoCheck)
        SetChecked(m_radioItem ? true : !m_checked);
    if (OnClick)
        OnClick(this);
    else if (m_linkedAction)
        m_linkedAction->Execute();
}

TAction* TMenuItem::LinkedAction() const
{
    return m_linkedAction;
}

void TMenuItem::SetLinkedAction(TAction* action)
{
    TAction::link(this, m_linkedAction, action, OnClick);
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* root = this;
    while (root->m_parentItem)
        root = root->m_parentItem;
    return root->m_menu;
}

void TMenuItem::ensureSubMenu()
{
    if (m_subMenu)
        return;
    m_subMenu = new QMenu;
    m_subMenu->setTitle(m_caption);
    m_action->setMenu(m_subMenu);
}

void TMenuItem::changed()
{
    if (TMenu* menu = GetParentMenu(); menu && menu->OnItemsChanged)
        menu->OnItemsChanged();
}

const ClassInfo& TMenu::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TMenu>("TMenu", &TComponent::staticClassInfo())
                                       .object("Images", "TImageList", &TMenu::Images, &TMenu::SetImages)
                                       .object("Items", "TMenuItem", &TMenu::Items)
                                       .build();
    return info;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), m_items(new TMenuItem)
{
    m_items->m_menu = this;
    m_items->ensureSubMenu();
}

TMenu::~TMenu()
{
    delete m_items;
}

TImageList* TMenu::Images() const
{
    return m_images;
}

void TMenu::SetImages(TImageList* images)
{
    m_images = images;
    m_items->applyImage();
}

const ClassInfo& TMainMenu::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TMainMenu>("TMainMenu", &TMenu::staticClassInfo()).creatable().build();
    return info;
}

const ClassInfo& TPopupMenu::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TPopupMenu>("TPopupMenu", &TMenu::staticClassInfo())
            .property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
            .method("Popup", "procedure Popup(X, Y: Integer)",
                    [](TPopupMenu& m, QVariantList& a) {
                        m.Popup(a.value(0).toInt(), a.value(1).toInt());
                        return QVariant();
                    })
            .event("OnPopup", &TPopupMenu::OnPopup)
            .creatable()
            .build();
    return info;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TComponent* TPopupMenu::PopupComponent() const
{
    return m_popupComponent;
}

void TPopupMenu::SetPopupComponent(TComponent* component)
{
    m_popupComponent = component;
}

QMenu* TPopupMenu::Menu() const
{
    return Items()->SubMenu();
}

void TPopupMenu::Popup(int x, int y)
{
    if (OnPopup)
        OnPopup(this);
    Menu()->popup(QPoint(x, y));
}

} // namespace vcl
