#include "platform/vcl/ActionList.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Control.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <stdexcept>

namespace vcl {

namespace {

// How often a shown action asks OnUpdate, in milliseconds.
constexpr int kUpdateInterval = 250;

} // namespace

const ClassInfo& TAction::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TAction>("TAction", &TComponent::staticClassInfo())
            .object("ActionList", "TActionList", &TAction::ActionList, &TAction::SetActionList)
            .property("AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck)
            .property("Caption", &TAction::Caption, &TAction::SetCaption)
            .property("Category", &TAction::Category, &TAction::SetCategory)
            .property("Checked", &TAction::Checked, &TAction::SetChecked)
            .property("Enabled", &TAction::Enabled, &TAction::SetEnabled)
            .property("GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex)
            .property("Hint", &TAction::Hint, &TAction::SetHint)
            .property("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex)
            .readOnly("Index", &TAction::Index)
            .property("ShortCut", &TAction::ShortCut, &TAction::SetShortCut)
            .property("Visible", &TAction::Visible, &TAction::SetVisible)
            .method("Execute", "function Execute: Boolean",
                    [](TAction& a, QVariantList&) { return QVariant(a.Execute()); })
            .method("Update", "function Update: Boolean", [](TAction& a, QVariantList&) { return QVariant(a.Update()); })
            .event("OnExecute", &TAction::OnExecute)
            .event("OnUpdate", &TAction::OnUpdate)
            .creatable()
            .build();
    return info;
}

TAction::TAction(TComponent* owner) : TComponent(owner)
{
    // An action made by its list belongs to that list.
    if (auto* list = qobject_cast<TActionList*>(owner))
        SetActionList(list);
}

TAction::~TAction()
{
    SetActionList(nullptr);
}

TActionList* TAction::ActionList() const
{
    return m_list;
}

void TAction::SetActionList(TActionList* list)
{
    if (list == m_list)
        return;
    if (m_list)
        std::erase(m_list->m_actions, this);
    m_list = list;
    if (list)
        list->m_actions.push_back(this);
}

int TAction::Index() const
{
    if (!m_list)
        return -1;
    const auto& actions = m_list->m_actions;
    return int(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

void TAction::SetChecked(bool v)
{
    set(m_checked, v);
    if (!v || m_groupIndex == 0 || !m_list)
        return;
    for (TAction* other : m_list->m_actions)
        if (other != this && other->m_groupIndex == m_groupIndex)
            other->set(other->m_checked, false);
}

// Through the client's published properties, so that every kind of control
// and menu item takes what it has of the action's state.
void TAction::applyTo(TComponent* client)
{
    const QScopedValueRollback pushing(m_pushing, true);
    const ClassInfo& info = client->classInfo();
    auto put = [&](const char* name, const QVariant& value) {
        const PropertyInfo* p = info.findProperty(QString::fromLatin1(name));
        if (p && p->set)
            p->set(client, value);
    };
    put("Caption", m_caption);
    put("Enabled", m_enabled);
    put("Visible", m_visible);
    put("Hint", m_hint);
    put("Checked", m_checked);
    put("ImageIndex", m_imageIndex);
}

void TAction::pushToClients()
{
    std::erase_if(m_clients, [](const QPointer<TComponent>& c) { return c.isNull(); });
    for (const QPointer<TComponent>& client : std::vector<QPointer<TComponent>>(m_clients))
        if (client)
            applyTo(client);
}

void TAction::link(TComponent* client, QPointer<TAction>& current, TAction* to, TNotifyEvent& onClick)
{
    if (to == current)
        return;
    if (current)
        std::erase_if(current->m_clients, [client](const QPointer<TComponent>& c) { return c == client || c.isNull(); });
    if (to) {
        // The client takes the action's state while still linked as before.
        to->m_clients.emplace_back(client);
        to->applyTo(client);
        if (!to->m_updateTimer) {
            to->m_updateTimer = new QTimer(to);
            to->m_updateTimer->setInterval(kUpdateInterval);
            QObject::connect(to->m_updateTimer, &QTimer::timeout, to, [to] { to->updateWhileShown(); });
        }
        to->m_updateTimer->start();
        onClick = nullptr;
    }
    current = to;
}

// The timer stops once no client is left.
void TAction::updateWhileShown()
{
    std::erase_if(m_clients, [](const QPointer<TComponent>& c) { return c.isNull(); });
    if (m_clients.empty()) {
        m_updateTimer->stop();
        return;
    }
    const bool shown = std::any_of(m_clients.begin(), m_clients.end(), [](const QPointer<TComponent>& c) {
        auto* control = qobject_cast<TControl*>(c.data());
        return !control || control->Showing();
    });
    if (shown)
        Update();
}

bool TAction::Update()
{
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

bool TAction::Execute()
{
    if (m_pushing || (m_list && m_list->Suspended()))
        return false;
    Update();
    if (!m_enabled)
        return false;
    if (m_autoCheck)
        SetChecked(!m_checked);
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

const ClassInfo& TActionList::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TActionList>("TActionList", &TComponent::staticClassInfo())
                                       .readOnly("ActionCount", &TActionList::ActionCount)
                                       .property("Suspended", &TActionList::Suspended, &TActionList::SetSuspended)
                                       .creatable()
                                       .build();
    return info;
}

TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

TActionList::~TActionList()
{
    for (TAction* action : std::vector<TAction*>(m_actions))
        action->m_list = nullptr;
}

TAction* TActionList::Actions(int index) const
{
    if (index < 0 || index >= ActionCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_actions[size_t(index)];
}

} // namespace vcl
