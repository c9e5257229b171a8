#include "platform/vcl/DataSource.h"

#include "platform/vcl/ClassBuilder.h"

namespace vcl {

const ClassInfo& TDataSource::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TDataSource>("TDataSource", &TComponent::staticClassInfo())
            .property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit)
            .property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled)
            .event("OnDataChange", &TDataSource::OnDataChange)
            .event("OnStateChange", &TDataSource::OnStateChange)
            .event("OnUpdateData", &TDataSource::OnUpdateData)
            .creatable()
            .build();
    return info;
}

} // namespace vcl
