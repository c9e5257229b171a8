#pragma once
// Menus: TMenuItem trees under a TMainMenu (a form's menu bar) or a
// TPopupMenu (a control's context menu). Each item is a component with a
// QAction; an item with children also has a QMenu. A caption of "-" makes a
// separator.
#include "platform/vcl/Component.h"

#include <QPointer>
#include <vector>

class QAction;
class QMenu;

namespace vcl {

class TAction;
class TImageList;
class TMenu;

// Shortcut: virtual key in the low byte, plus these modifier bits.
using TShortCut = int;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(int virtualKey, TShiftState shift);
// "Shift+Ctrl+Alt+" as far as they apply, then the key's name ("Ctrl+S",
// "Shift+F5"); empty for 0 or a key without a name.
QString ShortCutToText(TShortCut shortCut);
// The reverse of ShortCutToText, modifier names in any letter case; 0 when
// the text names no key.
TShortCut TextToShortCut(const QString& text);

class TMenuItem : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TMenuItem(TComponent* owner = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool Checked() const { return m_checked; }
    void SetChecked(bool v);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool v);
    bool RadioItem() const { return m_radioItem; }
    void SetRadioItem(bool v);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int v) { m_groupIndex = v; }
    bool Default() const { return m_default; }
    void SetDefault(bool v);
    TShortCut ShortCut() const { return m_shortCut; }
    void SetShortCut(TShortCut shortCut);
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);

    int Count() const { return int(m_items.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return m_parentItem; }
    int MenuIndex() const;
    int IndexOf(const TMenuItem* item) const;
    // The child whose caption, without "&", equals caption (any letter case).
    TMenuItem* Find(const QString& caption) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes the item out of this one without freeing it.
    void Remove(TMenuItem* item);
    // Frees the child at index.
    void Delete(int index);
    void Clear();
    bool IsLine() const { return m_caption == QLatin1String("-"); }

    // Checks an auto-check item and runs OnClick (else the linked action), as choosing it does.
    void Click();
    // The action the item follows; linking replaces OnClick by the action.
    TAction* LinkedAction() const;
    void SetLinkedAction(TAction* action);

    QAction* Action() const { return m_action; }
    // The submenu of an item with children; null otherwise.
    QMenu* SubMenu() const { return m_subMenu; }
    TMenu* GetParentMenu() const;

    TNotifyEvent OnClick;

private:
    friend class TMenu;
    void ensureSubMenu();
    void applyImage();
    void changed();

    QString m_caption;
    bool m_checked = false;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_autoCheck = false;
    bool m_radioItem = false;
    int m_groupIndex = 0;
    bool m_default = false;
    TShortCut m_shortCut = 0;
    QString m_hint;
    int m_imageIndex = -1;
    QAction* m_action;
    QPointer<TAction> m_linkedAction;
    QMenu* m_subMenu = nullptr;
    TMenuItem* m_parentItem = nullptr;
    TMenu* m_menu = nullptr; // set on the root item only
    std::vector<TMenuItem*> m_items;
};

class TMenu : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TMenu(TComponent* owner = nullptr);
    ~TMenu() override;

    // The invisible root item whose children are the menu's items.
    TMenuItem* Items() const { return m_items; }
    TImageList* Images() const;
    void SetImages(TImageList* images);

    // Called whenever an item of the tree changes (the form's menu bar follows).
    std::function<void()> OnItemsChanged;

private:
    friend class TMenuItem;
    TMenuItem* m_items;
    QPointer<TImageList> m_images;
};

class TMainMenu : public TMenu {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPopupMenu(TComponent* owner = nullptr);

    bool AutoPopup() const { return m_autoPopup; }
    void SetAutoPopup(bool v) { m_autoPopup = v; }
    TComponent* PopupComponent() const;
    void SetPopupComponent(TComponent* component);
    // Shows the menu at a screen point; returns at once.
    void Popup(int x, int y);
    QMenu* Menu() const;

    TNotifyEvent OnPopup;

private:
    bool m_autoPopup = true;
    QPointer<TComponent> m_popupComponent;
};

} // namespace vcl
