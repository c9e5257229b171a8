#pragma once
// TActionList and TAction: named commands with their caption, state and
// handler in one place. Execute asks OnUpdate first (which may disable the
// action), then runs OnExecute when the action is enabled; an AutoCheck
// action toggles Checked, and checking one action of a GroupIndex unchecks
// the others of its list.
//
// Controls and menu items link to an action through their Action property:
// they take its Caption, Enabled, Visible, Hint, Checked and ImageIndex when
// linked and on every later change, and a click on them executes it. While
// an action has a shown client, its OnUpdate runs a few times a second when
// the application is idle, so it can enable or disable its clients.
#include "platform/vcl/Component.h"

#include <QPointer>
#include <QTimer>
#include <vector>

namespace vcl {

class TActionList;

class TAction : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TAction(TComponent* owner);
    ~TAction() override;

    TActionList* ActionList() const;
    void SetActionList(TActionList* list);
    int Index() const;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { set(m_caption, caption); }
    QString Category() const { return m_category; }
    void SetCategory(const QString& category) { m_category = category; }
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint) { set(m_hint, hint); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v) { set(m_enabled, v); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { set(m_visible, v); }
    bool Checked() const { return m_checked; }
    void SetChecked(bool v);
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool v) { m_autoCheck = v; }
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int v) { m_groupIndex = v; }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int v) { set(m_imageIndex, v); }
    int ShortCut() const { return m_shortCut; }
    void SetShortCut(int v) { m_shortCut = v; }

    // True when a handler ran.
    bool Execute();
    // Runs OnUpdate; true when there is one.
    bool Update();

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Moves client's link from `current` to `to` (either may be null): the
    // client takes the new action's state at once, and linking replaces the
    // client's own click handler.
    static void link(TComponent* client, QPointer<TAction>& current, TAction* to, TNotifyEvent& onClick);

private:
    friend class TActionList;
    template <class V>
    void set(V& field, const V& value)
    {
        if (field == value)
            return;
        field = value;
        pushToClients();
    }
    void pushToClients();
    void applyTo(TComponent* client);

    void updateWhileShown();

    std::vector<QPointer<TComponent>> m_clients;
    QTimer* m_updateTimer = nullptr;
    // Set while clients take the action's state: a check box that clicks
    // itself when its Checked is set must not run the action again.
    bool m_pushing = false;
    QPointer<TActionList> m_list;
    QString m_caption, m_category, m_hint;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    bool m_autoCheck = false;
    int m_groupIndex = 0;
    int m_imageIndex = -1;
    int m_shortCut = 0;
};

class TActionList : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TActionList(TComponent* owner);
    ~TActionList() override;

    int ActionCount() const { return int(m_actions.size()); }
    TAction* Actions(int index) const;
    // A suspended list runs no action.
    bool Suspended() const { return m_suspended; }
    void SetSuspended(bool v) { m_suspended = v; }

private:
    friend class TAction;
    std::vector<TAction*> m_actions;
    bool m_suspended = false;
};

} // namespace vcl
