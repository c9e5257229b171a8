#include "platform/vcl/StaticText.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QLabel>

namespace vcl {

const ClassInfo& TStaticText::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TStaticText>("TStaticText", &customClassInfo(u"TCustomStaticText"))
            .enumeration("BorderStyle", "TStaticBorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle)
            .creatable()
            .build();
    return info;
}

TStaticText::TStaticText(TComponent* owner) : TLabel(owner) {}

void TStaticText::SetBorderStyle(TStaticBorderStyle style)
{
    m_borderStyle = style;
    if (!Label())
        return;
    switch (style) {
    case sbsNone: Label()->setFrameStyle(QFrame::NoFrame); break;
    case sbsSingle: Label()->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case sbsSunken: Label()->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    }
}

} // namespace vcl
