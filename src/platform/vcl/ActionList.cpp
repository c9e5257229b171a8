#include "platform/vcl/ActionList.h"

#include "platform/vcl/ClassBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace vcl {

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
    m_checked = v;
    if (!v || m_groupIndex == 0 || !m_list)
        return;
    for (TAction* other : m_list->m_actions)
        if (other != this && other->m_groupIndex == m_groupIndex)
            other->m_checked = false;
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
    if (m_list && m_list->Suspended())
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
