#pragma once
// TDataModule: a non-visual container that owns the data-access and other
// non-visual components of a part of a program, freed with them. OnCreate
// runs once the code that made the module has returned to the event loop
// (so a handler assigned right after Create is heard); OnDestroy runs when
// the module is freed, before its components go.
#include "platform/vcl/Component.h"

namespace vcl {

class TDataModule : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TDataModule(TComponent* owner = nullptr);
    ~TDataModule() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
};

} // namespace vcl
