#pragma once
// TDataSource: the link between a data set and the controls that show it.
// The data set it points to is held by the script host (data sets are script
// objects); this component carries the switches, the data set's state as it
// last heard it, and the events: OnStateChange when the data set opens or
// closes, OnDataChange when it moves to another record (both only while the
// source is Enabled).
#include "platform/vcl/Component.h"
#include "platform/vcl/EventAdapters.h"

namespace vcl {

enum TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue, dsOldValue, dsCurValue,
    dsBlockRead, dsInternalCalc, dsOpening
};

// Field is the field whose value changed, or null when the record changed.
using TDataChangeEvent = std::function<void(TComponent* Sender, QObject* Field)>;

template <>
struct EventAdapter<TDataChangeEvent> {
    static constexpr const char* typeName = "TDataChangeEvent";
    static constexpr const char* parameters = "Sender: TObject; Field: TField";
    static TDataChangeEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, QObject* field) {
            QVariantList args{QVariant::fromValue(field)};
            h(sender, args);
        };
    }
};

class TDataSource : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TDataSource(TComponent* owner = nullptr) : TComponent(owner) {}

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v) { m_enabled = v; }
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool v) { m_autoEdit = v; }
    TDataSetState State() const { return m_state; }

    // Called by the data set: a new state raises OnStateChange.
    void DataSetStateChanged(TDataSetState state);
    // Called by the data set: another current record raises OnDataChange.
    void DataSetScrolled();

    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

private:
    bool m_enabled = true;
    bool m_autoEdit = true;
    TDataSetState m_state = dsInactive;
};

} // namespace vcl
