#pragma once
// TFrame: a container control that scripts create and place on a form or
// another container, holding controls of its own; it scrolls its content
// when that is larger than the frame.
#include "platform/vcl/Panels.h"

namespace vcl {

class TFrame : public TScrollBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TFrame(TComponent* owner);
};

} // namespace vcl
