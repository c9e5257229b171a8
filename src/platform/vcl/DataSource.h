#pragma once
// TDataSource: the link between a data set and the controls that show it.
// The data set it points to is held by the script host (data sets are script
// objects); this component carries the switches and events.
#include "platform/vcl/Component.h"

namespace vcl {

class TDataSource : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TDataSource(TComponent* owner = nullptr) : TComponent(owner) {}

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v) { m_enabled = v; }
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool v) { m_autoEdit = v; }

    TNotifyEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

private:
    bool m_enabled = true;
    bool m_autoEdit = true;
};

} // namespace vcl
