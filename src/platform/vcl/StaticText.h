#pragma once
// TStaticText: a label with a border of its own (none, a line or sunken).
#include "platform/vcl/Label.h"

namespace vcl {

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TLabel {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TStaticText(TComponent* owner);

    TStaticBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TStaticBorderStyle style);

private:
    TStaticBorderStyle m_borderStyle = sbsNone;
};

} // namespace vcl
