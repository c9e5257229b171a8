#include "platform/vcl/DataSource.h"

#include "platform/vcl/ClassBuilder.h"

namespace vcl {

const ClassInfo& TDataSource::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TDataSource>("TDataSource", &TComponent::staticClassInfo())
            .property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit)
            .property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled)
            .enumeration<TDataSetState>("State", "TDataSetState", &TDataSource::State, nullptr)
            .event("OnDataChange", &TDataSource::OnDataChange)
            .event("OnStateChange", &TDataSource::OnStateChange)
            .event("OnUpdateData", &TDataSource::OnUpdateData)
            .creatable()
            .build();
    return info;
}

void TDataSource::DataSetStateChanged(TDataSetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_enabled && OnStateChange)
        OnStateChange(this);
}

void TDataSource::DataSetScrolled()
{
    if (m_enabled && m_state != dsInactive && OnDataChange)
        OnDataChange(this, nullptr);
}

} // namespace vcl
