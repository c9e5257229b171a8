#include "platform/vcl/DataModule.h"

#include "platform/vcl/ClassBuilder.h"

#include <QTimer>

namespace vcl {

const ClassInfo& TDataModule::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TDataModule>("TDataModule", &TComponent::staticClassInfo())
                                       .event("OnCreate", &TDataModule::OnCreate)
                                       .event("OnDestroy", &TDataModule::OnDestroy)
                                       .creatable()
                                       .build();
    return info;
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner)
{
    QTimer::singleShot(0, this, [this] {
        if (OnCreate)
            OnCreate(this);
    });
}

TDataModule::~TDataModule()
{
    if (OnDestroy)
        OnDestroy(this);
}

} // namespace vcl
